// SPDX-License-Identifier: MIT
#include "session/solve_times.h"

#include <algorithm>

namespace tesselka {

// Gathers one setting's times solved without hints, keeps the last `count` in their given order
// and marks the fastest.
SolveTimes LastSolveTimes(const std::vector<SolveEntry>& solves, SettingKey setting, size_t count) {
  SolveTimes out;
  for (const SolveEntry& e : solves)
    if (!e.Hinted && SettingKey{e.Level, e.PieceCode} == setting) out.TimesMs.push_back(e.TimeMs);
  if (out.TimesMs.size() > count)
    out.TimesMs.erase(out.TimesMs.begin(), out.TimesMs.end() - static_cast<std::ptrdiff_t>(count));
  // An index into the shortened list, so found after the cut; equal times give the first.
  if (!out.TimesMs.empty())
    out.Best = static_cast<size_t>(std::min_element(out.TimesMs.begin(), out.TimesMs.end()) -
                                   out.TimesMs.begin());
  return out;
}

}  // namespace tesselka
