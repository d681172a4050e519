// SPDX-License-Identifier: MIT
// Fixed codes against the committed puzzles they make (tests/data/golden/codes.txt): a code
// given out today makes the same puzzle in every later version. The short codes of the golden
// seeds must make those seeds' golden puzzles.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "generator/puzzle_code.h"
#include "golden_files.h"

namespace tesselka {
namespace {

TEST(PuzzleCodeGolden, FixedCodesMakeTheCommittedPuzzles) {
  std::ifstream list(golden::Path("codes.txt"));
  ASSERT_TRUE(list) << "no file " << golden::Path("codes.txt");
  int codes = 0;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code, file;
    fields >> code >> file;
    SCOPED_TRACE(code);
    const std::optional<CodedPuzzle> p = DecodePuzzleCode(code);
    ASSERT_TRUE(p);
    EXPECT_EQ(EncodePuzzleCode(*p), code) << "a code has one spelling";
    GameState s;
    MakeCodedPuzzle(s, *p);
    EXPECT_EQ(PuzzleCode(s), code);
    // The golden seeds' files name their seed on the first line; a code's own file its code.
    std::string title = "code " + code;
    if (p->Seed && !file.starts_with("code_"))
      title = "level " + std::to_string(p->Level) + ", piece " + std::to_string(p->PieceCode) +
              ", seed " + std::to_string(*p->Seed);
    golden::Check(file, golden::Describe(title, s));
    ++codes;
  }
  EXPECT_GT(codes, 0) << "codes.txt lists no code";
  if (golden::Writing()) GTEST_SKIP() << "golden puzzles written to " << TESSELKA_GOLDEN_DIR;
}

}  // namespace
}  // namespace tesselka
