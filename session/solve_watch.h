// SPDX-License-Identifier: MIT
// What a solve's note tells the player: the time and drops of a puzzle just solved, and
// whether either is a new best for its setting. Worked out by looking at the record after each
// step: only the step that first completes a puzzle gives a report, so an undo and redo of the
// solving drop, a restart or a solved game read at start-up say nothing again.
#pragma once

#include <cstdint>
#include <optional>

#include "persist/record/statistics.h"

namespace tesselka {

struct SolveReport {
  int16_t Level = 0, PieceCode = 0;
  int64_t TimeMs = 0;
  int32_t Drops = 0;
  bool Hinted = false;      // after a hint: counted as solved, never a best
  bool FirstSolve = false;  // the setting's first solve without a hint: nothing to beat yet
  bool BestTime = false;    // faster than the setting's best before
  bool BestDrops = false;   // fewer drops than the setting's fewest before

  bool operator==(const SolveReport&) const = default;
};

class SolveWatch {
 public:
  // Looks at the record after a step (or at start-up, to begin from): the report when the
  // puzzle in play was open at the last look and is solved now.
  std::optional<SolveReport> Look(const Statistics& record);

 private:
  std::optional<PuzzleEntry> last_;  // the puzzle in play at the last look
  SettingRecord setting_;            // its setting's record then
};

}  // namespace tesselka
