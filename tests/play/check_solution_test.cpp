// SPDX-License-Identifier: MIT
#include "play/check_solution.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "generator/new_puzzle.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::RecordingScreen;
using Kind = RecordingScreen::Kind;

// The 4 x 4 area (cells 6..9) of the hand-made puzzle: colour 1 fills the top half as two
// rows joined on the left, colour 2 the bottom half as two rows joined on the right.
const std::vector<std::string_view> kSolution = {
    "1-1-1-1",  //
    "|      ",  //
    "1-1-1-1",  //
    "",         //
    "2-2-2-2",  //
    "      |",  //
    "2-2-2-2",
};

// The same tiles in another valid arrangement: the halves swapped.
const std::vector<std::string_view> kSwapped = {
    "2-2-2-2", "      |", "2-2-2-2", "", "1-1-1-1", "|      ", "1-1-1-1",
};

// Every pipe has its partner, but colour 1 lacks the pipe between its rows: two networks.
const std::vector<std::string_view> kSplit = {
    "1-1-1-1", "", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2",
};

struct Edit {
  int X, Y;
  int16_t Color;  // kept when negative
  int16_t AddLinks;
};

struct GradeCase {
  const char* Name;
  std::vector<std::string_view> Area;  // drawn from (6, 6)
  std::vector<Edit> Edits;             // then these, e.g. in the margin
  int Grade;
};

GameState HandMadePuzzle() {
  GameState s;
  fixtures::SetLevel(s, 4);
  s.GroupCount = 2;
  fixtures::DrawPicture(s.SolColor, s.SolLinks, 6, 6, kSolution);
  return s;
}

