// SPDX-License-Identifier: MIT
#include "persist/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace tesselka {

namespace {

// Reads a file into a string, and replaces one by filling a temporary file and renaming it into
// place. ReplaceFile resolves links with LinkTarget first, so the temporary lies in the real
// file's folder, where a rename stays on one file system. RemoveStaleTemporaries finds leftovers
// by the same mark that ReplaceFile puts in their names.
constexpr std::streamsize kMaxFileBytes = 1 << 20;
constexpr int kMaxLinks = 40;  // as the kernel's own limit on links followed
constexpr char kTempMark[] = ".tmp-";

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // A write may take fewer bytes than asked, so each round goes on from done.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A return of 0 sets no errno, yet the caller reads errno after false, so one is set here.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" gives "/", since cutting at the slash would leave an empty name; "/x/y" gives "/x".
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Fail(int* error, int code) {
  if (error != nullptr) *error = code;
  return false;
}

// The rename reaches the disk only once the folder itself is flushed.
void SyncFolder(const std::string& path) {
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  char buffer[4096];
  // The last, short block makes read fail but still has a count: 5000 bytes come as 4096, then 904
  // through gcount.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    out.append(buffer, static_cast<size_t>(in.gcount()));
    if (static_cast<std::streamsize>(out.size()) > kMaxFileBytes) return false;
  }
  return !in.bad();
}

std::string LinkTarget(const std::string& path) {
  std::string at = path;
  // The bound ends a ring of links; the link reached by then is returned.
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return at;
    std::string next(buf, static_cast<size_t>(n));
    // A relative target counts from the link's own folder: "/a/b" pointing to "c" becomes "/a/c".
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
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Fail(error, EISDIR);
  // access() alone would let root replace a file the player made read-only.
  if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return Fail(error, EACCES);

  static std::atomic<unsigned> serial{0};
  // The process number keeps two processes apart, the serial two saves within one.
  const std::string temp =
      target + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
  // A new file is made as any file of the user's: the kernel applies the umask to 0666.
  const int fd =
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
  if (fd < 0) return Fail(error, errno);
  // fchmod sets the old mode exactly, as the umask does not apply to it, and before any text is
  // written.
  bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
  // Flushed before the rename, so that the name does not come to stand for text not yet on disk.
  ok = ok && WriteAll(fd, text) && ::fsync(fd) == 0;
  // Saved at once, because the close and remove below may change errno.
  int code = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    std::remove(temp.c_str());
    return Fail(error, code);
  }
  SyncFolder(target);
  return true;
}

void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string prefix = p.filename().string() + kTempMark;
  std::error_code ec;
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec)) fs::remove(it->path(), ec);
  }
}

}  // namespace tesselka
