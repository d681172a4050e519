// SPDX-License-Identifier: MIT
#include "persist/files/damaged_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "persist/files/file_io.h"

namespace tesselka {

namespace {

// Names tried before giving up: more than anyone plants by hand, few enough to be quick.
constexpr int kDamagedNames = 100;
// A free name may be taken between the look and the making; it is then looked at again.
constexpr int kTriesPerName = 3;

enum class NameUse { Free, OurCopy, Taken, Unknown };

// An older copy of ours is a plain file the process owns with no other name: anything else
// (a link, a folder, a node, a file with a hard link elsewhere) may be someone else's.
NameUse UseOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? NameUse::Free : NameUse::Unknown;
  if (S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid()) return NameUse::OurCopy;
  return NameUse::Taken;
}

std::string NameNumber(const std::string& base, int n) {
  return n == 1 ? base : base + "-" + std::to_string(n);
}

// Puts the copy under the first name that is free or an older copy of ours; `free` makes it
// under a free name and fails with EEXIST when someone took the name first, `over` replaces
// an older copy.
template <typename Free, typename Over>
bool PlaceCopy(const std::string& base, std::string* keptAt, Free free, Over over) {
  for (int n = 1; n <= kDamagedNames; ++n) {
    const std::string name = NameNumber(base, n);
    for (int tries = 0; tries < kTriesPerName; ++tries) {
      const NameUse use = UseOf(name);
      if (use == NameUse::Taken || use == NameUse::Unknown) break;
      int error = 0;
      const bool made = use == NameUse::Free ? free(name, error) : over(name, error);
      if (made) {
        if (keptAt != nullptr) *keptAt = name;
        return true;
      }
      if (error != EEXIST) return false;
    }
  }
  return false;
}

bool RenameNoReplace(const std::string& from, const std::string& to, int& error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  error = errno;
  if (error != EINVAL && error != ENOSYS) return false;
  // A file system without the flag: a second name, then the first one dropped.
  if (::link(from.c_str(), to.c_str()) != 0) {
    error = errno;
    return false;
  }
  ::unlink(from.c_str());
  return true;
}

// Whether an unreadable entry is worth moving aside: a missing file, an empty one and a
// folder hold nothing of a game, and a link to a file not made yet is one the next save fills.
bool WorthKeeping(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if (S_ISREG(st.st_mode)) return st.st_size > 0;
  if (!S_ISLNK(st.st_mode)) return true;  // a FIFO, a node, a socket
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return errno != ENOENT;
  return !S_ISDIR(target.st_mode) && !(S_ISREG(target.st_mode) && target.st_size == 0);
}

}  // namespace

std::string DamagedCopyPath(const std::string& statePath) {
  return statePath + ".damaged";
}

bool MoveAside(const std::string& path, const std::string& base, std::string* keptAt) {
  return PlaceCopy(
      base, keptAt,
      [&path](const std::string& name, int& error) { return RenameNoReplace(path, name, error); },
      [&path](const std::string& name, int& error) {
        if (std::rename(path.c_str(), name.c_str()) == 0) return true;
        error = errno;
        return false;
      });
}

bool KeepDamagedCopy(const std::string& statePath, const std::string* text, std::string* keptAt) {
  const std::string base = DamagedCopyPath(statePath);
  if (text == nullptr) {
    // Unreadable to us, so not copyable: moved aside whole, and the next save makes a new file.
    return !WorthKeeping(statePath) || MoveAside(statePath, base, keptAt);
  }
  if (text->empty()) return true;
  return PlaceCopy(
      base, keptAt,
      [text](const std::string& name, int& error) { return CreateNewFile(name, *text, &error); },
      [text](const std::string& name, int& error) { return ReplaceEntry(name, *text, &error); });
}

}  // namespace tesselka
