// SPDX-License-Identifier: MIT
#include "generator/new_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "state/choices.h"
#include "generator/piece_lengths.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::RecordingScreen;

constexpr int kSeedsPerSetting = 40;

// Cells of one colour reachable from (x, y), stepping to same-coloured neighbours, or along
// pipes only when viaLinks is set.
int ReachableCells(const GameState& s, int x0, int y0, bool viaLinks) {
  const int16_t color = s.SolColor[y0][x0];
  Grid seen{};
  std::vector<std::pair<int, int>> todo = {{x0, y0}};
  seen[y0][x0] = 1;
  int n = 0;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    ++n;
    for (int d = 0; d < kDirections; ++d) {
      if (viaLinks && !(s.SolLinks[y][x] & LinkBit(d))) continue;
      int nx, ny;
      StepCell(x, y, d, nx, ny);
      if (!InBoard(nx, ny) || seen[ny][nx] || s.SolColor[ny][nx] != color) continue;
      seen[ny][nx] = 1;
      todo.emplace_back(nx, ny);
    }
  }
  return n;
}

std::array<int, kMaxColors + 1> ColorSizes(const GameState& s) {
  std::array<int, kMaxColors + 1> size{};
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      const int c = s.SolColor[y][x];
      if (c >= 1 && c <= kMaxColors) ++size[c];
    }
  return size;
}

// Everything a generated solution promises to the rest of the game.
testing::AssertionResult SolutionWellFormed(const GameState& s) {
  if (s.GroupCount < 1 || s.GroupCount > kMaxColors)
    return testing::AssertionFailure() << "GroupCount " << s.GroupCount;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      const int16_t c = s.SolColor[y][x];
      const int16_t m = s.SolLinks[y][x];
      if (!InArea(s, x, y)) {
        if (c != 0 || m != 0)
          return testing::AssertionFailure()
                 << "solution outside the area at (" << x << ", " << y << "): " << c << "/" << m;
        continue;
      }
      if (c < 1 || c > s.GroupCount)
        return testing::AssertionFailure() << "colour " << c << " at (" << x << ", " << y << ")";
      if (m < 0 || m > 15)
        return testing::AssertionFailure() << "mask " << m << " at (" << x << ", " << y << ")";
      for (int d = 0; d < kDirections; ++d) {
        if (!(m & LinkBit(d))) continue;
        int nx, ny;
        StepCell(x, y, d, nx, ny);
        if (!InArea(s, nx, ny))
          return testing::AssertionFailure()
                 << "pipe " << d << " leaves the area at (" << x << ", " << y << ")";
        if (!(s.SolLinks[ny][nx] & LinkBit(Opposite(d))) || s.SolColor[ny][nx] != c)
          return testing::AssertionFailure()
                 << "pipe " << d << " at (" << x << ", " << y << ") has no partner";
      }
    }
  const auto size = ColorSizes(s);
  std::array<bool, kMaxColors + 1> checked{};
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      const int c = s.SolColor[y][x];
      if (checked[c]) continue;
      checked[c] = true;
      if (ReachableCells(s, x, y, false) != size[c])
        return testing::AssertionFailure() << "colour " << c << " is not 4-connected";
      if (ReachableCells(s, x, y, true) != size[c])
        return testing::AssertionFailure() << "colour " << c << " is more than one network";
    }
  for (int c = 1; c <= s.GroupCount; ++c)
    if (size[c] == 0) return testing::AssertionFailure() << "colour " << c << " is missing";
  return testing::AssertionSuccess();
}

// The top row of the tray's first strip for each level: the strip lies just below the play
// area. Levels 4..10.
constexpr int kFirstStripRow[] = {10, 11, 11, 12, 12, 13, 13};

