// SPDX-License-Identifier: MIT
// The streak of today's puzzle: how many days in a row, up to today, the player solved the
// puzzle of the day on that day. Worked out afresh from a plain list of solves, so that any
// history keeping a solve's date and puzzle can feed it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <optional>
#include <string_view>

#include "generator/daily_puzzle.h"
#include "persist/record/statistics.h"

namespace tesselka {

// One solve: the local date it was made on and the puzzle's key (PuzzleKey of its solution).
struct DatedSolve {
  CalendarDate Date;
  uint64_t Key = 0;

  bool operator==(const DatedSolve&) const = default;
};

// The key of the puzzle of day d (PuzzleKey of what DailyPuzzle(d) makes); 0 for an invalid
// date. Makes the puzzle, so a caller asking about many days may keep what it learns.
uint64_t DailyPuzzleKey(const CalendarDate& d);

struct DailyStreak {
  int Days = 0;              // days in a row, ending today or, before today's solve, yesterday
  bool SolvedToday = false;  // today's puzzle is among the solves

  bool operator==(const DailyStreak&) const = default;
};

// Only a day on which that day's own puzzle was solved counts: an old daily puzzle played
// again from its code on a later day does not, nor any other puzzle. A day missed breaks the
// streak; today not solved yet does not, as the day is not over. Solves after today (a clock
// set back) are ignored. keyOfDay defaults to DailyPuzzleKey.
DailyStreak StreakOf(const std::vector<DatedSolve>& solves, const CalendarDate& today,
                     const std::function<uint64_t(const CalendarDate&)>& keyOfDay = {});

// A local date as the record writes it, YYYY-MM-DD; nothing for any other text.
std::optional<CalendarDate> ParseRecordDate(std::string_view text);

// The record's history of solves (oldest first) as the streak reads it.
std::vector<DatedSolve> DatedSolvesOf(const std::vector<SolveEntry>& solves);

// The streak worth showing in the statistics window: none before the first day of it.
std::optional<int> StreakToShow(const std::vector<SolveEntry>& solves, const CalendarDate& today);

// The streak a solve's note tells: only when the puzzle just solved (its PuzzleKey) is today's.
std::optional<int> StreakAfterSolve(const std::vector<SolveEntry>& solves, uint64_t solvedKey,
                                    const CalendarDate& today);

}  // namespace tesselka