TEST(GradeBoard, HandMadeBoards) {
  const GradeCase cases[] = {
      {"the solution", kSolution, {}, 2},
      {"the colours swapped top for bottom: valid, not the solution", kSwapped, {}, 1},
      {"colour 1 joined on the right instead: another shape of the group",
       {"1-1-1-1", "      |", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"},
       {},
       1},
      {"tiles in the margin do not matter", kSolution, {{2, 2, 5, 1}, {3, 2, 5, 4}}, 2},
      {"a pipe end meets a tile without the matching pipe",
       {"1-1-1>1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"},
       {},
       0},
      {"a pipe end meets a tile without it, seen from the other side",
       {"1-1-1-1", "^      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"},
       {},
       0},
      {"pipes on both sides but of two colours",
       {"1-1-1-1", "|      ", "1-1-1-1", "|", "2-2-2-2", "      |", "2-2-2-2"},
       {},
       0},
      {"every pipe has its partner but colour 1 is two networks", kSplit, {}, 0},
      {"two colours piped together while colour 1 splits: the count fits, still no result",
       {"1-1-1-1", "", "1-1-1-1", "|", "2-2-2-2", "      |", "2-2-2-2"},
       {},
       0},
      {"a free cell in the area",
       {"1-1-1-1", "|      ", "1-1-1 .", "", "2-2-2-2", "      |", "2-2-2-2"},
       {},
       0},
      // Hand-edited boards: a pipe leaving the area is never met, whatever lies beyond it.
      {"left edge: a pipe out of the area", kSolution, {{6, 7, -1, 4}}, 0},
      {"left edge: met by a margin tile's pipe", kSolution, {{6, 7, -1, 4}, {5, 7, 1, 1}}, 0},
      {"top edge: a pipe out of the area", kSolution, {{8, 6, -1, 8}, {8, 5, 1, 2}}, 0},
      {"right edge: a pipe out of the area", kSolution, {{9, 8, -1, 1}, {10, 8, 2, 4}}, 0},
      {"bottom edge: a pipe out of the area", kSolution, {{7, 9, -1, 2}}, 0},
      {"a margin tile's pipe into the area is no pipe end", kSolution, {{5, 6, 1, 1}}, 2},
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameState s = HandMadePuzzle();
    fixtures::DrawPicture(s.BoardColor, s.BoardLinks, 6, 6, c.Area);
    for (const Edit& e : c.Edits) {
      if (e.Color >= 0) s.BoardColor[e.Y][e.X] = e.Color;
      s.BoardLinks[e.Y][e.X] = static_cast<int16_t>(s.BoardLinks[e.Y][e.X] | e.AddLinks);
    }
    EXPECT_EQ(GradeBoard(s), c.Grade);
  }
}

TEST(GradeBoard, NetworkCountMustMatchTheGroupCount) {
  // The board is the solution, but the puzzle claims a third colour that does not exist.
  GameState s = HandMadePuzzle();
  fixtures::PlaceSolution(s);
  s.GroupCount = 3;
  EXPECT_EQ(GradeBoard(s), 0);
  s.GroupCount = 2;
  EXPECT_EQ(GradeBoard(s), 2);
}

TEST(GradeBoard, AFreeCellIsNeverFinishedEvenWithNoPipeIntoIt) {
  // Colour 3 is a single tile without pipes; leaving its cell free breaks no pipe, and the
  // free cell would even stand in for colour 3's network.
  GameState s;
  fixtures::SetLevel(s, 4);
  s.GroupCount = 3;
  fixtures::DrawPicture(s.SolColor, s.SolLinks, 6, 6,
                        {"1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "|      ", "2-2-2 3"});
  fixtures::PlaceSolution(s);
  EXPECT_EQ(GradeBoard(s), 2);
  s.BoardColor[9][9] = kFree;
  EXPECT_EQ(GradeBoard(s), 0);
}

// The whole area mirrored left to right, pipes with it.
void MirrorArea(GameState& s) {
  const Grid color = s.BoardColor, links = s.BoardLinks;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      const int mx = s.AreaFirst + s.AreaLast - x;
      const int m = links[y][mx];
      s.BoardColor[y][x] = color[y][mx];
      s.BoardLinks[y][x] = static_cast<int16_t>((m & 10) | (m & 1) << 2 | (m & 4) >> 2);
    }
}

TEST(GradeBoard, GeneratedPuzzles) {
  for (int level = kMinLevel; level <= kMaxLevel; ++level)
    for (int code : {0, 11, 41})
      for (uint64_t seed = 0; seed < 5; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + " code " + std::to_string(code) + " seed " +
                     std::to_string(seed));
        Game g(seed);
        GameState& s = g.State;
        s.Level = static_cast<int16_t>(level);
        s.PieceCode = static_cast<int16_t>(code);
        NewPuzzle(g);
        EXPECT_EQ(GradeBoard(s), 0) << "the tray alone is no solution";
        fixtures::ClearBoard(s);
        fixtures::PlaceSolution(s);
        EXPECT_EQ(GradeBoard(s), 2) << "the generated solution placed back";

        // A mirror image keeps every pipe with its partner and every colour in one piece.
        MirrorArea(s);
        const bool symmetric = s.BoardColor == s.SolColor && s.BoardLinks == s.SolLinks;
        EXPECT_EQ(GradeBoard(s), symmetric ? 2 : 1) << "the solution mirrored";

        // One pipe end taken away.
        fixtures::ClearBoard(s);
        fixtures::PlaceSolution(s);
        int x = s.AreaFirst, y = s.AreaFirst;
        while (s.BoardLinks[y][x] == 0) {
          ++x;
          if (x > s.AreaLast) {
            x = s.AreaFirst;
            ++y;
          }
        }
        s.BoardLinks[y][x] = static_cast<int16_t>(s.BoardLinks[y][x] & (s.BoardLinks[y][x] - 1));
        EXPECT_EQ(GradeBoard(s), 0) << "a pipe without its partner at " << x << ", " << y;
      }
}

struct ResultCase {
  const char* Name;
  std::vector<std::string_view> Area;
  int16_t Before;
  int16_t After;
};

TEST(CheckSolution, SetsTheResultOnlyForAGradedBoard) {
  const ResultCase cases[] = {
      {"the solution", kSolution, 0, 2},
      {"another valid arrangement", kSwapped, 0, 1},
      {"no result: nothing is set, an old result stays", kSplit, 1, 1},
      {"no result and none shown", kSplit, 0, 0},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Game g(1);
    RecordingScreen view;
    g.View = &view;
    g.State = HandMadePuzzle();
    fixtures::DrawPicture(g.State.BoardColor, g.State.BoardLinks, 6, 6, c.Area);
    g.State.ResultState = c.Before;
    CheckSolution(g);
    EXPECT_EQ(g.State.ResultState, c.After);
    if (c.After != c.Before) {
      // The banner starts at once: its timer on and the first frame drawn.
      ASSERT_EQ(view.Calls.size(), 2u);
      EXPECT_EQ(view.Calls[0].What, Kind::SetBannerTimer);
      EXPECT_TRUE(view.Calls[0].On);
      EXPECT_EQ(view.Calls[1].What, Kind::TickBanner);
    } else {
      EXPECT_TRUE(view.Calls.empty());
    }
    EXPECT_EQ(view.Count(Kind::PaintBoard), 0) << "the caller repaints";
  }
}

}  // namespace
}  // namespace tesselka
