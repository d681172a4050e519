// SPDX-License-Identifier: MIT
// What the generator's algorithm is for, measured over many seeds: a loop pipe between a
// quarter of the same-coloured neighbours the trees leave unjoined, leftover cells going to
// small groups rather than large ones, growth that branches like a random spanning tree,
// random start cells tried long enough to find the last free ones, and a fresh start when
// the groups outnumber the colours. Each bound sits many standard deviations from the
// intended value, and far from what the nearest other algorithm gives, so a seed change
// never trips it and a changed algorithm always does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "generator/new_puzzle.h"
#include "generator/phases.h"
#include "test_boards.h"

namespace tesselka {
namespace {

// The area of level `level` free, the rest of the board blocked: where growth starts.
Grid EmptyStart(const GameState& s) {
  Grid g;
  for (auto& row : g) row.fill(kBlocked);
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) g[y][x] = kFree;
  return g;
}

GameState Setting(int level, int16_t pieceCode) {
  GameState s;
  s.PieceCode = pieceCode;
  fixtures::SetLevel(s, level);
  return s;
}

TEST(GeneratorStats, LoopPipesJoinAQuarterOfTheNeighboursTheTreesLeaveApart) {
  struct Case {
    int level;
    int16_t piece;
  };
  const Case cases[] = {{4, 11}, {6, 21}, {8, 30}, {10, 41}, {10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", piece " + std::to_string(c.piece));
    long extra = 0, apart = 0;
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
      GameState s = Setting(c.level, c.piece);
      Random rng(seed);
      GroupSizes sizes{};
      GenerateSolution(s, rng, sizes);
      // Same-coloured neighbour pairs, and those joined by a pipe. A group's tree joins
      // cells - 1 of its pairs; every further pipe is a loop pipe.
      int pairs = 0, joined = 0;
      for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
        for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
          const int16_t col = s.SolColor[y][x];
          if (x < s.AreaLast && s.SolColor[y][x + 1] == col) {
            ++pairs;
            joined += (s.SolLinks[y][x] & LinkBit(0)) != 0;
          }
          if (y < s.AreaLast && s.SolColor[y + 1][x] == col) {
            ++pairs;
            joined += (s.SolLinks[y][x] & LinkBit(1)) != 0;
          }
        }
      const int treePipes = c.level * c.level - s.GroupCount;
      extra += joined - treePipes;
      apart += pairs - treePipes;
    }
    ASSERT_GT(apart, 2000);
    const double rate = double(extra) / double(apart);
    const double sigma = std::sqrt(0.25 * 0.75 / double(apart));
    EXPECT_NEAR(rate, 0.25, 5 * sigma) << extra << " loop pipes over " << apart << " pairs";
  }
}

TEST(GeneratorStats, ALeftoverCellGoesToANeighbourWithAWeightInverseToItsSize) {
  // A level 4 area (cells 6..9) filled with colours 1, 2 and 3 but for its top left corner,
  // whose only neighbours in the area are to its right (7, 6) and below it (6, 7).
  struct Case {
    const char* name;
    int16_t right, below;  // colours of the two neighbours
    int16_t size1, size2, size3;
    double chanceRight;  // that the corner joins the right neighbour's group
  };
  const Case cases[] = {
      {"small on the right", 1, 2, 2, 8, 1, 0.8},  // weights 50 and 12.5
      {"small below", 2, 1, 2, 8, 1, 0.2},
      {"equal sizes", 1, 2, 5, 5, 1, 0.5},
      {"sizes 1 and 3", 3, 2, 4, 3, 1, 0.75},  // weights 100 and 33.3
      {"both neighbours of one group: either pipe", 2, 2, 1, 6, 1, 0.5},
  };
  constexpr int kTrials = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int right = 0;
    for (int t = 0; t < kTrials; ++t) {
      GameState s = Setting(4, 0);
      for (int y = 6; y <= 9; ++y)
        for (int x = 6; x <= 9; ++x) s.BoardColor[y][x] = y < 8 ? 1 : 2;
      s.BoardColor[6][6] = kFree;
      s.BoardColor[6][7] = c.right;
      s.BoardColor[7][6] = c.below;
      s.BoardColor[9][9] = 3;
      GroupSizes sizes{};
      sizes[1] = c.size1;
      sizes[2] = c.size2;
      sizes[3] = c.size3;
      Random rng(static_cast<uint64_t>(t) + 1);
      AbsorbLeftovers(s, rng, sizes);
      const bool wentRight = s.BoardLinks[6][6] == 1;  // back code d + 1 towards the right
      ASSERT_TRUE(wentRight || s.BoardLinks[6][6] == 2);
      ASSERT_EQ(s.BoardColor[6][6], wentRight ? c.right : c.below);
      const int16_t g = s.BoardColor[6][6];
      const int16_t before = g == 1 ? c.size1 : g == 2 ? c.size2 : c.size3;
      ASSERT_EQ(sizes[g], before + 1);
      right += wentRight;
    }
    const double p = c.chanceRight;
    const double sigma = std::sqrt(p * (1 - p) / kTrials);
    EXPECT_NEAR(double(right) / kTrials, p, std::max(5 * sigma, 1e-9));
  }
}

