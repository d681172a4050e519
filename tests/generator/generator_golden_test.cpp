// SPDX-License-Identifier: MIT
// Whole puzzles from fixed seeds, checked against committed files: the solution, the tray
// laid out in the margin, and the group count. Any change to how a puzzle is made from the
// random numbers shows here, down to the last pipe.
#include <gtest/gtest.h>

#include <string>

#include "generator/new_puzzle.h"
#include "golden_files.h"
#include "test_boards.h"

namespace tesselka {
namespace {

struct Golden {
  const char* file;
  int level;
  int16_t piece;  // item data of the piece list: class * 10 + variant
  uint64_t seed;
};

// Every level's smallest and largest pieces somewhere, both variants, and settings that
// need several attempts (many small groups on a large area).
const Golden kGolden[] = {
    {"level4_1A_seed1.txt", 4, 0, 1},
    {"level5_2B_seed20261224.txt", 5, 11, 20261224},
    {"level6_3A_seed7.txt", 6, 20, 7},
    {"level7_4B_seed99.txt", 7, 31, 99},
    {"level8_1B_seed4242.txt", 8, 1, 4242},
    {"level9_5A_seed2.txt", 9, 40, 2},
    {"level10_5B_seed123456789.txt", 10, 41, 123456789},
    {"level10_1A_seed31337.txt", 10, 0, 31337},
};

std::string Title(const Golden& c) {
  return "level " + std::to_string(c.level) + ", piece " + std::to_string(c.piece) + ", seed " +
         std::to_string(c.seed);
}

TEST(GeneratorGolden, FixedSeedsMakeTheCommittedPuzzles) {
  for (const Golden& c : kGolden) {
    SCOPED_TRACE(c.file);
    Game g(1);
    fixtures::RecordingScreen view;
    g.View = &view;
    g.State.PieceCode = c.piece;
    g.State.Level = static_cast<int16_t>(c.level);
    NewPuzzleFromSeed(g, c.seed);
    EXPECT_EQ(g.State.PuzzleSeed, c.seed);
    golden::Check(c.file, golden::Describe(Title(c), g.State));
  }
  if (golden::Writing()) GTEST_SKIP() << "golden puzzles written to " << TESSELKA_GOLDEN_DIR;
}

}  // namespace
}  // namespace tesselka
