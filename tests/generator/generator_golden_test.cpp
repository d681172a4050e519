// SPDX-License-Identifier: MIT
// Whole puzzles from fixed seeds, checked against committed files: the solution, the tray
// laid out in the margin, and the group count. Any change to how a puzzle is made from the
// random numbers shows here, down to the last pipe. The files are renewed only on purpose,
// when the algorithm is meant to change, by running this test with TESSELKA_WRITE_GOLDEN=1
// (and saying why in the commit).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generator/new_puzzle.h"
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

// Colours as '1'..'9', 'a'..'i' (10..18), pipe masks as hex digits; '.' for 0. Anything else
// would be a fault of its own and shows as '?'.
char ColourChar(int16_t v) {
  constexpr char kChars[] = ".123456789abcdefghi";
  return v >= 0 && v <= kMaxColors ? kChars[v] : '?';
}

char MaskChar(int16_t v) {
  constexpr char kChars[] = ".123456789abcdef";
  return v >= 0 && v <= 15 ? kChars[v] : '?';
}

void AppendGrid(std::string& out, const char* title, const Grid& g, char (*glyph)(int16_t)) {
  out += title;
  out += '\n';
  for (const auto& row : g) {
    for (int16_t v : row) out += glyph(v);
    out += '\n';
  }
}

std::string Describe(const Golden& c, const GameState& s) {
  std::string out = "level " + std::to_string(c.level) + ", piece " + std::to_string(c.piece) +
                    ", seed " + std::to_string(c.seed) + "\n";
  out += "groups " + std::to_string(s.GroupCount) + "\n";
  AppendGrid(out, "board colours", s.BoardColor, ColourChar);
  AppendGrid(out, "board pipes", s.BoardLinks, MaskChar);
  AppendGrid(out, "solution colours", s.SolColor, ColourChar);
  AppendGrid(out, "solution pipes", s.SolLinks, MaskChar);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string Path(const Golden& c) {
  // Appended in steps: GCC 12 warns falsely (-Warray-bounds) about operator+ on a string
  // built from a literal when the test's headers come precompiled.
  std::string path = TESSELKA_GOLDEN_DIR;
  path += '/';
  path += c.file;
  return path;
}

TEST(GeneratorGolden, FixedSeedsMakeTheCommittedPuzzles) {
  const bool write = std::getenv("TESSELKA_WRITE_GOLDEN") != nullptr;
  for (const Golden& c : kGolden) {
    SCOPED_TRACE(c.file);
    Game g(c.seed);
    fixtures::RecordingScreen view;
    g.View = &view;
    g.State.PieceCode = c.piece;
    g.State.Level = static_cast<int16_t>(c.level);
    NewPuzzle(g);
    const std::string made = Describe(c, g.State);
    if (write) {
      std::ofstream(Path(c), std::ios::binary) << made;
      continue;
    }
    std::ifstream in(Path(c), std::ios::binary);
    ASSERT_TRUE(in) << "no file " << Path(c);
    std::stringstream committed;
    committed << in.rdbuf();
    const std::vector<std::string> want = Lines(committed.str()), got = Lines(made);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
      ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1;
  }
  if (write) GTEST_SKIP() << "golden puzzles written to " << TESSELKA_GOLDEN_DIR;
}

}  // namespace
}  // namespace tesselka
