// SPDX-License-Identifier: MIT
#include "generator/tray.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "test_boards.h"

namespace tesselka {
namespace {

// A solution with the given group sizes: colours filled into the area row by row. The tray
// does not care about shapes, only about how many tiles each colour has. Masks run through
// 0..15 so that a tile swapped for another of its colour shows in the tile counts.
GameState SolutionWithSizes(int level, const std::vector<int>& sizes, GroupSizes& groupSize) {
  GameState s;
  fixtures::SetLevel(s, level);
  s.GroupCount = static_cast<int16_t>(sizes.size());
  groupSize = {};
  int c = 0, left = 0, k = 0;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x, ++k) {
      while (left == 0 && c < static_cast<int>(sizes.size())) left = sizes[c++];
      s.SolColor[y][x] = static_cast<int16_t>(c);
      s.SolLinks[y][x] = static_cast<int16_t>(k % 16);
      --left;
    }
  for (size_t g = 0; g < sizes.size(); ++g) groupSize[g + 1] = static_cast<int16_t>(sizes[g]);
  return s;
}

struct TrayCase {
  const char* Name;
  int Level;
  std::vector<int> Sizes;  // must add up to Level * Level
  std::array<const char*, kBoardSize> Board;
};

const std::vector<TrayCase>& TrayCases() {
  static const std::vector<TrayCase> cases = {
      {"level 4, sizes 5 5 6: 18 slots pushed to the right edge, sixth slots stay free",
       4,
       {5, 5, 6},
       {"................", "................", "................", "................",
        "................", "................", "................", "................",
        "................", "................", "..........112233", "..........112233",
        "..........1.2.33", "................", "................", "................"}},
      {"level 6, exactly 48 slots: no padding, one full strip under the area",
       6,
       {4, 4, 4, 4, 4, 4, 3, 3, 3, 3},
       {"................", "................", "................", "................",
        "................", "................", "................", "................",
        "................", "................", "................", "112233445566789a",
        "1.2.3.4.5.6.789a", "1.2.3.4.5.6.789a", "................", "................"}},
      {"level 6, 51 slots: the last group wraps to the top rows, column 0",
       6,
       {4, 4, 4, 4, 4, 4, 4, 3, 3, 2},
       {"a...............", "a...............", "................", "................",
        "................", "................", "................", "................",
        "................", "................", "................", "1122334455667789",
        "1.2.3.4.5.6.7.89", "1.2.3.4.5.6.7.89", "................", "................"}},
      {"level 8: the second strip skips row 15 and starts at row 0",
       8,
       {8, 8, 8, 8, 8, 8, 8, 8},
       {"66777888........", "66777888........", "6.77.88.........", "................",
        "................", "................", "................", "................",
        "................", "................", "................", "................",
        "1112223334445556", "1112223334445556", "11.22.33.44.55.6", "................"}},
      {"level 10: bottom strip, then top strip, then the rows below it",
       10,
       {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1},
       {"66777888999aaabb", "66777888999aaabb", "66777888999aaabb", "bc..............",
        "b...............", "b...............", "................", "................",
        "................", "................", "................", "................",
        "................", "1112223334445556", "1112223334445556", "1112223334445556"}},
  };
  return cases;
}

TEST(LayOutTray, EachGroupFillsItsOwnSlotRun) {
  for (const TrayCase& c : TrayCases()) {
    SCOPED_TRACE(c.Name);
    std::string want;
    for (const char* row : c.Board) want += std::string(row) + "\n";
    for (uint64_t seed = 0; seed < 20; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      GroupSizes groupSize;
      GameState s = SolutionWithSizes(c.Level, c.Sizes, groupSize);
      Random rng(seed);
      LayOutTray(s, groupSize, rng);
      ASSERT_EQ(fixtures::ColorText(s.BoardColor), want);
      // Every solution tile once: a slot used twice would lose a tile and show up here.
      EXPECT_EQ(fixtures::BoardTiles(s), fixtures::SolutionTiles(s))
          << "board " << fixtures::TileText(fixtures::BoardTiles(s));
      for (int y = 0; y < kBoardSize; ++y)
        for (int x = 0; x < kBoardSize; ++x) {
          if (s.BoardColor[y][x] == kFree) {
            EXPECT_EQ(s.BoardLinks[y][x], 0);
          }
        }
    }
  }
}

TEST(LayOutTray, VisitsTheSolutionInRandomOrder) {
  // With the tiles laid out in reading order the tray would give each group's shape away.
  const TrayCase& c = TrayCases().back();
  std::set<std::string> layouts;
  bool everInReadingOrder = true;
  for (uint64_t seed = 0; seed < 10; ++seed) {
    GroupSizes groupSize;
    GameState s = SolutionWithSizes(c.Level, c.Sizes, groupSize);
    Random rng(seed);
    LayOutTray(s, groupSize, rng);
    std::string masks;
    for (const auto& row : s.BoardLinks)
      for (int16_t m : row) masks += static_cast<char>('a' + m);
    layouts.insert(masks);
    // Group 1 fills columns 0..2 of rows 13..15 in slot order, top to bottom then right;
    // in reading order its masks would be 0, 1, ..., 8.
    bool ordered = true;
    for (int v = 0; v < 9; ++v) ordered = ordered && s.BoardLinks[13 + v % 3][v / 3] == v;
    everInReadingOrder = everInReadingOrder && ordered;
  }
  EXPECT_GT(layouts.size(), 5u);
  EXPECT_FALSE(everInReadingOrder);
}

}  // namespace
}  // namespace tesselka
