// SPDX-License-Identifier: MIT
#include "persist/lock/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "persist/files/file_io.h"

namespace tesselka {

namespace {

// A lock the game writes is under a hundred bytes; anything much longer is not one.
constexpr size_t kMaxLockBytes = 4096;
constexpr size_t kMaxHostBytes = 255;
constexpr char kAppName[] = "tesselka";
// Each round either takes the lock or finds that someone else changed it meanwhile; a few
// rounds settle any race between starts, and more would only mean someone keeps churning it.
constexpr int kRounds = 8;

// Reads at most `limit` bytes without ever waiting on a FIFO or a device.
std::string ReadBounded(int fd, size_t limit) {
  std::string text;
  char buffer[512];
  while (text.size() < limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

std::string FirstLineOf(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text = ReadBounded(fd, 128);
  ::close(fd);
  text.resize(std::min(text.size(), text.find('\n')));
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

bool Printable(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

bool Alive(long long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Host names alone can repeat ("localhost") and change; a machine id, where both locks have
// one, tells two machines of the same name apart.
bool SameMachine(const LockHolder& a, const LockHolder& b) {
  if (a.Host != b.Host) return false;
  return a.MachineId.empty() || b.MachineId.empty() || a.MachineId == b.MachineId;
}

// After a reboot every process of the lock's boot is gone, whatever runs under its pid now.
bool SameBoot(const LockHolder& a, const LockHolder& b) {
  return a.BootId.empty() || b.BootId.empty() || a.BootId == b.BootId;
}

bool StillNames(const std::string& path, ino_t ino, dev_t dev) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && st.st_ino == ino && st.st_dev == dev;
}

// A new file beside the lock holding this process's lock text, flocked, under a name no
// one can guess and never through anything planted there. -1 with errno on failure.
int NewLockFile(const std::string& lockPath, std::string& name) {
  std::random_device random;
  for (int tries = 0; tries < 16; ++tries) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".new-%08x%08x", random(), random());
    name = lockPath + suffix;
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    if (!WriteAll(fd, LockText(ThisProcess()))) {
      const int error = errno;
      ::close(fd);
      ::unlink(name.c_str());
      errno = error;
      return -1;
    }
    // Nobody else knows this file yet, so this only fails where flock is not supported.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string LockPathFor(const std::string& statePath) {
  return statePath + ".lock";
}

// The lines an earlier version's lock has too: pid, application, host, machine id, boot id.
std::string LockText(const LockHolder& holder) {
  return std::to_string(holder.Pid) + "\n" + kAppName + "\n" + holder.Host + "\n" +
         holder.MachineId + "\n" + holder.BootId + "\n";
}

bool ParseLockText(const std::string& text, LockHolder& holder) {
  const std::vector<std::string> lines = Lines(text);
  if (lines.size() < 3) return false;
  const std::string& pid = lines[0];
  if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != std::string::npos)
    return false;
  holder = LockHolder{};
  holder.Pid = std::stoll(pid);
  holder.Host = lines[2];
  if (holder.Pid <= 0 || holder.Host.empty() || holder.Host.size() > kMaxHostBytes ||
      !Printable(holder.Host))
    return false;
  if (lines.size() > 3) holder.MachineId = lines[3];
  if (lines.size() > 4) holder.BootId = lines[4];
  return true;
}

LockHolder ThisProcess() {
  static const std::string machine = [] {
    std::string id = FirstLineOf("/var/lib/dbus/machine-id");
    return id.empty() ? FirstLineOf("/etc/machine-id") : id;
  }();
  static const std::string boot = FirstLineOf("/proc/sys/kernel/random/boot_id");
  char host[kMaxHostBytes + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return LockHolder{::getpid(), host[0] ? host : "localhost", machine, boot};
}

FolderLock::FolderLock(const std::string& statePath) : path_(LockPathFor(statePath)) {}

FolderLock::~FolderLock() {
  Release();
}

FolderLock::Outcome FolderLock::Take() {
  return Attempt(false);
}

FolderLock::Outcome FolderLock::TakeOver() {
  return Attempt(true);
}

FolderLock::Outcome FolderLock::Unavailable(int error) {
  error_ = error;
  return Outcome::kUnavailable;
}

// Each round: make the lock afresh, or judge the one that is there and replace it when it is
// stale. A round that finds the lock changed under it starts over.
FolderLock::Outcome FolderLock::Attempt(bool overOtherHost) {
  if (Held()) return Outcome::kTaken;
  for (int round = 0; round < kRounds; ++round) {
    const Outcome made = CreateFresh();
    if (made != Outcome::kHeldByLiveGame) return made;

    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      return Unavailable(errno);
    }
    if (!S_ISREG(st.st_mode)) {
      // A folder, FIFO, socket, device or link is nothing a game wrote: only its name goes.
      if (!StillNames(path_, st.st_ino, st.st_dev)) continue;
      const int removed = S_ISDIR(st.st_mode) ? ::rmdir(path_.c_str()) : ::unlink(path_.c_str());
      if (removed != 0 && errno != ENOENT) return Unavailable(errno);
      continue;
    }
    const int old = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (old < 0) {
      if (errno == ENOENT || errno == ELOOP) continue;
      return Unavailable(errno);
    }
    struct stat opened {};
    if (::fstat(old, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
      ::close(old);
      continue;
    }
    LockHolder holder;
    const bool named = ParseLockText(ReadBounded(old, kMaxLockBytes), holder);
    // A holder keeps its flock for the whole run: held means alive, whatever the text says.
    if (::flock(old, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(old);
      return Outcome::kHeldByLiveGame;
    }
    // Free (or no flock on this file system): the text decides.
    const LockHolder me = ThisProcess();
    if (named && !SameMachine(holder, me)) {
      if (!overOtherHost) {
        ::close(old);
        host_ = holder.Host;
        return Outcome::kOtherHost;
      }
    } else if (named && Alive(holder.Pid) && SameBoot(holder, me)) {
      ::close(old);
      return Outcome::kHeldByLiveGame;
    }
    const Outcome replaced = Replace(st.st_ino, st.st_dev);
    ::close(old);
    if (replaced != Outcome::kHeldByLiveGame) return replaced;
  }
  // Someone keeps changing the lock as fast as it is read: a game is starting there.
  return Outcome::kHeldByLiveGame;
}

// kTaken, kUnavailable, or kHeldByLiveGame when a lock is already there.
FolderLock::Outcome FolderLock::CreateFresh() {
  std::string name;
  const int fd = NewLockFile(path_, name);
  if (fd < 0) return Unavailable(errno);
  // link() makes the lock appear whole, its text already in it, or not at all.
  int linked = ::link(name.c_str(), path_.c_str());
  int error = linked == 0 ? 0 : errno;
  if (linked != 0 && error != EEXIST && error != ENOSPC && error != EDQUOT && error != EROFS &&
      error != EACCES) {
    // No hard links here (FAT, some network folders): a name that may not exist yet.
    linked = ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE);
    error = linked == 0 ? 0 : errno;
  }
  ::unlink(name.c_str());
  if (linked != 0) {
    ::close(fd);
    if (error == EEXIST) return Outcome::kHeldByLiveGame;
    return Unavailable(error);
  }
  return Hold(fd);
}

// Keeps fd, the lock file this game wrote and holds its flock on, and which file it is, so
// that releasing removes only that one.
FolderLock::Outcome FolderLock::Hold(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  fd_ = fd;
  ino_ = st.st_ino;
  dev_ = st.st_dev;
  return Outcome::kTaken;
}

// The old lock is judged stale, and the caller keeps its flock on it until this returns, so
// that of two starts judging the same stale lock only one replaces it; kHeldByLiveGame when the
// lock changed before it could be replaced.
FolderLock::Outcome FolderLock::Replace(ino_t oldIno, dev_t oldDev) {
  std::string name;
  const int fd = NewLockFile(path_, name);
  if (fd < 0) return Unavailable(errno);
  if (!StillNames(path_, oldIno, oldDev) || ::rename(name.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    const bool changed = !StillNames(path_, oldIno, oldDev);
    ::close(fd);
    ::unlink(name.c_str());
    return changed ? Outcome::kHeldByLiveGame : Unavailable(error);
  }
  return Hold(fd);
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // Another start may have taken a lock over that it judged stale: that one is not ours.
  if (StillNames(path_, ino_, dev_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace tesselka
