// SPDX-License-Identifier: MIT
// The border stage of the solution check looks at the margin cells beyond the area's right
// and bottom edges as at any neighbour: their pipes into the area must be met. No puzzle's
// own tiles can do this once the area is full; a hand-edited state file can.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "play/check_solution.h"
#include "test_boards.h"

namespace tesselka {
namespace {

// Level 4: the area is cells 6..9. Colour 1 the top half, colour 2 the bottom half.
GameState SolvedFourByFour() {
  GameState s;
  fixtures::SetLevel(s, 4);
  s.GroupCount = 2;
  const std::vector<std::string_view> rows = {
      "1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2",
  };
  fixtures::DrawPicture(s.SolColor, s.SolLinks, 6, 6, rows);
  fixtures::PlaceSolution(s);
  return s;
}

TEST(GradeBoardMargin, PipesIntoTheRightAndBottomEdgesFromTheMargin) {
  struct Case {
    const char* name;
    int x, y;
    int16_t color, links;
    int grade;
  };
  const Case cases[] = {
      {"right margin, a pipe left into colour 1's row", 10, 6, 1, 4, 0},
      {"right margin, a pipe left into colour 2's row", 10, 9, 2, 4, 0},
      {"right margin, a pipe left from a tile of another colour", 10, 7, 5, 4, 0},
      {"right margin, a pipe left on a cell without a colour", 10, 8, 0, 4, 0},
      {"bottom margin, a pipe up into the last row", 7, 10, 2, 8, 0},
      {"bottom margin, a pipe up from a tile of another colour", 9, 10, 7, 8, 0},
      // Pipes that do not point into the area are no pipe ends of the area.
      {"right margin, pipes up, right and down only", 10, 7, 1, 1 | 2 | 8, 2},
      {"bottom margin, pipes left, right and down only", 7, 10, 2, 1 | 2 | 4, 2},
      {"the corner beyond both edges, pipes left and up", 10, 10, 2, 4 | 8, 2},
      {"one cell further right, a pipe left", 11, 6, 1, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = SolvedFourByFour();
    ASSERT_EQ(GradeBoard(s), 2);
    s.BoardColor[c.y][c.x] = c.color;
    s.BoardLinks[c.y][c.x] = c.links;
    EXPECT_EQ(GradeBoard(s), c.grade);
  }
}

TEST(GradeBoardMargin, TheEdgesFollowTheLevel) {
  // At every level the cells just beyond the last column and row are the ones looked at.
  for (int level = 4; level <= 10; ++level) {
    SCOPED_TRACE(level);
    GameState s;
    fixtures::SetLevel(s, level);
    s.GroupCount = 1;
    // One colour: every row a pipe line, joined into one network down the first column.
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        int16_t m = 0;
        if (x < s.AreaLast) m |= 1;
        if (x > s.AreaFirst) m |= 4;
        if (x == s.AreaFirst && y < s.AreaLast) m |= 2;
        if (x == s.AreaFirst && y > s.AreaFirst) m |= 8;
        s.SolColor[y][x] = 1;
        s.SolLinks[y][x] = m;
      }
    fixtures::PlaceSolution(s);
    ASSERT_EQ(GradeBoard(s), 2);
    GameState right = s;
    right.BoardLinks[s.AreaLast][s.AreaLast + 1] = 4;
    EXPECT_EQ(GradeBoard(right), 0);
    GameState below = s;
    below.BoardLinks[s.AreaLast + 1][s.AreaFirst] = 8;
    EXPECT_EQ(GradeBoard(below), 0);
  }
}

}  // namespace
}  // namespace tesselka
