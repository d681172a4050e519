// SPDX-License-Identifier: MIT
// The end of a session the player did not choose: a signal reaches the event loop and no
// further, and the exit hook's last words reach the state file and take the lock away.
#include "app/process/session_end.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <string>

#include "app/side/save_failure.h"
#include "persist/lock/folder_lock.h"
#include "temp_folder.h"

namespace tesselka {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LastWordsTest : public fixtures::TempFolderTest {
 protected:
  LastWordsTest() : TempFolderTest("session_end_test-", "Tesselka.dat") {}
};

TEST_F(LastWordsTest, TheExitHookWritesTheLastStepAndRemovesTheLock) {
  SessionEnd ending([] {});
  FolderLock lock(path);
  ASSERT_EQ(lock.Take(), FolderLock::Outcome::kTaken);
  SessionEnd::ReleaseAtExit(&lock);
  EXPECT_TRUE(SessionEnd::Listening());
  SessionEnd::SetLastWords("first step\r\n", path);
  SessionEnd::SetLastWords("second step\r\n", path);
  SessionEnd::SayLastWords();
  EXPECT_EQ(Read(path), "second step\r\n");
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{"Tesselka.dat"});
  // Said once: a later exit leaves what the game wrote since alone.
  std::ofstream(path, std::ios::binary) << "closing save\r\n";
  SessionEnd::SayLastWords();
  EXPECT_EQ(Read(path), "closing save\r\n");
}

TEST_F(LastWordsTest, AfterTheClosingSaveNothingIsSaid) {
  SessionEnd ending([] {});
  SessionEnd::SetLastWords("a step\r\n", path);
  SessionEnd::ForgetLastWords();
  SessionEnd::SayLastWords();
  EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{});
}

TEST_F(LastWordsTest, WithoutASessionEndNothingListens) {
  {
    SessionEnd ending([] {});
    SessionEnd::SetLastWords("a step\r\n", path);
  }
  EXPECT_FALSE(SessionEnd::Listening());
  SessionEnd::SayLastWords();
  EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{});
}

// One process can end only once: the signal's test is the last to run.
TEST(SessionEndTest, ASignalEndsTheGameOnTheEventThreadOnce) {
  int ends = 0;
  SessionEnd ending([&ends] {
    ++ends;
    QCoreApplication::exit(0);
  });
  EXPECT_FALSE(SessionEnd::Ending());
  // Raised twice before the loop runs: the handler only wakes it, and the game ends once.
  QTimer::singleShot(0, [] {
    ::raise(SIGTERM);
    ::raise(SIGTERM);
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(SessionEnd::Ending());
  // A save that fails while the session ends asks nothing.
  EXPECT_EQ(AskAfterFailedSave(nullptr, "Tesselka.dat", ENOSPC),
            SaveFailureChoice::kCloseWithoutSaving);
  // A second signal now would end the process outright.
  struct sigaction now {};
  ::sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace tesselka

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
