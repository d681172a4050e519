// SPDX-License-Identifier: MIT
#include "persist/record/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "persist/files/damaged_copy.h"
#include "persist/files/file_io.h"
#include "persist/files/file_lock.h"
#include "persist/record/journal.h"

namespace tesselka {

namespace {

// A journal that grew past this without a compaction is read up to here; its last lines wait.
constexpr size_t kJournalReadLimit = size_t{8} << 20;

bool Fail(int* error, int code) {
  if (error) *error = code;
  return false;
}

uint64_t NewGeneration() {
  uint64_t bits = 0;
  while (bits == 0)
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
      bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                   ::getpid());
  return bits;
}

void MakeFolder(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
}

bool SameFile(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Reads an open file whole, up to the limit.
std::string ReadOpen(int fd, size_t limit) {
  std::string text;
  char buf[1 << 16];
  while (text.size() < limit) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  if (text.size() > limit) text.resize(limit);
  return text;
}

// A new journal of the given generation under a temporary name beside the journal; its name
// in temp. Temporaries are named as ReplaceFile names them, so a start removes them alike.
bool WriteNewJournal(const std::string& journal, uint64_t generation, std::string& temp, int* error,
                     bool sync = true) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(NewGeneration()));
  temp = journal + ".tmp-" + digits;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(error, errno);
  const bool ok = WriteAll(fd, JournalHeader(generation)) && (!sync || ::fsync(fd) == 0);
  const int code = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, code);
  }
  return true;
}

// Puts a journal in place when there is none; another game's that came first is kept.
bool CreateJournal(const std::string& journal, int* error) {
  std::string temp;
  if (!WriteNewJournal(journal, NewGeneration(), temp, error)) return false;
  const bool linked = ::link(temp.c_str(), journal.c_str()) == 0 || errno == EEXIST;
  const int code = errno;
  ::unlink(temp.c_str());
  return linked || Fail(error, code);
}

// The journal open for appending (kept open in `cached` between appends) with a shared hold
// on it, so that no compaction takes it away between the check and the write; -1 with *error
// set when it cannot be.
int HoldJournal(const std::string& journal, int& cached, int* error) {
  // A compaction holds the journal for a few milliseconds; one that does not let go (a
  // stopped process, someone else's flock) is not waited for.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(RecordFile::kAppendWaitMs);
  for (int created = 0, tries = 0;; ++tries) {
    if (cached < 0) {
      const int fd =
          ::open(journal.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        if (errno != ENOENT || created++ > 3) return Fail(error, errno), -1;
        int code = 0;
        // Its temporary may go to a start that clears stale ones meanwhile: made again.
        if (!CreateJournal(journal, &code) && code != ENOENT) return Fail(error, code), -1;
        continue;
      }
      struct stat st {};
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(error, EINVAL), -1;
      }
      cached = fd;
    }
    bool late = false;
    while (::flock(cached, LOCK_SH | LOCK_NB) != 0 && !late) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      late = std::chrono::steady_clock::now() >= deadline;
    }
    // Late, the hold is someone else's (a stopped game, another program's flock) and the
    // journal is still in place: written anyway.
    if (SameFile(cached, journal)) return cached;
    // Replaced by a compaction since: the new journal takes the lines.
    ::close(cached);
    cached = -1;
    if (late && tries > 8) return Fail(error, EAGAIN), -1;
  }
}

// The summary as on disk; a damaged one is moved aside when `keepAside`, else left alone.
StatisticsLoad ReadSummary(const std::string& path, Statistics& out, bool keepAside) {
  if (keepAside) return LoadStatistics(path, out);
  out = Statistics{};
  std::string text;
  int error = 0;
  if (!ReadRegularFile(path, kReadLimit, text, &error))
    return error == ENOENT ? StatisticsLoad::Missing : StatisticsLoad::KeptAside;
  return ParseStatistics(text, out) ? StatisticsLoad::Read : StatisticsLoad::KeptAside;
}

void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void FoldJournalAt(const std::string& journal, Statistics& s) {
  const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) FoldJournal(s, ReadOpen(fd, kJournalReadLimit));
  ::close(fd);
}

}  // namespace

RecordFile::RecordFile(std::string path) : path_(std::move(path)) {}

RecordFile::~RecordFile() {
  if (journal_ >= 0) ::close(journal_);
}

StatisticsLoad RecordFile::Load(Statistics& out) {
  {
    // Only a compaction makes temporaries of the summary, and it holds the lock meanwhile.
    const FileLock lock(LockPath(), 0);
    if (lock.Held()) {
      RemoveStaleTemporaries(path_);
      RemoveStaleTemporaries(JournalPath());
    }
  }
  const StatisticsLoad load = LoadStatistics(path_, out);
  FoldJournalAt(AsidePath(), out);
  FoldJournalAt(JournalPath(), out);
  return load;
}

