// SPDX-License-Identifier: MIT
// The history of solves the record keeps (Statistics::Solves), as the charts of solve times
// and the daily streaks read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persist/record/statistics.h"

namespace tesselka {

// The solves of one setting, oldest first: at most kHistoryPerSetting.
std::vector<SolveEntry> SolvesOf(const Statistics& s, SettingKey setting);

// Every solve kept, oldest first, as the day it was made and the puzzle it solved.
struct SolveDay {
  std::string Date;  // YYYY-MM-DD, the player's local date
  uint64_t Key = 0;  // PuzzleKey

  bool operator==(const SolveDay&) const = default;
};
std::vector<SolveDay> SolveDays(const Statistics& s);

}  // namespace tesselka
