// SPDX-License-Identifier: MIT
// The puzzle's seed beside the state file: a saved puzzle keeps its short code across a
// restart, and a seed that does not make the puzzle read back is never taken.
#include "persist/state_file/puzzle_seed_file.h"
#include "session/puzzle_seed.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fake_host.h"
#include "generator/puzzle_code.h"
#include "persist/files/file_io.h"
#include "persist/state_file/saved_game.h"
#include "temp_folder.h"
#include "test_boards.h"
#include "text_files.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;

// Runs real saves and loads in a temporary folder to pin down when a puzzle's seed outlives the
// game that made it. Apart from the path check, each test begins with SaveFreshGame, which writes
// the state and seed files and keeps the expected values in the fixture. The test then changes a
// file or a state, and judges the result through a second start or by calling SavePuzzleSeed
// directly. Only the folder links one start to the next, since the games are separate objects.
class PuzzleSeedFileTest : public fixtures::TempFolderTest {
 protected:
  PuzzleSeedFileTest() : TempFolderTest("tesselka_seed_", "Tesselka.dat") {}

  // A fresh game in the folder, saved on closing: its puzzle has a seed.
  void SaveFreshGame() {
    // Without a state file LoadState falls back to a new puzzle. Tests that call this in a loop
    // would otherwise load the game of the round before.
    fs::remove(path);
    Game g(21);
    FakeHost h(g);
    LoadState(g, h, path);
    // A failed ASSERT leaves only this helper, not the calling test. It also needs a void
    // function, so the results go into `saved` and `code`.
    ASSERT_TRUE(g.State.PuzzleSeed);
    saved = *g.State.PuzzleSeed;
    code = *PuzzleCode(g.State);
    ASSERT_TRUE(SaveState(g, h, path));
  }

  // The next start: what it knows of the puzzle's seed.
  std::optional<uint64_t> NextStartSeed() {
    Game g(22);
    FakeHost h(g);
    LoadState(g, h, path);
    return g.State.PuzzleSeed;
  }

  uint64_t saved = 0;
  std::string code;
};

TEST_F(PuzzleSeedFileTest, TheSeedFileLiesBesideTheStateFile) {
  EXPECT_EQ(PuzzleSeedPath("/games/Tesselka.dat"), "/games/Tesselka.seed");
  EXPECT_EQ(PuzzleSeedPath("/games/other"), "/games/other.seed");
}

TEST_F(PuzzleSeedFileTest, ASavedPuzzleKeepsItsShortCode) {
  SaveFreshGame();
  EXPECT_EQ(NextStartSeed(), saved);
  Game g(23);
  FakeHost h(g);
  LoadState(g, h, path);
  EXPECT_EQ(PuzzleCode(g.State), code);
  // Equal codes alone would also pass if both spelled out the solution; the length shows that the
  // short form was used.
  EXPECT_EQ(code.size(), kShortCodeLength);
}