bool RecordFile::Append(const std::vector<std::string>& lines, int* error) {
  if (lines.empty()) return true;
  MakeFolder(path_);
  const int fd = HoldJournal(JournalPath(), journal_, error);
  if (fd < 0) return false;
  bool ok = true;
  int code = 0;
  // A line a crash cut short gets its end first, so that the next line is read as itself.
  struct stat at {};
  char last = '\n';
  if (::fstat(fd, &at) == 0 && at.st_size > 0 && ::pread(fd, &last, 1, at.st_size - 1) != 1)
    last = '\n';
  std::vector<std::string> own;
  const std::vector<std::string>* out = &lines;
  if (last != '\n') {
    own = lines;
    own.front().insert(0, 1, '\n');
    out = &own;
  }
  for (const std::string& line : *out) {
    // One write a line: with O_APPEND it lands whole at the end, whoever else appends.
    ssize_t n;
    do n = ::write(fd, line.data(), line.size());
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(line.size())) {
      ok = false;
      code = n < 0 ? errno : ENOSPC;
      break;
    }
  }
  if (ok && ::fdatasync(fd) != 0) {
    ok = false;
    code = errno;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0) journalSize_ = st.st_size;
  ::flock(fd, LOCK_UN);
  if (!ok) {
    ::close(fd);  // opened again next time: the failure may have been the file's
    journal_ = -1;
  }
  return ok || Fail(error, code);
}

RecordFile::Compaction RecordFile::Compact(int* error) {
  const FileLock lock(LockPath(), 0);
  if (!lock.Held()) return Compaction::Busy;
  MakeFolder(path_);
  const std::string journal = JournalPath(), aside = AsidePath();
  Statistics s;
  ReadSummary(path_, s, true);
  auto fold = [&s](const std::string& text) {
    const JournalFold f = FoldJournal(s, text);
    // The summary says how much of that journal it holds, so that the journal left behind
    // by a crash before its removal counts no line twice.
    if (f.Generation != 0)
      s.Journal = JournalMark{f.Generation, f.End};
    else
      s.Journal.reset();
  };
  // A journal an earlier compaction took aside, left by a crash: folded in first.
  std::string text;
  int readError = 0;
  if (ReadRegularFile(aside, kJournalReadLimit, text, &readError)) {
    fold(text);
    if (!ReplaceFile(path_, FormatStatistics(s), error)) return Compaction::Failed;
    ::unlink(aside.c_str());
  } else if (readError != ENOENT) {
    ::unlink(aside.c_str());  // no journal of ours
  }
  const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // No journal: appenders make one when they need it. The summary is written all the same,
    // for a record whose damaged summary was moved aside.
    if (errno != ENOENT) return Fail(error, errno), Compaction::Failed;
    return ReplaceFile(path_, FormatStatistics(s), error) ? Compaction::Done : Compaction::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(error, EINVAL), Compaction::Failed;
  }
  // Appenders hold the journal shared for the moment of their write; one in the middle of
  // it leaves the compaction to later.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, journal)) {
    ::close(fd);
    return Compaction::Busy;
  }
  text = ReadOpen(fd, kJournalReadLimit);
  // Under the hold, the journal goes aside and a new one takes its place: appends wait for
  // no more than a link and a rename, never for the summary's sync. A crash from here on
  // leaves the journal aside, which readers fold in and the next compaction finishes.
  std::string temp;
  bool ok = WriteNewJournal(journal, NewGeneration(), temp, error, false);
  if (ok && ::link(journal.c_str(), aside.c_str()) != 0) {
    ok = Fail(error, errno);
    ::unlink(temp.c_str());
  } else if (ok && std::rename(temp.c_str(), journal.c_str()) != 0) {
    ok = Fail(error, errno);
    ::unlink(temp.c_str());
    ::unlink(aside.c_str());
  }
  ::close(fd);
  if (!ok) return Compaction::Failed;
  SyncFolderOf(journal);
  fold(text);
  if (!ReplaceFile(path_, FormatStatistics(s), error)) return Compaction::Failed;
  // A line an appender that waited in vain for the hold added after the read stays aside for
  // the next compaction.
  struct stat after {};
  if (::lstat(aside.c_str(), &after) == 0 && after.st_size <= static_cast<off_t>(text.size()))
    ::unlink(aside.c_str());
  journalSize_ = 0;
  return Compaction::Done;
}

StatisticsLoad ReadRecord(const std::string& path, Statistics& out) {
  const StatisticsLoad load = ReadSummary(path, out, false);
  if (load == StatisticsLoad::KeptAside) out = Statistics{};
  FoldJournalAt(path + ".journal.aside", out);
  FoldJournalAt(path + ".journal", out);
  return load;
}

}  // namespace tesselka
