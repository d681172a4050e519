// SPDX-License-Identifier: MIT
// Taking the folder: what the player is asked or told, and whether the game starts, for each
// state the lock can be in.
#include "session/game_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

// The shell's dialogs as a log; the question about another machine gets `answer`.
class AskedQuestions : public LockQuestions {
 public:
  explicit AskedQuestions(bool answer) : answer_(answer) {}
  void AlreadyRunning() override { Asked.push_back("already running"); }
  bool StartOverOtherHost(const std::string& host) override {
    // The host name goes into the entry, so a case checks which machine the player was told of as
    // well as that the question came.
    Asked.push_back("other host " + host);
    return answer_;
  }
  void Unavailable(int error) override { Asked.push_back("unavailable " + std::to_string(error)); }
  std::vector<std::string> Asked;

 private:
  bool answer_;
};

class GameFolderTest : public fixtures::TempFolderTest {
 protected:
  GameFolderTest() : TempFolderTest("tesselka_game_folder_", "Tesselka.dat") {}
};

TEST_F(GameFolderTest, TheLockIsTakenAskedForOrLeft) {
  struct Case {
    const char* Name;
    // Prepare may hand a lock out through `other`, which the loop owns; a lock local to the lambda
    // would be gone before TakeFolder ran.
    std::function<std::string(const std::string& path, std::unique_ptr<FolderLock>& other)>
        Prepare;  // gives the state path to take
    bool Answer;  // to the question about another machine
    bool Starts;
    std::vector<std::string> Asked;
    bool Held;
  };
  // The pid is this test's own, so it names a live process here; the cases with this text still
  // expect the question about another machine and not "already running", so the host name has to
  // decide.
  const std::string elsewhere = LockText(LockHolder{::getpid(), "far-away", "", ""});
  const std::vector<Case> cases = {
      {"a free folder is taken without a word",
       [](const std::string& path, auto&) { return path; },
       false,
       true,
       {},
       true},
      {"a game running there keeps it",
       [](const std::string& path, std::unique_ptr<FolderLock>& other) {
         // A second lock object in the same process stands for the running game. The case answers
         // true, yet the game must not start: that answer counts for another machine's lock alone.
         other = std::make_unique<FolderLock>(path);
         EXPECT_EQ(other->Take(), FolderLock::Outcome::kTaken);
         return path;
       },
       true,
       false,
       {"already running"},
       false},
      {"another machine's lock is taken over when the player says so",
       [&](const std::string& path, auto&) {
         fixtures::WriteFile(LockPathFor(path), elsewhere);
         return path;
       },
       true,
       true,
       {"other host far-away"},
       true},
      {"another machine's lock is left when the player says no",
       [&](const std::string& path, auto&) {
         fixtures::WriteFile(LockPathFor(path), elsewhere);
         return path;
       },
       false,
       false,
       {"other host far-away"},
       false},
      {"a folder that is not there starts without a lock or a word",
       [](const std::string& path, auto&) { return path + ".missing/Tesselka.dat"; },
       false,
       true,
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ::unlink(LockPathFor(path).c_str());
    // Declared before `lock`, so it is destroyed after it and stays held through the checks below.
    std::unique_ptr<FolderLock> other;
    const std::string statePath = c.Prepare(path, other);
    FolderLock lock(statePath);
    AskedQuestions ask(c.Answer);
    EXPECT_EQ(TakeFolder(lock, ask), c.Starts);
    EXPECT_EQ(ask.Asked, c.Asked);
    // Starting and holding are checked apart because they can differ: with the folder missing,
    // TakeFolder returns true while the lock is not held.
    EXPECT_EQ(lock.Held(), c.Held);
  }
}

}  // namespace
}  // namespace tesselka
