// SPDX-License-Identifier: MIT
// The record of games as one game keeps it while others may be writing it too: each write
// takes the file's lock, reads what is on disk, adds what this game learned since its own last
// write (statistics_merge.h) and replaces the file whole.
#pragma once

#include <mutex>
#include <string>

#include "persist/record/statistics.h"

namespace tesselka {

class StatisticsFile {
 public:
  // How long a write waits for another game's write before it goes ahead without the lock;
  // a write holds it for a few milliseconds.
  static constexpr int kLockWaitMs = 2000;

  explicit StatisticsFile(std::string path);

  // Reads the record at start; never fails (see LoadStatistics).
  StatisticsLoad Load(Statistics& out);

  // Merges `now`, this game's record as it stands, into the file and writes it. False with
  // the system's error number in *error when the file could not be written; what the game
  // learned is then added at the next write that succeeds. Safe to call from any thread, such
  // as a BackgroundWriter's: writes are taken in turn.
  bool Save(const Statistics& now, int* error = nullptr);

  // The record as the last write left it on disk, other games' counts included.
  Statistics Written() const;

  const std::string& Path() const { return path_; }
  std::string LockPath() const { return path_ + ".lock"; }

 private:
  const std::string path_;
  mutable std::mutex mutex_;
  Statistics sent_;     // this game's record as of its last write
  Statistics written_;  // what that write put on disk
};

}  // namespace tesselka
