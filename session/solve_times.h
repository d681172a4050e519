// SPDX-License-Identifier: MIT
// The times of a setting's last solves, for the chart of the statistics window, from the
// record's history of solves.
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

// The last `count` of `solves` (the record's history, oldest first) made at `setting`: one
// made after a hint is left out, as it is from the bests.
SolveTimes LastSolveTimes(const std::vector<SolveEntry>& solves, SettingKey setting,
                          size_t count = kChartedSolves);

}  // namespace tesselka