TEST_F(PuzzleSeedFileTest, ASeedThatDoesNotMakeThePuzzleIsNotTaken) {
  struct Case {
    const char* name;
    bool present;
    std::string text;  // when present; "=" writes the saved seed
  };
  // 18446744073709551616 is 2^64, one more than a uint64_t holds. 12345 is a well-formed number,
  // so only comparing it with the saved puzzle can rule it out.
  const Case cases[] = {
      {"no seed file", false, ""},
      {"empty", true, ""},
      {"not a number", true, "seed\n"},
      {"negative", true, "-1\n"},
      {"beyond 64 bits", true, "18446744073709551616\n"},
      {"a space after it", true, "= \n"},
      {"another puzzle's seed", true, "12345\n"},
      {"the saved seed", true, "=\n"},
      {"the saved seed without a newline", true, "="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFreshGame();
    const std::string seedPath = PuzzleSeedPath(path);
    // SaveFreshGame has just written a good seed, which the "no seed file" case must not find.
    fs::remove(seedPath);
    if (c.present) {
      std::string text = c.text;
      // Only the sign is replaced, so with a seed of 77 "= \n" becomes "77 \n".
      if (text.starts_with('=')) text.replace(0, 1, std::to_string(saved));
      ASSERT_TRUE(ReplaceFile(seedPath, text));
    }
    // The expectation hangs on the case's name: renaming a case can turn it round.
    const bool taken = std::string(c.name).starts_with("the saved seed");
    EXPECT_EQ(NextStartSeed(), taken ? std::optional<uint64_t>(saved) : std::nullopt);
  }
}

TEST_F(PuzzleSeedFileTest, AnEditedBoardOrSettingLosesTheSeed) {
  SaveFreshGame();
  Game g(24);
  FakeHost h(g);
  LoadState(g, h, path);
  ASSERT_TRUE(g.State.PuzzleSeed);
  // The solution edited by hand, as a player might in the file: the code must spell it.
  g.State.SolColor = {};
  g.State.SolLinks = {};
  fixtures::SetLevel(g.State, 4);
  // Seven characters by seven rows draw 4 x 4 cells with the links between them, filling the
  // level's area at 6..9 with two groups of eight.
  fixtures::DrawPicture(g.State.SolColor, g.State.SolLinks, 6, 6,
                        {"1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"});
  g.State.GroupCount = 2;
  // The state still carries the old seed here. The check is made at the next start, so it holds
  // whether saving or loading drops the seed.
  ASSERT_TRUE(SaveState(g, h, path));
  EXPECT_EQ(NextStartSeed(), std::nullopt);
}

TEST_F(PuzzleSeedFileTest, APuzzleWithoutASeedRemovesTheFile) {
  SaveFreshGame();
  ASSERT_TRUE(fs::exists(PuzzleSeedPath(path)));
  GameState s;
  EXPECT_TRUE(SavePuzzleSeed(path, s));
  EXPECT_FALSE(fs::exists(PuzzleSeedPath(path)));
  EXPECT_TRUE(SavePuzzleSeed(path, s)) << "nothing to remove is no failure";
}

TEST_F(PuzzleSeedFileTest, WhatIsPlantedUnderTheSeedsNameIsNeverWrittenThrough) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the victim's path is passed
    // in.
    void (*plant)(const std::string& seedPath, const std::string& victim);
  };
  const Case cases[] = {
      {"a link to another file",
       [](const std::string& at, const std::string& victim) { fs::create_symlink(victim, at); }},
      {"a link to a file not there",
       [](const std::string& at, const std::string& victim) {
         fs::create_symlink(victim + ".new", at);
       }},
      {"a folder", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
      {"a FIFO", [](const std::string& at, const std::string&) { ::mkfifo(at.c_str(), 0600); }},
  };
  const std::string victim = dir + "/victim.txt";
  for (const Case& c : cases) {
    // With a seed the save would write the file, without one it would remove it; both must refuse.
    for (const bool known : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (known ? ", a seed to write" : ", no seed to write"));
      SaveFreshGame();
      const std::string seedPath = PuzzleSeedPath(path);
      fs::remove(seedPath);
      fixtures::WriteFile(victim, "precious");
      c.plant(seedPath, victim);
      // symlink_status looks at the link itself; status would follow it and report the target, or
      // nothing found.
      const auto type = fs::symlink_status(seedPath).type();
      GameState s;
      if (known) s.PuzzleSeed = 77;
      EXPECT_FALSE(SavePuzzleSeed(path, s));
      EXPECT_EQ(fixtures::ReadFile(victim), "precious");
      // Opening the dangling link for writing could create its target.
      EXPECT_FALSE(fs::exists(victim + ".new"));
      EXPECT_EQ(fs::symlink_status(seedPath).type(), type) << "the planted entry stays";
      std::vector<std::string> names;
      for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
      // directory_iterator gives the names in no fixed order.
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, (std::vector<std::string>{"Tesselka.dat", "Tesselka.seed", "victim.txt"}))
          << "no temporary stays";
      fs::remove_all(seedPath);
    }
  }
}

TEST_F(PuzzleSeedFileTest, AnotherUsersSeedFileIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  SaveFreshGame();
  const std::string seedPath = PuzzleSeedPath(path);
  // The test still runs as root, which file permissions would not stop, so the refusal has to come
  // from looking at the owner.
  ASSERT_EQ(::chown(seedPath.c_str(), 65534, 65534), 0);
  GameState s;
  s.PuzzleSeed = 4242;
  EXPECT_FALSE(SavePuzzleSeed(path, s));
  EXPECT_FALSE(SavePuzzleSeed(path, GameState{}));
  EXPECT_EQ(fixtures::ReadFile(seedPath), std::to_string(saved) + "\n");
}

TEST_F(PuzzleSeedFileTest, AnOldSeedFileIsReplacedWholeAndKeepsItsMode) {
  SaveFreshGame();
  const std::string seedPath = PuzzleSeedPath(path);
  // A second name for the old file shows it was replaced by a new one, not written into.
  fs::create_hard_link(seedPath, dir + "/old-seed");
  // A new file does not take over the mode of the one it replaces, so the save has to carry it
  // across.
  fs::permissions(seedPath, fs::perms::owner_read | fs::perms::owner_write);
  GameState s;
  s.PuzzleSeed = 4242;
  ASSERT_TRUE(SavePuzzleSeed(path, s));
  EXPECT_EQ(fixtures::ReadFile(seedPath), "4242\n");
  EXPECT_EQ(fixtures::ReadFile(dir + "/old-seed"), std::to_string(saved) + "\n");
  EXPECT_EQ(fs::status(seedPath).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace tesselka
