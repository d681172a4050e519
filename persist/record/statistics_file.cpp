// SPDX-License-Identifier: MIT
#include "persist/record/statistics_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "persist/files/damaged_copy.h"
#include "persist/files/file_io.h"
#include "persist/files/file_lock.h"
#include "persist/record/statistics_merge.h"

namespace tesselka {

// Two snapshots share one mutex: sent_, the baseline this game's growth is measured from, and
// written_, the merged result that Written returns. Load sets both and belongs before the first
// Save, since against an empty sent_ the whole loaded record would count as growth and be added to
// the disk's counts again.
StatisticsFile::StatisticsFile(std::string path) : path_(std::move(path)) {}

StatisticsLoad StatisticsFile::Load(Statistics& out) {
  const StatisticsLoad load = LoadStatistics(path_, out);
  std::lock_guard guard(mutex_);
  sent_ = out;
  written_ = out;
  return load;
}

bool StatisticsFile::Save(const Statistics& now, int* error) {
  std::lock_guard guard(mutex_);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  // The lock file sits in this folder too, so this comes before taking the lock.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const FileLock lock(LockPath(), kLockWaitMs);
  std::string text;
  int readError = 0;
  Statistics disk;
  const bool read = ReadRegularFile(path_, kReadLimit, text, &readError);
  const bool parsed = read && ParseStatistics(text, disk);
  // Gone or damaged since: this game's whole record is what is left of it.
  if (!parsed && readError != ENOENT) MoveAside(path_, DamagedStatisticsPath(path_));
  Statistics merged = parsed ? MergeStatistics(disk, sent_, now) : now;
  if (!ReplaceFile(path_, FormatStatistics(merged), error)) return false;
  // Keeps now, not merged: with 10 sent, 12 now and 15 on disk the file gets 17, and a baseline of
  // 17 would hide this game's growth to 13.
  sent_ = now;
  written_ = std::move(merged);
  return true;
}

Statistics StatisticsFile::Written() const {
  std::lock_guard guard(mutex_);
  return written_;
}

}  // namespace tesselka
