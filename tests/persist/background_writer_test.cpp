// SPDX-License-Identifier: MIT
// The background writer: writes handed over while one is being made are coalesced into the
// newest, what waits is made before the writer goes, every write's outcome reaches the Done
// callback, Wait returns only once nothing is left to do, and no thread runs before the first
// write.
#include "persist/files/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

// What the writer's thread did, in order, read safely from the test's thread.
class Journal {
 public:
  void Add(std::string what) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(what));
  }
  std::vector<std::string> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

class BackgroundWriterTest : public fixtures::TempFolderTest {
 protected:
  BackgroundWriterTest() : TempFolderTest("tesselka_writer_", "Tesselka.dat") {}

  // Every write's outcome, as the Done callback hears it.
  BackgroundWriter::Done Recorder() {
    return
        [this](bool ok, int error) { done.Add((ok ? "ok " : "failed ") + std::to_string(error)); };
  }
  // A write that only notes its name.
  BackgroundWriter::Job Note(std::string name) {
    return [this, name = std::move(name)](int*) {
      written.Add(name);
      return true;
    };
  }
  // A write that keeps the writer busy until the test opens the gate; started counts down
  // once it runs.
  BackgroundWriter::Job Blocking(std::string name) {
    return [this, name = std::move(name)](int*) {
      started.count_down();
      gate.wait();
      written.Add(name);
      return true;
    };
  }

  Journal written, done;
  std::latch started{1}, gate{1};
};

TEST_F(BackgroundWriterTest, WritesHandedOverWhileOneIsMadeComeToTheNewestOnly) {
  BackgroundWriter writer(Recorder());
  writer.SubmitJob(Blocking("first"));
  started.wait();
  for (const char* name : {"second", "third", "fourth"}) writer.SubmitJob(Note(name));
  gate.count_down();
  writer.Wait();
  EXPECT_EQ(written.Entries(), (std::vector<std::string>{"first", "fourth"}));
  EXPECT_EQ(done.Entries(), (std::vector<std::string>{"ok 0", "ok 0"}));
}

TEST_F(BackgroundWriterTest, TextsReplaceTheFileAndTheNewestWaitingOneIsKept) {
  {
    BackgroundWriter writer(path, Recorder());
    writer.Submit("one");
    writer.Wait();
    EXPECT_EQ(fixtures::ReadFile(path), "one");
    // Held busy by a write of the caller's own, the texts that come meanwhile wait in one
    // place.
    writer.SubmitJob(Blocking("busy"));
    started.wait();
    writer.Submit("two");
    writer.Submit("three");
    gate.count_down();
    writer.Wait();
  }
  EXPECT_EQ(fixtures::ReadFile(path), "three");
  EXPECT_EQ(done.Entries(), (std::vector<std::string>{"ok 0", "ok 0", "ok 0"}));
  EXPECT_EQ(fixtures::FolderEntries(dir), (std::vector<std::string>{"Tesselka.dat"}));
}