// Everything the tray promises, read off the board the way it is packed: three strips of three
// rows (below the area, then the top rows of the board, then the rows under those), each read
// column by column from the left. Every column holds one group's tiles from its top down; the
// groups follow one another in colour order, each in whole columns with only its last one
// short; the run of used columns has no gap and ends at the right edge when it fits in one
// strip, and starts at the left edge when it does not. The tiles are the solution's.
testing::AssertionResult TrayHoldsTheSolution(const GameState& s) {
  const int stripTop[3] = {kFirstStripRow[s.Level - kMinLevel], 0, 3};
  Grid inStrip{};
  for (int top : stripTop)
    for (int y = top; y < top + 3; ++y) inStrip[y].fill(1);
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      const int16_t c = s.BoardColor[y][x];
      const int16_t m = s.BoardLinks[y][x];
      if (c < 0 || c > s.GroupCount)
        return testing::AssertionFailure() << "board cell (" << x << ", " << y << ") holds " << c;
      if (c == 0 && m != 0)
        return testing::AssertionFailure() << "free cell (" << x << ", " << y << ") has pipes";
      if (c > 0 && !inStrip[y][x])
        return testing::AssertionFailure()
               << "colour " << c << " laid on (" << x << ", " << y << "), outside the strips\n"
               << fixtures::ColorText(s.BoardColor);
    }

  struct Column {
    int Color = 0, Tiles = 0;
  };
  std::vector<Column> columns;
  for (int top : stripTop)
    for (int x = 0; x < kBoardSize; ++x) {
      Column col;
      for (int y = top; y < top + 3; ++y) {
        const int c = s.BoardColor[y][x];
        if (c == 0) continue;
        if (y - top != col.Tiles || (col.Color != 0 && c != col.Color))
          return testing::AssertionFailure() << "the column at (" << x << ", " << top
                                             << ") is not one group filled from the top\n"
                                             << fixtures::ColorText(s.BoardColor);
        col.Color = c;
        ++col.Tiles;
      }
      columns.push_back(col);
    }
  int first = 0, last = static_cast<int>(columns.size()) - 1;
  while (first <= last && columns[first].Tiles == 0) ++first;
  while (last >= first && columns[last].Tiles == 0) --last;
  if (first > last) return testing::AssertionFailure() << "an empty tray";
  const int used = last - first + 1;
  if (used <= kBoardSize ? last != kBoardSize - 1 : first != 0)
    return testing::AssertionFailure() << used << " columns from strip column " << first << "\n"
                                       << fixtures::ColorText(s.BoardColor);

  const auto size = ColorSizes(s);
  int i = first;
  for (int c = 1; c <= s.GroupCount; ++c) {
    const int whole = (size[c] + 2) / 3;
    for (int j = 0; j < whole; ++j, ++i) {
      const int tiles = j < whole - 1 ? 3 : size[c] - 3 * (whole - 1);
      if (i > last || columns[i].Color != c || columns[i].Tiles != tiles)
        return testing::AssertionFailure()
               << "colour " << c << " (" << size[c] << " tiles): its column " << j << " holds "
               << (i > last ? 0 : columns[i].Tiles) << " of colour "
               << (i > last ? 0 : columns[i].Color) << "\n"
               << fixtures::ColorText(s.BoardColor);
    }
  }
  if (i != last + 1) return testing::AssertionFailure() << "columns beyond the last group";

  const auto want = fixtures::SolutionTiles(s);
  const auto got = fixtures::BoardTiles(s);
  if (want != got)
    return testing::AssertionFailure() << "solution tiles " << fixtures::TileText(want)
                                       << "\nboard tiles " << fixtures::TileText(got);
  return testing::AssertionSuccess();
}

struct Setting {
  int Level;
  int PieceCode;
};

class GeneratedPuzzle : public testing::TestWithParam<Setting> {};

TEST_P(GeneratedPuzzle, SolutionIsWellFormedAndSizesAreReported) {
  const Setting p = GetParam();
  for (int seed = 0; seed < kSeedsPerSetting; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(static_cast<uint64_t>(seed));
    GameState& s = g.State;
    s.PieceCode = static_cast<int16_t>(p.PieceCode);
    fixtures::SetLevel(s, p.Level);
    GroupSizes groupSize{};
    GenerateSolution(s, g.Rng, groupSize);
    ASSERT_TRUE(SolutionWellFormed(s));
    // The tray lays out the tiles from these sizes; a stale one puts tiles on top of others.
    const auto size = ColorSizes(s);
    for (int c = 1; c <= s.GroupCount; ++c) EXPECT_EQ(groupSize[c], size[c]) << "colour " << c;
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x) {
        ASSERT_EQ(s.BoardColor[y][x], kFree) << "(" << x << ", " << y << ")";
        ASSERT_EQ(s.BoardLinks[y][x], 0) << "(" << x << ", " << y << ")";
      }
  }
}

