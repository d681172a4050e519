// SPDX-License-Identifier: MIT
// The record of games as the games of every folder share it: a summary (statistics.h) and a
// journal beside it (journal.h). Each game appends its events to the journal, one write of a
// whole line each, which the kernel keeps whole between processes on a local file system, so
// games running side by side never erase each other's lines. A reader folds the journal into
// the summary. Now and then a game folds the journal into the summary on disk and starts a
// new journal (a compaction); it does so only when it gets the record's lock at once, and
// leaves it to a later game otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persist/record/statistics.h"

namespace tesselka {

class RecordFile {
 public:
  // Past this many bytes the journal is folded into the summary at the next chance, so that
  // reading the record stays quick: some hundreds of drops.
  static constexpr int64_t kJournalBound = int64_t{64} * 1024;
  // How long an append waits for a compaction that has the journal (a few milliseconds)
  // before it goes ahead.
  static constexpr int kAppendWaitMs = 300;

  explicit RecordFile(std::string path);
  ~RecordFile();

  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& Path() const { return path_; }
  std::string JournalPath() const { return path_ + ".journal"; }
  std::string LockPath() const { return path_ + ".lock"; }
  // The journal a compaction took aside while it folds it in: left only by a crash.
  std::string AsidePath() const { return path_ + ".journal.aside"; }

  // Reads the record at start: the summary with the journal folded in. A damaged summary is
  // moved aside (see LoadStatistics). When no other game is compacting, temporaries that a
  // compaction cut short by a crash left behind are removed. Never fails.
  StatisticsLoad Load(Statistics& out);

  // Appends event lines (journal.h's FormatEvent), each in one write, and syncs them; the
  // folder and the journal are made when missing. Not for two threads at once. False with the
  // system's error number in *error when they could not be written.
  bool Append(const std::vector<std::string>& lines, int* error = nullptr);

  // Whether the journal had passed kJournalBound at the last append.
  bool PastBound() const { return journalSize_ > kJournalBound; }

  enum class Compaction {
    Done,
    Busy,    // another game has the lock or the journal: left for later
    Failed,  // the summary could not be written; *error says why
  };
  // Folds the journal into the summary and starts a new journal, only if the lock is free:
  // under the journal's hold it takes the journal aside and puts a new one in its place, then
  // folds the one aside into the summary and removes it.
  Compaction Compact(int* error = nullptr);

 private:
  const std::string path_;
  int64_t journalSize_ = 0;
  int journal_ = -1;  // the journal, kept open between appends
};

// The record as it is on disk, summary and journal, changing nothing there (--statistics).
// Missing when neither file is there; KeptAside here means only that the summary is damaged.
StatisticsLoad ReadRecord(const std::string& path, Statistics& out);

}  // namespace tesselka
