// SPDX-License-Identifier: MIT
#include "session/statistics_keeper.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "play/check_solution.h"

namespace tesselka {

uint64_t PuzzleKey(const PuzzleRecord& s) {
  // FNV-1a over both solution grids: cheap, and two different puzzles never meet in practice.
  // Saved records know their puzzles by it, so it never changes.
  bool any = false;
  // Only the colours decide whether there is a puzzle; a grid of zeros gives key 0, which Observe
  // passes over.
  for (const auto& row : s.SolColor)
    for (int16_t v : row) any = any || v != 0;
  if (!any) return 0;
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](int16_t v) {
    // Going through uint16_t makes the shifts well defined for negative cells, and taking the low
    // byte first gives the same key on any machine.
    const auto u = static_cast<uint16_t>(v);
    for (int b = 0; b < 2; ++b) {
      h ^= (u >> (8 * b)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  for (const Grid* g : {&s.SolColor, &s.SolLinks})
    for (const auto& row : *g)
      for (int16_t v : row) add(v);
  return h != 0 ? h : 1;  // 0 means no puzzle
}

PuzzleSighting SightingOf(const GameState& s) {
  return {PuzzleKey(s), s.Level, s.PieceCode, s.ResultState};
}

PuzzleSighting CheckedSightingOf(const GameState& s) {
  // The board is graded only when a result is claimed; a state without one stays unsolved here.
  PuzzleSighting out = SightingOf(s);
  // A result counts only when the board bears it out: a state file can say anything.
  if (out.ResultState != kNoResult) out.ResultState = static_cast<int16_t>(GradeBoard(s));
  return out;
}

StatisticsKeeper::StatisticsKeeper(Statistics record)
    : WallSeconds([] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
      }),
      record_(std::move(record)) {}

PuzzleEntry* StatisticsKeeper::Playing() {
  return record_.Recent.empty() ? nullptr : &record_.Recent.back();
}

void StatisticsKeeper::Emit(RecordEventKind kind, const PuzzleEntry& e) {
  // An emptied WallSeconds dates the event at second 0 instead of throwing.
  const int64_t when = WallSeconds ? WallSeconds() : 0;
  // The event takes its own copy of e before the record changes, because callers such as TakeUp
  // and Closing pass an entry that lives inside record_.
  RecordEvent ev{kind, e, LocalDate(when), when};
  ApplyEvent(record_, ev);
  if (keepEvents_) events_.push_back(std::move(ev));
}

void StatisticsKeeper::Bank(int64_t nowMs) {
  PuzzleEntry* e = Playing();
  if (!since_ || !e) return;
  // Moving since_ up to nowMs keeps a span from being added twice: with since_ at 1000, a call at
  // 4000 adds 3000 and the next at 4500 adds 500. A reading earlier than since_ adds nothing.
  e->ElapsedMs += std::max<int64_t>(0, nowMs - *since_);
  since_ = nowMs;
}

void StatisticsKeeper::RunClock(int64_t nowMs) {
  const PuzzleEntry* e = Playing();
  const bool run = e && e->Outcome == PuzzleOutcome::Open && !minimised_;
  // A clock already running keeps its start, so calling this after every change loses no time.
  if (run && !since_) {
    since_ = nowMs;
  } else if (!run && since_) {
    Bank(nowMs);
    since_.reset();
  }
}

void StatisticsKeeper::TakeUp(const PuzzleSighting& s, int64_t nowMs) {
  const uint64_t key = s.Key;
  // The time belongs to the puzzle being left, so it is banked before an event puts another entry
  // last in Recent.
  Bank(nowMs);
  since_.reset();
  const std::vector<PuzzleEntry>& recent = record_.Recent;
  const auto known = std::find_if(recent.begin(), recent.end(),
                                  [key](const PuzzleEntry& e) { return e.Key == key; });
  if (known != recent.end()) {
    Emit(RecordEventKind::Again, *known);  // in play again: last, with its time so far
    return;
  }
  PuzzleEntry e;
  e.Key = key;
  e.Level = s.Level;
  e.PieceCode = s.PieceCode;
  if (s.ResultState == kNoResult) {
    Emit(RecordEventKind::Start, e);
  } else {
    // Solved before the record knew of it: neither its start nor its play were seen.
    e.Outcome = PuzzleOutcome::FoundSolved;
    Emit(RecordEventKind::Found, e);
  }
}

bool StatisticsKeeper::Observe(const GameState& s, int64_t nowMs) {
  if (s.Loading) return false;  // a board half read from the state file is no puzzle yet
  return Observe(SightingOf(s), nowMs);
}

bool StatisticsKeeper::Observe(const PuzzleSighting& s, int64_t nowMs, bool* completed) {
  if (completed) *completed = false;
  const uint64_t key = s.Key;
  // A board without a puzzle leaves the entry in play and its clock as they were.
  if (key == 0) return false;
  bool changed = false;
  bool outcome = false;
  if (!Playing() || Playing()->Key != key) {
    TakeUp(s, nowMs);
    changed = true;
  }
  // Work goes on in a copy, and the new outcome reaches the record only through Emit.
  PuzzleEntry e = *Playing();
  if (s.ResultState != kNoResult && e.Outcome == PuzzleOutcome::Open) {
    Bank(nowMs);
    since_.reset();
    // The copy was made before Bank added the last span, so its time is fetched again; otherwise
    // the solve would be recorded too short.
    e.ElapsedMs = Playing()->ElapsedMs;
    e.Outcome =
        s.ResultState == kResultGenerated ? PuzzleOutcome::SolvedGenerated : PuzzleOutcome::Solved;
    Emit(RecordEventKind::Solve, e);
    changed = outcome = true;
  } else if (s.ResultState == kResultGenerated && e.Outcome == PuzzleOutcome::Solved) {
    // Solved once another way, now also as generated: that counts, the solve itself did.
    e.Outcome = PuzzleOutcome::SolvedGenerated;
    Emit(RecordEventKind::Generated, e);
    changed = outcome = true;
  }
  // Starts the clock for a puzzle just taken up and still open; after a solve the outcome is no
  // longer Open, so it stays stopped.
  RunClock(nowMs);
  if (completed) *completed = outcome;
  return changed;
}

void StatisticsKeeper::Dropped() {
  PuzzleEntry* e = Playing();
  // The upper limit keeps the increment below from overflowing.
  if (!e || e->Outcome != PuzzleOutcome::Open || e->Drops >= std::numeric_limits<int32_t>::max())
    return;
  PuzzleEntry after = *e;
  ++after.Drops;
  Emit(RecordEventKind::Drop, after);
}

bool StatisticsKeeper::Hinted() {
  PuzzleEntry* e = Playing();
  if (!e || e->Outcome != PuzzleOutcome::Open || e->Hinted) return false;
  PuzzleEntry after = *e;
  after.Hinted = true;
  Emit(RecordEventKind::Hint, after);
  return true;
}

void StatisticsKeeper::Closing(int64_t nowMs) {
  // Banking comes first so that the Time event carries the play up to nowMs.
  Bank(nowMs);
  const PuzzleEntry* e = Playing();
  if (e && e->Outcome == PuzzleOutcome::Open) Emit(RecordEventKind::Time, *e);
}

void StatisticsKeeper::SetMinimised(bool minimised, int64_t nowMs) {
  minimised_ = minimised;
  // Minimising banks the span so far and stops the clock; coming back starts a new span at nowMs,
  // provided the puzzle is still open.
  RunClock(nowMs);
}

std::optional<StatisticsKeeper::InPlay> StatisticsKeeper::Current(int64_t nowMs) const {
  if (record_.Recent.empty()) return std::nullopt;
  const PuzzleEntry& e = record_.Recent.back();
  // Being const, this adds the unbanked span to the answer only, so it can be asked often without
  // touching the record.
  const int64_t running = since_ ? std::max<int64_t>(0, nowMs - *since_) : 0;
  return InPlay{e.Level, e.PieceCode, e.ElapsedMs + running, e.Drops, e.Outcome, e.Hinted};
}

const Statistics& StatisticsKeeper::Record(int64_t nowMs) {
  Bank(nowMs);
  return record_;
}

std::vector<BestNews> StatisticsKeeper::TakeNews() {
  // The loop runs over a copy, since each Saw event is applied to the record whose News is being
  // emptied.
  std::vector<BestNews> news = record_.News;
  for (const BestNews& n : news) {
    PuzzleEntry setting;
    setting.Level = n.Level;
    setting.PieceCode = n.PieceCode;
    Emit(RecordEventKind::Saw, setting);
  }
  return news;
}

std::vector<RecordEvent> StatisticsKeeper::TakeEvents() {
  std::vector<RecordEvent> out;
  // The swap hands over the events and leaves events_ empty, so each one is given out once.
  out.swap(events_);
  return out;
}

}  // namespace tesselka
