// SPDX-License-Identifier: MIT
#include "session/game_folder.h"

#include <cerrno>

#include "persist/files/file_io.h"

namespace tesselka {

// Turns the result of taking the lock into start (true) or leave (false), with the player's part
// going through `ask`. Only a live game or a refused takeover gives false; a lock that cannot be
// made still ends in true.
bool TakeFolder(FolderLock& lock, LockQuestions& ask) {
  switch (lock.Take()) {
    case FolderLock::Outcome::kTaken:
      return true;
    case FolderLock::Outcome::kHeldByLiveGame:
      ask.AlreadyRunning();
      return false;
    case FolderLock::Outcome::kOtherHost:
      if (!ask.StartOverOtherHost(lock.Host())) return false;
      switch (lock.TakeOver()) {
        case FolderLock::Outcome::kTaken:
        // The player has already agreed to start over the other host, so finding its lock still
        // there asks nothing more.
        case FolderLock::Outcome::kOtherHost:
          return true;
        case FolderLock::Outcome::kHeldByLiveGame:
          ask.AlreadyRunning();
          return false;
        case FolderLock::Outcome::kUnavailable:
          break;
      }
      break;
    case FolderLock::Outcome::kUnavailable:
      break;
  }
  if (LockFailureMatters(lock.Error())) ask.Unavailable(lock.Error());
  return true;
}

bool LockFailureMatters(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
      return false;
    default:
      return true;
  }
}

bool WriteStateText(const std::string& statePath, const std::string& text) {
  return ReplaceFile(statePath, text);
}

}  // namespace tesselka
