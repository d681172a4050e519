// SPDX-License-Identifier: MIT
#include "session/record_writer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tesselka {

namespace {

// Lines kept for a record that cannot be written, to be tried again: days of play.
constexpr size_t kMostPending = 100'000;

}  // namespace

RecordWriter::RecordWriter(std::string path) : path_(std::move(path)) {
  const auto start = std::chrono::steady_clock::now();
  Now = [start] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  };
  Statistics record;
  if (!path_.empty()) {
    loaded_ = file_.Load(record);
    writer_ = std::make_unique<BackgroundWriter>([this](bool ok, int error) {
      if (!closed_) {
        if (Written) Written(ok, error);
      } else if (!ok && !stderrTold_) {
        stderrTold_ = true;
        std::fprintf(stderr, "tesselka: the record of games could not be saved in %s: %s\n",
                     path_.c_str(), std::strerror(error));
      }
    });
  }
  keeper_ = StatisticsKeeper(std::move(record));
  keeper_.KeepEvents(writer_ != nullptr);
  // A damaged summary was moved aside; a new one is written with the first puzzle seen, so
  // that the folder never holds only the damaged one.
  sightingDue_ = loaded_ == StatisticsLoad::KeptAside;
}

RecordWriter::~RecordWriter() {
  writer_.reset();  // writes what is waiting
}

void RecordWriter::Queue() {
  std::vector<RecordEvent> events = keeper_.TakeEvents();
  if (events.empty()) return;
  const std::lock_guard guard(mutex_);
  for (const RecordEvent& e : events) pending_.push_back(FormatEvent(e));
  if (pending_.size() > kMostPending)
    pending_.erase(pending_.begin(), pending_.end() - static_cast<std::ptrdiff_t>(kMostPending));
}

bool RecordWriter::Flush(bool compact, int* error) {
  std::vector<std::string> lines;
  {
    const std::lock_guard guard(mutex_);
    lines.swap(pending_);
    compact = compact || compactDue_;
    compactDue_ = false;
  }
  if (!file_.Append(lines, error)) {
    const std::lock_guard guard(mutex_);
    // Kept for the next write, before what came meanwhile.
    pending_.insert(pending_.begin(), lines.begin(), lines.end());
    compactDue_ = compactDue_ || compact;
    return false;
  }
  if (compact || file_.PastBound()) return file_.Compact(error) != RecordFile::Compaction::Failed;
  return true;
}

void RecordWriter::Write(bool compact) {
  Queue();
  if (!writer_) return;
  if (compact) {
    const std::lock_guard guard(mutex_);
    compactDue_ = true;
  }
  // Each job writes all the lines waiting, so a later one may stand in for a waiting one.
  writer_->SubmitJob([this](int* error) { return Flush(false, error); });
}

void RecordWriter::Seen(const PuzzleSighting& puzzle) {
  bool solved = false;
  if (keeper_.Observe(puzzle, Now(), &solved)) {
    // A solve is written at once, like the drop that made it: a game killed just after keeps
    // its best.
    if (solved || sightingDue_) Write(sightingDue_);
    sightingDue_ = false;
  }
}

void RecordWriter::Dropped() {
  keeper_.Record(Now());  // the drop's line carries the play time up to it
  keeper_.Dropped();
  // Kept as the player plays: a game killed in the middle of a puzzle loses no drops or time,
  // so the next best is not made too good.
  Write(false);
}

void RecordWriter::Hinted() {
  if (keeper_.Hinted()) Write(false);
}

void RecordWriter::Minimised(bool minimised) {
  keeper_.SetMinimised(minimised, Now());
}

std::vector<BestNews> RecordWriter::TakeNews() {
  std::vector<BestNews> news = keeper_.TakeNews();
  Queue();  // rides along with the next write
  return news;
}

void RecordWriter::Close() {
  keeper_.Closing(Now());
  closed_ = true;
  Write(true);
  WaitForWriter();
}

void RecordWriter::WaitForWriter() {
  if (writer_) writer_->Wait();
}

}  // namespace tesselka
