// SPDX-License-Identifier: MIT
// One game per folder: a lock file beside the state file, held for the whole run.
//
// The lock names its holder (process, host, boot) and the holder keeps an flock() on it, so a
// start can tell a game that is really running from what a crash, a power cut or another
// machine left behind. A lock that cannot be read (empty, garbage, a folder, a FIFO, a link)
// or that names a dead game on this machine is taken over; a lock naming another machine is
// the player's call. Nothing here syncs the lock to the disk: a crash leaves a stale lock,
// which the next start takes over.
#pragma once

#include <sys/types.h>
#include <string>

namespace tesselka {

// The lock file for a state file: beside it, its name with ".lock" after.
std::string LockPathFor(const std::string& statePath);

// Who a lock file names, as read from it.
struct LockHolder {
  long long Pid = 0;
  std::string Host, MachineId, BootId;
};

// The lock file's text for a holder, and its reading; false for text that names no holder.
std::string LockText(const LockHolder& holder);
bool ParseLockText(const std::string& text, LockHolder& holder);

// This process as a lock names it.
LockHolder ThisProcess();

class FolderLock {
 public:
  enum class Outcome {
    kTaken,           // the folder is this game's until Release()
    kHeldByLiveGame,  // a game on this machine holds it
    kOtherHost,       // a game on Host() may hold it: ask, then TakeOver() or leave
    kUnavailable,     // no lock can be made here; Error() says why
  };

  explicit FolderLock(const std::string& statePath);
  ~FolderLock();  // releases
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Outcome Take();
  // Takes the lock whoever it names, unless a live holder keeps its flock on it.
  Outcome TakeOver();
  // Removes the lock file if it is still this game's. Safe to call more than once, and from
  // an exit hook: it touches nothing but the file system.
  void Release();

  bool Held() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // After kOtherHost: the host the lock names.
  const std::string& Host() const { return host_; }
  // After kUnavailable: the system's error number.
  int Error() const { return error_; }

 private:
  Outcome Attempt(bool overOtherHost);
  Outcome CreateFresh();
  Outcome Replace(ino_t oldIno, dev_t oldDev);
  Outcome Hold(int fd);
  Outcome Unavailable(int error);

  std::string path_;
  std::string host_;
  int error_ = 0;
  int fd_ = -1;  // open on our lock file, with its flock, while held
  ino_t ino_ = 0;
  dev_t dev_ = 0;
};

}  // namespace tesselka
