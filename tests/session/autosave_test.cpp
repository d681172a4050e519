// SPDX-License-Identifier: MIT
// The autosave's policy without an event loop: a hand-run timer, calls posted back kept in a
// queue, and last words kept in a log.
#include "session/autosave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

class HandTimer : public SaveTimer {
 public:
  void Start(int ms) override {
    Running = true;
    LastMs = ms;
    ++Starts;
  }
  void Stop() override { Running = false; }
  bool Active() const override { return Running; }
  bool Running = false;
  int LastMs = 0, Starts = 0;
};

class KeptWords : public ExitHook {
 public:
  bool Listening() const override { return true; }
  void Keep(std::string stateText, std::string /*statePath*/) override { Kept = stateText; }
  void Forget() override { Kept.clear(); }
  std::string Kept;
};

class AutosaveTest : public fixtures::TempFolderTest {
 protected:
  AutosaveTest() : TempFolderTest("tesselka_autosave_", "Tesselka.dat") {}

  Autosave Make(const std::string& at) {
    return Autosave(
        at,
        {[this] { return holding; }, [this] { return text; },
         [this](int error) { told.push_back("failed " + std::to_string(error)); },
         [this] { told.push_back("saved"); }},
        {&timer, [this](std::function<void()> call) { posted.push_back(std::move(call)); },
         &words});
  }
  // The timer runs out: the save fires, its write is made, and the calls posted back run.
  void RunOut(Autosave& a) {
    timer.Running = false;
    a.Fire();
    a.WaitForWriter();
    for (auto& call : posted) call();
    posted.clear();
  }

  bool holding = false;
  std::string text = "state";
  HandTimer timer;
  KeptWords words;
  std::vector<std::function<void()>> posted;
  std::vector<std::string> told;
};

TEST_F(AutosaveTest, AStepIsSavedOnceThePauseIsOverAndNothingIsHeld) {
  Autosave a = Make(path);
  a.Schedule();
  EXPECT_TRUE(a.Scheduled());
  EXPECT_EQ(timer.LastMs, Autosave::kDelayMs);
  EXPECT_EQ(words.Kept, "state");  // kept for an end the shell does not see coming

  holding = true;
  text = "held";
  RunOut(a);
  EXPECT_TRUE(a.Scheduled()) << "a hold waits for the drop";
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(told.empty());

  holding = false;
  text = "dropped";
  RunOut(a);
  EXPECT_EQ(fixtures::ReadFile(path), "dropped");
  EXPECT_EQ(told, std::vector<std::string>{"saved"});
}

TEST_F(AutosaveTest, AFailedWriteIsToldOnThePlayingThread) {
  Autosave a = Make(dir + "/missing/Tesselka.dat");
  a.Schedule();
  timer.Running = false;
  a.Fire();
  a.WaitForWriter();
  EXPECT_TRUE(told.empty()) << "told before the posted call ran";
  ASSERT_EQ(posted.size(), 1u);
  posted.front()();
  EXPECT_EQ(told, std::vector<std::string>{"failed " + std::to_string(ENOENT)});
}

TEST_F(AutosaveTest, AfterStopNothingIsSavedUntilPlayResumes) {
  Autosave a = Make(path);
  a.Schedule();
  a.Stop();
  EXPECT_FALSE(a.Scheduled());
  EXPECT_EQ(words.Kept, "") << "the closing save has the last word";
  a.Schedule();
  EXPECT_FALSE(a.Scheduled());
  a.Fire();  // a timeout already on its way
  a.WaitForWriter();
  EXPECT_FALSE(std::filesystem::exists(path));

  a.Resume();
  EXPECT_EQ(words.Kept, "state");
  a.Schedule();
  EXPECT_TRUE(a.Scheduled());
  RunOut(a);
  EXPECT_EQ(fixtures::ReadFile(path), "state");
}

}  // namespace
}  // namespace tesselka
