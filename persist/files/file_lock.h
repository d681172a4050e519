// SPDX-License-Identifier: MIT
// An advisory lock on a file of its own beside what it guards, held for one scope, for files
// that more than one game writes (the record of games is shared by every folder's game).
#pragma once

#include <string>

namespace tesselka {

class FileLock {
 public:
  // Takes the lock at path, making the file when needed, and waits for it at most waitMs.
  // A lock file that is a link or no regular file is not used, and neither is one held
  // longer than the wait: a game that hangs with the lock must not hang every other one.
  FileLock(const std::string& path, int waitMs);
  ~FileLock();

  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tesselka
