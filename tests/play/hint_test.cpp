// SPDX-License-Identifier: MIT
// F4's choice of tile and cell on small boards whose every tile differs from the others, so a
// wrong tile or a wrong cell shows in the mark.
#include "play/hint.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesselka {
namespace {

// Level 4 (cells 6..9), solved in place: the tile of (x, y) has colour x - 5 and links y - 6.
GameState InPlace() {
  GameState s;
  s.Level = 4;
  SetArea(s);
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      // Links are only labels here and need not meet as pipes. Colours run 1..4 along a row and
      // links 0..3 down a column, so (8, 7) holds colour 3 with links 1, a pair no other cell has.
      s.SolColor[y][x] = s.BoardColor[y][x] = static_cast<int16_t>(x - 5);
      s.SolLinks[y][x] = s.BoardLinks[y][x] = static_cast<int16_t>(y - 6);
    }
  return s;
}

// Overwrites (tx, ty), so a tile already there is lost from the board. Source and target must
// differ, because the source is cleared last.
void Move(GameState& s, int fx, int fy, int tx, int ty) {
  s.BoardColor[ty][tx] = s.BoardColor[fy][fx];
  s.BoardLinks[ty][tx] = s.BoardLinks[fy][fx];
  s.BoardColor[fy][fx] = kFree;
  s.BoardLinks[fy][fx] = 0;
}

void Swap(GameState& s, int ax, int ay, int bx, int by) {
  std::swap(s.BoardColor[ay][ax], s.BoardColor[by][bx]);
  std::swap(s.BoardLinks[ay][ax], s.BoardLinks[by][bx]);
}

// The tile of (x, y) into the hand as a single tile, lifted from (x, y).
void Lift(GameState& s, int x, int y) {
  s.Hold.DragState = kHoldSingle;
  // The hand takes its copy before the cell is cleared; clearing it keeps the tile from being on
  // the board and in the hand at once.
  s.Hold.DragColor = s.BoardColor[y][x];
  s.Hold.DragLinks = s.BoardLinks[y][x];
  s.Hold.FromX = static_cast<int16_t>(x);
  s.Hold.FromY = static_cast<int16_t>(y);
  s.BoardColor[y][x] = kFree;
  s.BoardLinks[y][x] = 0;
}

struct HintCase {
  std::string name;
  std::function<void(GameState&)> setUp;
  std::optional<HintMark> expected;
};

TEST(HintTest, MarksAnOutOfPlaceTileAndItsCell) {
  const std::vector<HintCase> cases = {
      {"all in place but no result yet: the arrangement needs nothing", [](GameState&) {},
       std::nullopt},
      {"solved as generated", [](GameState& s) { s.ResultState = kResultGenerated; }, std::nullopt},
      {"solved another way: a solved board has nothing to hint",
       [](GameState& s) {
         // With a tile out of place and its cell free a hint would be due, so only the result can
         // hold it back.
         Move(s, 6, 6, 0, 0);
         s.ResultState = kResultValid;
       },
       std::nullopt},
      {"one tile in the margin goes home", [](GameState& s) { Move(s, 8, 7, 0, 0); },
       HintMark{false, 0, 0, 8, 7}},
      {"two in the margin: the first in reading order",
       [](GameState& s) {
         Move(s, 6, 6, 1, 14);
         Move(s, 9, 9, 3, 0);
       },
       HintMark{false, 3, 0, 9, 9}},
      {"a held tile counts, before the board's",
       [](GameState& s) {
         Move(s, 6, 6, 0, 0);
         Lift(s, 7, 8);
       },
       HintMark{true, 7, 8, 7, 8}},
      {"a held cluster: its first tile, at its cell of origin",
       [](GameState& s) {
         // DragState 1 is the index of the last tile, so the cluster has two. Colour 4 with links
         // 3 belongs on (9, 9) and with links 2 on (9, 8), so those two cells are emptied.
         s.Hold.DragState = 1;
         s.Hold.DragGroup[0] = {4, 3, 0, 0};
         s.Hold.DragGroup[1] = {4, 2, 0, -1};
         s.BoardColor[9][9] = s.BoardColor[8][9] = kFree;
         s.BoardLinks[9][9] = s.BoardLinks[8][9] = 0;
         s.Hold.FromX = 14;
         s.Hold.FromY = 2;
       },
       HintMark{true, 14, 2, 9, 9}},
      {"a free cell first: the swapped pair waits for the tile that fits at once",
       [](GameState& s) {
         Swap(s, 6, 6, 7, 6);
         Move(s, 9, 9, 0, 15);
       },
       HintMark{false, 0, 15, 9, 9}},
      {"only swapped tiles: the first goes to the cell its twin took",
       [](GameState& s) { Swap(s, 8, 7, 6, 9); }, HintMark{false, 8, 7, 6, 9}},
      {"a tile on a wrong cell of the area whose own cell is free",
       [](GameState& s) {
         Move(s, 9, 6, 0, 0);    // frees (9, 6)
         Move(s, 6, 7, 9, 6);    // (6, 7)'s tile now on (9, 6), its own cell free
         Move(s, 0, 0, 15, 15);  // the first tile far down the margin
       },
       HintMark{false, 9, 6, 6, 7}},
      {"a tile like one in place goes to its twin's cell, not the filled one",
       [](GameState& s) {
         // Solution and board get the same copy, so (6, 6) and (7, 6) both ask for colour 1 with
         // links 0. Going by looks alone, the tile moved to (2, 0) would match (6, 6) first, which
         // is already filled.
         s.SolColor[6][7] = s.SolColor[6][6];
         s.SolLinks[6][7] = s.SolLinks[6][6];
         s.BoardColor[6][7] = s.BoardColor[6][6];
         s.BoardLinks[6][7] = s.BoardLinks[6][6];
         Move(s, 7, 6, 2, 0);
       },
       HintMark{false, 2, 0, 7, 6}},
      {"a tile the arrangement has no place for: nothing",
       [](GameState& s) {
         // The solution has only colours 1..4 and links 0..3, so no cell asks for this tile.
         s.BoardColor[7][7] = 18;
         s.BoardLinks[7][7] = 15;
       },
       std::nullopt},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = InPlace();
    c.setUp(s);
    // Taken after the set-up, so the last check sees only what FindHint changes.
    const GameState before = s;
    const std::optional<HintMark> h = FindHint(s);
    // Ends the whole test on a mismatch, so the checks below never read an empty expected mark.
    ASSERT_EQ(h.has_value(), c.expected.has_value());
    if (h) {
      EXPECT_EQ(h->Held, c.expected->Held);
      EXPECT_EQ(std::pair(h->FromX, h->FromY), std::pair(c.expected->FromX, c.expected->FromY));
      EXPECT_EQ(std::pair(h->ToX, h->ToY), std::pair(c.expected->ToX, c.expected->ToY));
    }
    EXPECT_EQ(s, before) << "a hint only looks";
  }
}

}  // namespace
}  // namespace tesselka
