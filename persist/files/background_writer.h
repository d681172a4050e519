// SPDX-License-Identifier: MIT
// Writes a file on a thread of its own, so that the fsync and the rename of a save never hold
// up the window's event thread. Writes handed over faster than they can be made are
// coalesced: only the newest one waiting is made, so each must carry the whole of what is to
// be kept (the state file's text, or the record of games to merge).
//
// The thread starts with the first write rather than with the writer: a game that only
// starts and looks costs no thread, stack or allocator arena for saves that never come.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tesselka {

class BackgroundWriter {
 public:
  // Called on the writer's thread after each write: true when it was made, else the system's
  // error number.
  using Done = std::function<void(bool ok, int error)>;
  // One write, run on the writer's thread: true when made, else false with the system's error
  // number in *error.
  using Job = std::function<bool(int* error)>;

  // Texts submitted replace the file at path (ReplaceFile).
  BackgroundWriter(std::string path, Done done);
  // Writes of the caller's own, given with SubmitJob.
  explicit BackgroundWriter(Done done);
  // Writes what is still waiting, then stops.
  ~BackgroundWriter();

  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Submit(std::string text);
  void SubmitJob(Job job);
  // Returns once nothing is waiting or being written.
  void Wait();
  // Whether the thread is running, which it is from the first write on.
  bool Started() const;
  // Whether the destructor has begun: from then on the writer takes no new write and makes
  // only what already waits.
  bool Stopping() const;

 private:
  void Run();

  const std::string path_;
  const Done done_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<Job> waiting_;
  bool busy_ = false, stop_ = false;
  std::thread thread_;  // started, under mutex_, by the first SubmitJob
};

}  // namespace tesselka
