// SPDX-License-Identifier: MIT
#include "session/solve_watch.h"

namespace tesselka {

namespace {

// FoundSolved is left out, so a puzzle that was already complete when the record met it brings no
// report.
bool SolvedByPlayer(PuzzleOutcome o) {
  return o == PuzzleOutcome::Solved || o == PuzzleOutcome::SolvedGenerated;
}

}  // namespace

std::optional<SolveReport> SolveWatch::Look(const Statistics& record) {
  if (record.Recent.empty()) {
    last_.reset();
    return std::nullopt;
  }
  const PuzzleEntry& now = record.Recent.back();
  std::optional<SolveReport> report;
  // Without a previous look there is nothing to compare, so the first call only sets the starting
  // point.
  if (last_ && last_->Key == now.Key && last_->Outcome == PuzzleOutcome::Open &&
      SolvedByPlayer(now.Outcome)) {
    SolveReport r;
    r.Level = now.Level;
    r.PieceCode = now.PieceCode;
    r.TimeMs = now.ElapsedMs;
    r.Drops = now.Drops;
    r.Hinted = now.Hinted;
    if (!now.Hinted) {
      // setting_ dates from the previous look, so this solve meets the bests from before it. Equal
      // is not better: 60000 ms against a best of 60000 leaves BestTime false.
      r.FirstSolve = !setting_.BestMs;
      r.BestTime = setting_.BestMs && now.ElapsedMs < *setting_.BestMs;
      r.BestDrops = setting_.FewestDrops && now.Drops < *setting_.FewestDrops;
    }
    report = r;
  }
  last_ = now;
  const auto found = record.Settings.find({now.Level, now.PieceCode});
  setting_ = found != record.Settings.end() ? found->second : SettingRecord{};
  return report;
}

}  // namespace tesselka
