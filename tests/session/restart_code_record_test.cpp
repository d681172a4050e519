// SPDX-License-Identifier: MIT
// Start-up from the folder tells the record of the puzzle only once the puzzle has the code it
// keeps: after a restart the record's code is the one Ctrl+C copies, whatever the folder held.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generator/puzzle_code.h"
#include "persist/state_file/puzzle_seed_file.h"
#include "session/game_session.h"
#include "session/ports.h"
#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

// The record as the shell keeps it: the code of the puzzle in play, read when it is told.
class CodeRecord : public GameRecord {
 public:
  explicit CodeRecord(const GameState& s) : s_(s) {}
  void Seen(const PuzzleSighting& /*puzzle*/) override {
    Codes.push_back(PuzzleCode(s_).value_or("none"));
  }
  void Dropped() override {}
  std::vector<std::string> Codes;

 private:
  const GameState& s_;
};

class RestartCodeRecordTest : public fixtures::TempFolderTest {
 protected:
  RestartCodeRecordTest() : TempFolderTest("tesselka_restart_code_", "Tesselka.dat") {}
};

constexpr size_t kShortCode = 16;

TEST_F(RestartCodeRecordTest, TheRecordHearsTheCodeThePuzzleKeeps) {
  struct Case {
    const char* Name;
    std::function<void(const std::string& path)> Between;  // done to the folder after closing
    bool SamePuzzle;  // the second start plays the first one's puzzle
    bool ShortCode;
    bool Kept;  // a damaged copy was kept
  };
  const std::vector<Case> cases = {
      {"with the seed file", [](const std::string&) {}, true, true, false},
      {"without the seed file",
       [](const std::string& path) { std::remove(PuzzleSeedPath(path).c_str()); }, true, false,
       false},
      {"with the seed of another puzzle",
       [](const std::string& path) {
         GameState other;
         other.PuzzleSeed = 12345;
         ASSERT_TRUE(SavePuzzleSeed(path, other));
       },
       true, false, false},
      {"with a damaged state file",
       [](const std::string& path) { fixtures::WriteFile(path, "damaged\r\n"); }, false, true,
       true},
      {"without a state file", [](const std::string& path) { std::remove(path.c_str()); }, false,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::remove(path.c_str());
    std::remove(PuzzleSeedPath(path).c_str());

    Game first(5);
    GameSession firstSession(first);
    CodeRecord firstRecord(first.State);
    firstSession.Connect({nullptr, nullptr, nullptr, &firstRecord});
    firstSession.Open(path, 15, 15);
    const std::optional<std::string> played = PuzzleCode(first.State);
    ASSERT_TRUE(played);
    EXPECT_EQ(firstRecord.Codes, std::vector<std::string>{*played});
    ASSERT_TRUE(firstSession.CloseAndSave(path, [] { return WindowPlace{}; }));
    c.Between(path);

    Game next(9);
    GameSession nextSession(next);
    CodeRecord nextRecord(next.State);
    nextSession.Connect({nullptr, nullptr, nullptr, &nextRecord});
    const StartResult r = nextSession.Open(path, 15, 15);
    const std::optional<std::string> code = PuzzleCode(next.State);
    ASSERT_TRUE(code);
    EXPECT_EQ(nextRecord.Codes, std::vector<std::string>{*code});
    EXPECT_EQ(code->size() == kShortCode, c.ShortCode) << *code;
    EXPECT_EQ(r.Restored, c.SamePuzzle);
    EXPECT_EQ(!r.DamagedCopy.empty(), c.Kept);
    if (c.SamePuzzle) {
      EXPECT_EQ(next.State.SolColor, first.State.SolColor);
    }
    if (c.SamePuzzle && c.ShortCode) {
      EXPECT_EQ(*code, *played);
    }
  }
}

}  // namespace
}  // namespace tesselka
