// SPDX-License-Identifier: MIT
#include "persist/files/file_io.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

namespace tesselka {

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on links followed
constexpr char kTempMark[] = ".tmp-";
constexpr size_t kTempDigits = 16;  // hexadecimal digits of 64 random bits
// A name taken by chance is tried again; one taken this often is taken on purpose.
constexpr int kTempTries = 16;

bool Fail(int* error, int code) {
  if (error != nullptr) *error = code;
  return false;
}

// Why a file of this kind is not read or written: a folder says so, anything else that is not
// a regular file is simply not something a game file can be.
int NotRegularError(mode_t mode) {
  return S_ISDIR(mode) ? EISDIR : EINVAL;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename reaches the disk only once the folder itself is flushed.
void SyncFolder(const std::string& path) {
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

uint64_t RandomBits() {
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits)) return bits;
  std::random_device device;  // the kernel's pool by another road
  return (uint64_t{device()} << 32) ^ device();
}

std::string TemporaryName(const std::string& at) {
  char digits[kTempDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(RandomBits()));
  return at + kTempMark + digits;
}

// A new file opened for writing under a temporary name beside `at`, never through a link;
// -1 with errno set when none could be made.
int OpenTemporary(const std::string& at, mode_t mode, std::string& temp) {
  for (int i = 0; i < kTempTries; ++i) {
    temp = TemporaryName(at);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Fills an open new file and closes it; the file's own error on failure.
bool FillAndClose(int fd, const std::string& text, std::optional<mode_t> keep, int& code) {
  bool ok = !keep || ::fchmod(fd, *keep) == 0;
  ok = ok && WriteAll(fd, text) && ::fsync(fd) == 0;
  code = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  return ok;
}

// Writes text under a temporary name beside `at` and renames it onto `at`, whatever has that
// name now. `keep` is the mode to give the file; none: what the umask gives a new file.
bool WriteAndRename(const std::string& at, const std::string& text, std::optional<mode_t> keep,
                    int* error) {
  std::string temp;
  // A new file is made as any file of the user's: the kernel applies the umask to 0666.
  const int fd = OpenTemporary(at, keep ? 0600 : 0666, temp);
  if (fd < 0) return Fail(error, errno);
  int code = 0;
  bool ok = FillAndClose(fd, text, keep, code);
  if (ok && std::rename(temp.c_str(), at.c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, code);
  }
  SyncFolder(at);
  return true;
}

bool HexDigits(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return !s.empty();
}

bool Digits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// The part after ".tmp-" as this game names its temporaries: 16 random hexadecimal digits,
// or, as older versions of the game did, the process number and a serial.
bool OurTemporarySuffix(const std::string& s) {
  if (s.size() == kTempDigits && HexDigits(s)) return true;
  const size_t dash = s.find('-');
  return dash != std::string::npos && Digits(s.substr(0, dash)) && Digits(s.substr(dash + 1));
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t limit, std::string& text, int* error) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, errno);
  struct stat st {};
  int code = 0;
  if (::fstat(fd, &st) != 0) {
    code = errno;
  } else if (!S_ISREG(st.st_mode)) {
    code = NotRegularError(st.st_mode);
  } else if (static_cast<uintmax_t>(st.st_size) > limit) {
    code = EFBIG;
  }
  std::string read;
  // One byte more than the limit tells a file that grew since fstat from one that fits.
  char buffer[8192];
  while (code == 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) code = errno;
    if (n <= 0) break;
    read.append(buffer, static_cast<size_t>(n));
    if (read.size() > limit) code = EFBIG;
  }
  ::close(fd);
  if (code != 0) return Fail(error, code);
  text = std::move(read);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  return ReadRegularFile(path, kReadLimit, out);
}

std::string LinkTarget(const std::string& path) {
  std::string at = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return at;
    std::string next(buf, static_cast<size_t>(n));
    if (next.front() != '/') {
      std::string folder = FolderOf(at);
      folder += '/';
      folder += next;
      next = std::move(folder);
    }
    at = std::move(next);
  }
  return at;
}

bool ReplaceFile(const std::string& path, const std::string& text, int* error) {
  const std::string target = LinkTarget(path);
  struct stat old {};
  // lstat: what LinkTarget leaves is no link, unless the chain is longer than any kept.
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Fail(error, errno);
  if (exists && S_ISLNK(old.st_mode)) return Fail(error, ELOOP);
  // Renaming over a device node or a FIFO would swap the node itself for a file.
  if (exists && !S_ISREG(old.st_mode)) return Fail(error, NotRegularError(old.st_mode));
  // access() alone would let root replace a file the player made read-only.
  if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return Fail(error, EACCES);
  return WriteAndRename(target, text,
                        exists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt, error);
}

namespace {

// Whether what has the name path (never followed) is a regular file of this user's; `exists`
// tells whether anything has it. False with *code set when the name is someone else's or no
// regular file.
bool OwnRegularFile(const std::string& path, struct stat& st, bool& exists, int& code) {
  exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists) {
    code = errno;
    return code == ENOENT;
  }
  if (S_ISLNK(st.st_mode)) {
    code = ELOOP;
  } else if (!S_ISREG(st.st_mode)) {
    code = NotRegularError(st.st_mode);
  } else if (st.st_uid != ::geteuid()) {
    code = EPERM;
  } else {
    return true;
  }
  return false;
}

}  // namespace

bool ReplaceOwnFile(const std::string& path, const std::string& text, int* error) {
  struct stat old {};
  bool exists = false;
  int code = 0;
  if (!OwnRegularFile(path, old, exists, code)) return Fail(error, code);
  // Should a link or anything else take the name meanwhile, the rename replaces that name
  // alone and still writes through nothing.
  return WriteAndRename(path, text,
                        exists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt, error);
}

bool RemoveOwnFile(const std::string& path) {
  struct stat st {};
  bool exists = false;
  int code = 0;
  if (!OwnRegularFile(path, st, exists, code)) return false;
  return !exists || ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool CreateNewFile(const std::string& path, const std::string& text, int* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(error, errno);
  int code = 0;
  if (FillAndClose(fd, text, std::nullopt, code)) {
    SyncFolder(path);
    return true;
  }
  ::unlink(path.c_str());  // ours, made just now: no half copy stays
  return Fail(error, code);
}

bool ReplaceEntry(const std::string& path, const std::string& text, int* error) {
  return WriteAndRename(path, text, std::nullopt, error);
}

void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string prefix = NameOf(path) + kTempMark;
  const std::string folder = FolderOf(path);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !OurTemporarySuffix(name.substr(prefix.size()))) continue;
    // lstat: a link under such a name was never made by a save. Unlinking removes the name
    // alone, so even a file swapped in meanwhile loses nothing but that name.
    struct stat st {};
    std::string at = folder;
    at += '/';
    at += name;
    if (::lstat(at.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(at.c_str());
  }
}

}  // namespace tesselka