TEST(GeneratorStats, AGrowingGroupBranchesFromAnyOfItsCells) {
  // One long group on an empty 10 x 10 area ("5A": 21 cells). Growth from a random listed
  // candidate gives a tree in which a good share of the cells have two or more children;
  // growth from the newest candidate only would walk a path that branches only when stuck.
  long cells = 0, branching = 0, leaves = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    GameState s = Setting(10, 40);
    Random rng(seed);
    GroupSizes sizes{};
    ASSERT_TRUE(GrowGroups(s, rng, EmptyStart(s), sizes));
    Grid children{};
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        const int code = s.BoardLinks[y][x];
        if (s.BoardColor[y][x] != 1 || code == 0) continue;
        int px, py;
        StepCell(x, y, code - 1, px, py);
        ++children[py][px];
      }
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        if (s.BoardColor[y][x] != 1) continue;
        ++cells;
        branching += children[y][x] >= 2;
        leaves += children[y][x] == 0;
      }
  }
  ASSERT_GT(cells, 5000);
  // Random growth: about a fifth of the cells branch and a third are leaves.
  EXPECT_GT(double(branching) / cells, 0.12);
  EXPECT_GT(double(leaves) / cells, 0.25);
}

TEST(GeneratorStats, StartCellsAreLookedForWith256RandomTries) {
  // Only one cell of the area is free. A try finds it with a chance of 1 / N^2, so 256 tries
  // find it with a chance of 1 - (1 - 1 / N^2)^256; a start cell without free neighbours
  // makes no group and is marked blocked, one never found stays free.
  struct Case {
    int level;
    int x, y;
  };
  const Case cases[] = {{10, 3, 3}, {10, 12, 7}, {8, 8, 8}, {4, 9, 6}};
  constexpr int kTrials = 3000;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    int found = 0;
    for (int t = 0; t < kTrials; ++t) {
      GameState s = Setting(c.level, 0);
      Grid start;
      for (auto& row : start) row.fill(kBlocked);
      start[c.y][c.x] = kFree;
      Random rng(static_cast<uint64_t>(t) + 1);
      GroupSizes sizes{};
      ASSERT_TRUE(GrowGroups(s, rng, start, sizes));
      EXPECT_EQ(s.GroupCount, 0);
      found += s.BoardColor[c.y][c.x] == kBlocked;
    }
    const double miss = 1.0 - 1.0 / (c.level * c.level);
    const double p = 1.0 - std::pow(miss, 256);
    const double sigma = std::sqrt(p * (1 - p) / kTrials);
    EXPECT_NEAR(double(found) / kTrials, p, std::max(5 * sigma, 0.002));
  }
}

TEST(GeneratorStats, MoreGroupsThanColoursStartGrowthOver) {
  struct Case {
    int level;
    int16_t piece;
    bool restarts;  // whether the setting ever needs more than 18 groups
  };
  // "1A" at level 10 aims at groups of 6 cells; stuck growth leaves many smaller, so 100
  // cells often need more than 18 groups. At level 4, 16 cells never do.
  const Case cases[] = {{10, 0, true}, {9, 1, true}, {4, 0, false}, {10, 41, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", piece " + std::to_string(c.piece));
    int thrownAway = 0, kept = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
      GameState s = Setting(c.level, c.piece);
      Random rng(seed);
      GroupSizes sizes{};
      if (!GrowGroups(s, rng, EmptyStart(s), sizes)) {
        ++thrownAway;
        EXPECT_GT(s.GroupCount, kMaxColors);
        continue;
      }
      ++kept;
      EXPECT_LE(s.GroupCount, kMaxColors);
      // A kept attempt covered the area: every cell is in a group or is a start cell that
      // grew none (at most a cell or two missed by the random tries).
      int free = 0;
      for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
        for (int x = s.AreaFirst; x <= s.AreaLast; ++x) free += s.BoardColor[y][x] == kFree;
      EXPECT_LE(free, 2) << "seed " << seed;
    }
    if (c.restarts) {
      EXPECT_GT(thrownAway, 30);
      EXPECT_GT(kept, 0);
    } else {
      EXPECT_EQ(thrownAway, 0);
    }
  }
}

}  // namespace
}  // namespace tesselka
