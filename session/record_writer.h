// SPDX-License-Identifier: MIT
// The record of games as the session keeps it: follows play (StatisticsKeeper), on a clock
// that stops while the window is minimised, and appends each event to the record's journal on
// a thread of its own (RecordFile), without a toolkit. A puzzle merely started or taken up
// again rides along with the next write: a drop, a hint, a solve or the close. The close folds
// the journal into the summary when no other game has the record's lock, and waits for
// nothing else: an unwritable record is told on stderr then, and never holds up the exit.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "persist/files/background_writer.h"
#include "persist/record/history.h"
#include "persist/record/record_file.h"
#include "session/ports.h"
#include "session/statistics_keeper.h"

namespace tesselka {

class RecordWriter : public GameRecord {
 public:
  // Reads the record at path; an empty path keeps nothing between runs.
  explicit RecordWriter(std::string path);
  ~RecordWriter() override;

  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // GameRecord
  void Seen(const PuzzleSighting& puzzle) override;
  void Dropped() override;
  void Hinted() override;

  // The window was minimised or shown again: the play clock pauses and resumes.
  void Minimised(bool minimised);
  // The game closes, after the state file was written: the last lines, a compaction when the
  // lock is free, waited for. Failures from here on go to stderr alone.
  void Close();
  // Waits until what was handed to the writer is on the disk (closing, tests).
  void WaitForWriter();
  // The new bests the player has not seen, taken for showing: gone from the record.
  std::vector<BestNews> TakeNews();

  // The history of solves as this game knows it: the record read at its start and its own
  // solves since (history.h).
  std::vector<SolveEntry> SolvesOf(SettingKey setting) const {
    return tesselka::SolvesOf(keeper_.Record(), setting);
  }
  std::vector<SolveDay> SolveDays() const { return tesselka::SolveDays(keeper_.Record()); }

  const StatisticsKeeper& Keeper() const { return keeper_; }
  StatisticsKeeper& Keeper() { return keeper_; }
  StatisticsLoad Loaded() const { return loaded_; }
  const std::string& Path() const { return path_; }

  // Milliseconds of a monotonic clock (steady_clock from the writer's making); tests put a
  // clock of their own here.
  std::function<int64_t()> Now;
  // Called on the writer's thread after each write before the close: true when it was made,
  // else the system's error number. A failed write's lines are tried again with the next.
  std::function<void(bool ok, int error)> Written;

 private:
  void Queue();
  void Write(bool compact);
  bool Flush(bool compact, int* error);

  const std::string path_;
  RecordFile file_{path_};
  StatisticsKeeper keeper_;
  StatisticsLoad loaded_ = StatisticsLoad::Missing;
  bool sightingDue_ = false;  // the next puzzle seen is written at once, with a new summary
  std::atomic<bool> closed_{false};
  bool stderrTold_ = false;  // writer's thread only
  std::mutex mutex_;
  std::vector<std::string> pending_;          // lines not yet on disk, under mutex_
  bool compactDue_ = false;                   // under mutex_
  std::unique_ptr<BackgroundWriter> writer_;  // none without a path; last: its thread uses the rest
};

}  // namespace tesselka