TEST_F(BackgroundWriterTest, WhatWaitsIsWrittenBeforeTheWriterGoes) {
  auto* writer = new BackgroundWriter(path, Recorder());
  writer->SubmitJob(Blocking("busy"));
  started.wait();
  writer->Submit("last words");
  // The writer goes while it is still busy and the text waits behind it: the destructor
  // has to make that write too before it stops. The busy write is let go only once the
  // destructor has begun, and it cannot end before then.
  std::thread closing([writer] { delete writer; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!writer->Stopping() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_TRUE(writer->Stopping()) << "the destructor never began";
  gate.count_down();
  closing.join();
  EXPECT_EQ(fixtures::ReadFile(path), "last words");
  EXPECT_EQ(done.Entries(), (std::vector<std::string>{"ok 0", "ok 0"}));
}

TEST_F(BackgroundWriterTest, AWriteSubmittedJustBeforeTheEndIsMade) {
  {
    BackgroundWriter writer(path, Recorder());
    writer.Submit("at once");
  }
  EXPECT_EQ(fixtures::ReadFile(path), "at once");
  EXPECT_EQ(done.Entries(), (std::vector<std::string>{"ok 0"}));
}

TEST_F(BackgroundWriterTest, TheDoneCallbackHearsEachWritesOutcome) {
  {
    BackgroundWriter writer(Recorder());
    writer.SubmitJob([](int* error) {
      *error = EACCES;
      return false;
    });
    writer.Wait();
    writer.SubmitJob(Note("fine"));
    writer.Wait();
  }
  {
    // A text for a folder that is not there.
    BackgroundWriter writer(dir + "/gone/Tesselka.dat", Recorder());
    writer.Submit("text");
    writer.Wait();
  }
  EXPECT_EQ(done.Entries(), (std::vector<std::string>{"failed " + std::to_string(EACCES), "ok 0",
                                                      "failed " + std::to_string(ENOENT)}));
  EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{});
}

TEST_F(BackgroundWriterTest, AWriterWithoutACallbackStillWrites) {
  {
    BackgroundWriter writer(path, nullptr);
    writer.Submit("quiet");
  }
  EXPECT_EQ(fixtures::ReadFile(path), "quiet");
}

TEST_F(BackgroundWriterTest, WaitReturnsOnlyOnceTheWriterIsIdle) {
  BackgroundWriter writer(Recorder());
  writer.Wait();  // nothing to do: at once

  writer.SubmitJob(Blocking("busy"));
  started.wait();
  writer.SubmitJob(Note("behind"));
  std::atomic<bool> returned = false;
  std::thread waiter([&] {
    writer.Wait();
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned);
  gate.count_down();
  waiter.join();
  // Both writes made and both outcomes told before Wait came back.
  EXPECT_EQ(written.Entries(), (std::vector<std::string>{"busy", "behind"}));
  EXPECT_EQ(done.Entries(), (std::vector<std::string>{"ok 0", "ok 0"}));
}

// The threads of this process as the kernel lists them.
long ThreadsNow() {
  namespace fs = std::filesystem;
  return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
}

TEST_F(BackgroundWriterTest, MadeWithoutAThread) {
  // Threads of earlier tests may still be leaving, so the count can only fall meanwhile.
  const long before = ThreadsNow();
  {
    BackgroundWriter texts(path, Recorder());
    BackgroundWriter jobs(Recorder());
    EXPECT_LE(ThreadsNow(), before);
    EXPECT_FALSE(texts.Started());
    EXPECT_FALSE(jobs.Started());
  }
  // Gone again without ever writing: no file, no outcome.
  EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{});
  EXPECT_EQ(done.Entries(), std::vector<std::string>{});
}

TEST_F(BackgroundWriterTest, TheThreadStartsWithTheFirstWrite) {
  struct Row {
    const char* what;
    std::function<void(BackgroundWriter&)> act;
    bool started;
    std::vector<std::string> outcomes;
  };
  const std::vector<Row> rows = {
      {"nothing", [](BackgroundWriter&) {}, false, {}},
      {"a wait", [](BackgroundWriter& w) { w.Wait(); }, false, {}},
      {"a text",
       [](BackgroundWriter& w) {
         w.Submit("text");
         w.Wait();
       },
       true,
       {"ok 0"}},
      {"a job",
       [this](BackgroundWriter& w) {
         w.SubmitJob(Note("job"));
         w.Wait();
       },
       true,
       {"ok 0"}},
      {"a second job, on the same thread",
       [this](BackgroundWriter& w) {
         w.SubmitJob(Note("one"));
         w.Wait();
         w.SubmitJob(Note("two"));
         w.Wait();
       },
       true,
       {"ok 0", "ok 0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Journal outcomes;
    BackgroundWriter writer(path, [&outcomes](bool ok, int error) {
      outcomes.Add((ok ? "ok " : "failed ") + std::to_string(error));
    });
    row.act(writer);
    EXPECT_EQ(writer.Started(), row.started);
    EXPECT_EQ(outcomes.Entries(), row.outcomes);
  }
}

}  // namespace
}  // namespace tesselka