TEST_P(GeneratedPuzzle, NewPuzzleLaysEveryTileOutOnceAndHoldsNothing) {
  const Setting p = GetParam();
  for (int seed = 0; seed < kSeedsPerSetting; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(static_cast<uint64_t>(seed) + 1000);
    GameState& s = g.State;
    RecordingScreen view(&s);
    g.View = &view;
    // Left over from the previous puzzle: a shown result, a held tile, a board full of -1.
    s.ResultState = 2;
    s.Hold.DragState = -1;
    s.Hold.DragColor = 3;
    for (auto& row : s.BoardColor) row.fill(kBlocked);
    s.Level = static_cast<int16_t>(p.Level);
    s.PieceCode = static_cast<int16_t>(p.PieceCode);

    NewPuzzle(g);

    ASSERT_TRUE(SolutionWellFormed(s));
    ASSERT_TRUE(TrayHoldsTheSolution(s));
    EXPECT_EQ(s.ResultState, 0);
    EXPECT_EQ(s.Hold.DragState, 0);
    EXPECT_EQ(s.AreaFirst, (16 - p.Level) / 2);
    EXPECT_EQ(s.AreaLast, (16 - p.Level) / 2 + p.Level - 1);
    // The window shows the new tray once, after it is complete.
    ASSERT_EQ(view.Count(RecordingScreen::Kind::PaintBoard), 1);
    EXPECT_EQ(view.PaintedColor.back(), s.BoardColor);
    EXPECT_EQ(view.PaintedLinks.back(), s.BoardLinks);
  }
}

std::vector<Setting> AllSettings() {
  std::vector<Setting> out;
  // Every level and every entry of the tool bar's piece list.
  for (int level = kMinLevel; level <= kMaxLevel; ++level)
    for (int code : kPieceCodes) out.push_back({level, code});
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllLevelsAndPieces, GeneratedPuzzle, testing::ValuesIn(AllSettings()),
                         [](const testing::TestParamInfo<Setting>& info) {
                           return "Level" + std::to_string(info.param.Level) + "_Code" +
                                  std::to_string(info.param.PieceCode);
                         });

