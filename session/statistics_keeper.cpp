// SPDX-License-Identifier: MIT
#include "session/statistics_keeper.h"

#include <algorithm>
#include <limits>

namespace tesselka {

uint64_t PuzzleKey(const PuzzleRecord& s) {
  // FNV-1a over both solution grids: cheap, and two different puzzles never meet in practice.
  // Saved records know their puzzles by it, so it never changes.
  bool any = false;
  for (const auto& row : s.SolColor)
    for (int16_t v : row) any = any || v != 0;
  if (!any) return 0;
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](int16_t v) {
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

PuzzleEntry* StatisticsKeeper::Playing() {
  return record_.Recent.empty() ? nullptr : &record_.Recent.back();
}

void StatisticsKeeper::Bank(int64_t nowMs) {
  PuzzleEntry* e = Playing();
  if (!since_ || !e) return;
  e->ElapsedMs += std::max<int64_t>(0, nowMs - *since_);
  since_ = nowMs;
}

void StatisticsKeeper::RunClock(int64_t nowMs) {
  const PuzzleEntry* e = Playing();
  const bool run = e && e->Outcome == PuzzleOutcome::Open && !minimised_;
  if (run && !since_) {
    since_ = nowMs;
  } else if (!run && since_) {
    Bank(nowMs);
    since_.reset();
  }
}

void StatisticsKeeper::TakeUp(const PuzzleSighting& s, int64_t nowMs) {
  const uint64_t key = s.Key;
  Bank(nowMs);
  since_.reset();
  std::vector<PuzzleEntry>& recent = record_.Recent;
  const auto known = std::find_if(recent.begin(), recent.end(),
                                  [key](const PuzzleEntry& e) { return e.Key == key; });
  if (known != recent.end()) {
    std::rotate(known, known + 1, recent.end());  // in play again: last, with its time so far
    return;
  }
  PuzzleEntry e;
  e.Key = key;
  e.Level = s.Level;
  e.PieceCode = s.PieceCode;
  if (s.ResultState == kNoResult) {
    ++record_.Settings[{s.Level, s.PieceCode}].Started;
  } else {
    // Solved before the record knew of it: neither its start nor its play were seen.
    e.Outcome = PuzzleOutcome::FoundSolved;
  }
  recent.push_back(e);
  if (recent.size() > kRecentPuzzles) recent.erase(recent.begin());
}

void StatisticsKeeper::Complete(PuzzleEntry& e, int16_t result) {
  SettingRecord& r = record_.Settings[{e.Level, e.PieceCode}];
  ++r.Solved;
  if (result == 2) ++r.Generated;
  e.Outcome = result == 2 ? PuzzleOutcome::SolvedGenerated : PuzzleOutcome::Solved;
  if (e.Hinted) {
    ++r.Hinted;
    return;
  }
  BestNews n{e.Level, e.PieceCode, {}, r.BestMs, {}, r.FewestDrops};
  if (!r.BestMs || e.ElapsedMs < *r.BestMs) r.BestMs = n.TimeMs = e.ElapsedMs;
  if (!r.FewestDrops || e.Drops < *r.FewestDrops) r.FewestDrops = n.Drops = e.Drops;
  if (!n.TimeMs && !n.Drops) return;
  if (!n.TimeMs) n.PreviousMs.reset();
  if (!n.Drops) n.PreviousDrops.reset();
  // One piece of news per setting: the latest best, against what the player last saw.
  for (BestNews& old : record_.News) {
    if (old.Level != n.Level || old.PieceCode != n.PieceCode) continue;
    if (n.TimeMs) {
      if (!old.TimeMs) old.PreviousMs = n.PreviousMs;
      old.TimeMs = n.TimeMs;
    }
    if (n.Drops) {
      if (!old.Drops) old.PreviousDrops = n.PreviousDrops;
      old.Drops = n.Drops;
    }
    return;
  }
  record_.News.push_back(n);
}

bool StatisticsKeeper::Observe(const GameState& s, int64_t nowMs) {
  if (s.Loading) return false;  // a board half read from the state file is no puzzle yet
  return Observe(SightingOf(s), nowMs);
}

bool StatisticsKeeper::Observe(const PuzzleSighting& s, int64_t nowMs, bool* completed) {
  if (completed) *completed = false;
  const uint64_t key = s.Key;
  if (key == 0) return false;
  bool changed = false;
  bool outcome = false;
  if (!Playing() || Playing()->Key != key) {
    TakeUp(s, nowMs);
    changed = true;
  }
  PuzzleEntry& e = *Playing();
  if (s.ResultState != kNoResult && e.Outcome == PuzzleOutcome::Open) {
    Bank(nowMs);
    since_.reset();
    Complete(e, s.ResultState);
    changed = outcome = true;
  } else if (s.ResultState == kResultGenerated && e.Outcome == PuzzleOutcome::Solved) {
    // Solved once another way, now also as generated: that counts, the solve itself did.
    ++record_.Settings[{e.Level, e.PieceCode}].Generated;
    e.Outcome = PuzzleOutcome::SolvedGenerated;
    changed = outcome = true;
  }
  RunClock(nowMs);
  if (completed) *completed = outcome;
  return changed;
}

void StatisticsKeeper::Dropped() {
  PuzzleEntry* e = Playing();
  if (e && e->Outcome == PuzzleOutcome::Open && e->Drops < std::numeric_limits<int32_t>::max())
    ++e->Drops;
}

bool StatisticsKeeper::Hinted() {
  PuzzleEntry* e = Playing();
  if (!e || e->Outcome != PuzzleOutcome::Open || e->Hinted) return false;
  e->Hinted = true;
  return true;
}

void StatisticsKeeper::SetMinimised(bool minimised, int64_t nowMs) {
  minimised_ = minimised;
  RunClock(nowMs);
}

std::optional<StatisticsKeeper::InPlay> StatisticsKeeper::Current(int64_t nowMs) const {
  if (record_.Recent.empty()) return std::nullopt;
  const PuzzleEntry& e = record_.Recent.back();
  const int64_t running = since_ ? std::max<int64_t>(0, nowMs - *since_) : 0;
  return InPlay{e.Level, e.PieceCode, e.ElapsedMs + running, e.Drops, e.Outcome, e.Hinted};
}

const Statistics& StatisticsKeeper::Record(int64_t nowMs) {
  Bank(nowMs);
  return record_;
}

std::vector<BestNews> StatisticsKeeper::TakeNews() {
  std::vector<BestNews> news;
  news.swap(record_.News);
  return news;
}

}  // namespace tesselka
