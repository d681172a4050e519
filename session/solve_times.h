// SPDX-License-Identifier: MIT
// The times of a setting's last solves, for the chart of the statistics window: taken from a
// plain list of puzzles, so that a longer history than the record's recent puzzles can feed it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "persist/record/statistics.h"

namespace tesselka {

struct SolveTimes {
  std::vector<int64_t> TimesMs;  // oldest first
  std::optional<size_t> Best;    // the fastest of them; the earliest of equals

  bool operator==(const SolveTimes&) const = default;
};

// How many solves the chart shows.
constexpr size_t kChartedSolves = 20;

// The last `count` puzzles of `puzzles` (oldest first) solved at `setting` by the player: a
// puzzle found solved is none of the player's doing, and one solved after a hint is left out
// as it is from the bests.
SolveTimes LastSolveTimes(const std::vector<PuzzleEntry>& puzzles, SettingKey setting,
                          size_t count = kChartedSolves);

}  // namespace tesselka