TEST(NewPuzzle, SameSeedGivesTheSamePuzzle) {
  // A failing puzzle can only be replayed if the seed alone decides it.
  for (int level : {4, 7, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Game a(77), b(77);
    for (Game* g : {&a, &b}) {
      g->State.Level = static_cast<int16_t>(level);
      g->State.PieceCode = 21;
      NewPuzzle(*g);
    }
    EXPECT_EQ(a.State.SolColor, b.State.SolColor);
    EXPECT_EQ(a.State.SolLinks, b.State.SolLinks);
    EXPECT_EQ(a.State.BoardColor, b.State.BoardColor);
    EXPECT_EQ(a.State.BoardLinks, b.State.BoardLinks);
  }
}

TEST(NewPuzzle, SmallestPiecesOnTheSmallestAreaMakeGroupsOfAtLeastTwo) {
  // Length 3 on a 4 x 4 area: phase 1 grows groups of 2 or 3 cells, and a start cell with no
  // free neighbour makes no group but is absorbed later. So no group is a single cell, and
  // there are at most 8 groups. Four groups do happen: four trominoes can wall in four
  // single cells (for example seed 3), which absorption then hands out.
  int fewest = std::numeric_limits<int>::max(), most = 0;
  for (int seed = 0; seed < 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(static_cast<uint64_t>(seed));
    g.State.PieceCode = 0;
    fixtures::SetLevel(g.State, 4);
    GroupSizes groupSize{};
    GenerateSolution(g.State, g.Rng, groupSize);
    ASSERT_TRUE(SolutionWellFormed(g.State));
    const auto size = ColorSizes(g.State);
    for (int c = 1; c <= g.State.GroupCount; ++c) ASSERT_GE(size[c], 2) << "colour " << c;
    fewest = std::min<int>(fewest, g.State.GroupCount);
    most = std::max<int>(most, g.State.GroupCount);
  }
  EXPECT_GE(fewest, 4);
  EXPECT_LE(most, 8);
  EXPECT_GE(most, 6);  // six groups of 2-3 cells is common; never seeing it means lengths drift
}

TEST(NewPuzzle, WhileLoadingOnlySetsTheAreaAndDropsResultAndHold) {
  // Start-up has just read a saved game (here: another puzzle, half played, with a result
  // shown and a tile in the hand); making a new puzzle now would throw it away.
  Game donor(5);
  donor.State.Level = 7;
  donor.State.PieceCode = 31;
  NewPuzzle(donor);

  Game g(9);
  GameState& s = g.State;
  s.BoardColor = donor.State.BoardColor;
  s.BoardLinks = donor.State.BoardLinks;
  s.SolColor = donor.State.SolColor;
  s.SolLinks = donor.State.SolLinks;
  s.GroupCount = donor.State.GroupCount;
  s.Level = 7;
  s.AreaFirst = 1;  // stale: SetArea has not run yet
  s.AreaLast = 2;
  s.PieceCode = 31;
  s.BackType = 3;
  s.CellSize = 40;
  s.MouseConfig = "SSSS";
  s.TwipsX = 12;
  s.TwipsY = 13;
  s.ResultState = 1;
  s.Hold.DragState = -1;
  s.Hold.DragColor = 4;
  s.Hold.DragLinks = 5;
  s.Hold.DragGroup[3] = {2, 9, -1, 1};
  s.Hold.DownX = 100;
  s.Hold.DownY = 101;
  s.Hold.GrabDX = 7;
  s.Hold.GrabDY = 8;
  s.Hold.FromX = 2;
  s.Hold.FromY = 3;
  s.Hold.LastX = 93;
  s.Hold.LastY = 94;
  s.Banner.WaveColors[2] = 6;
  s.Banner.BannerPhase = 4;
  s.Loading = true;
  // Every other field stays as start-up left it.
  GameState expected = s;
  expected.ResultState = 0;
  expected.Hold.DragState = 0;
  expected.AreaFirst = 4;
  expected.AreaLast = 10;

  NewPuzzle(g);

  EXPECT_EQ(s, expected);
}

struct LengthCase {
  const char* Name;
  int PieceCode;
  int Level;
  int Shortest;
  int Longest;
};

TEST(PieceLengths, DrawsCoverExactlyTheRangeOfEachSetting) {
  // cls = code / 10, var = code % 10; base = (2 cls + 3) + (N - 4)(0.5 + 0.3 cls);
  // spread = ((base - 3) 0.7 + 0.8) var; a length is the whole part of a uniform draw in
  // [base - spread, base + spread).
  const LengthCase cases[] = {
      {"1A on 4x4: always 3", 0, 4, 3, 3},           {"1A on 10x10: base 6", 0, 10, 6, 6},
      {"1B on 4x4: [2.2, 3.8)", 1, 4, 2, 3},         {"2B on 5x5: [3.04, 8.56)", 11, 5, 3, 8},
      {"3B on 7x7: [4.39, 16.21)", 21, 7, 4, 16},    {"4A on 8x8: base 14.6", 30, 8, 14, 14},
      {"5B on 10x10: [7.66, 34.74)", 41, 10, 7, 34},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const PieceLengths p =
        LengthsFor(static_cast<int16_t>(c.PieceCode), static_cast<int16_t>(c.Level));
    Random rng(42);
    int shortest = std::numeric_limits<int>::max(), longest = 0;
    for (int i = 0; i < 20000; ++i) {
      const int n = DrawLength(p, rng);
      shortest = std::min(shortest, n);
      longest = std::max(longest, n);
    }
    EXPECT_EQ(shortest, c.Shortest);
    EXPECT_EQ(longest, c.Longest);
  }
}

TEST(PieceLengths, TheToldRangeIsTheRangeTheDrawsCover) {
  // What the tool bar tells the player must be what the generator aims at: every draw inside
  // the range, and both ends of it reached.
  const LengthCase cases[] = {
      {"1A on 4x4", 0, 4, 3, 3},    {"1A on 9x9: base 5.5", 0, 9, 5, 5},
      {"1B on 4x4", 1, 4, 2, 3},    {"1B on 10x10: [3.1, 8.9)", 1, 10, 3, 8},
      {"2B on 5x5", 11, 5, 3, 8},   {"3A on 10x10: base 13.6", 20, 10, 13, 13},
      {"4A on 8x8", 30, 8, 14, 14}, {"5B on 10x10", 41, 10, 7, 34},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const LengthRange r =
        DrawnLengths(static_cast<int16_t>(c.PieceCode), static_cast<int16_t>(c.Level));
    EXPECT_EQ(r.Min, c.Shortest);
    EXPECT_EQ(r.Max, c.Longest);
    const PieceLengths p =
        LengthsFor(static_cast<int16_t>(c.PieceCode), static_cast<int16_t>(c.Level));
    Random rng(7);
    int shortest = std::numeric_limits<int>::max(), longest = 0;
    for (int i = 0; i < 20000; ++i) {
      const int n = DrawLength(p, rng);
      shortest = std::min(shortest, n);
      longest = std::max(longest, n);
    }
    EXPECT_EQ(shortest, r.Min);
    EXPECT_EQ(longest, r.Max);
  }
}

}  // namespace
}  // namespace tesselka
