// SPDX-License-Identifier: MIT
#include "persist/record/history.h"

namespace tesselka {

// Copies matches in stored order, so the result is oldest first only while s.Solves is.
std::vector<SolveEntry> SolvesOf(const Statistics& s, SettingKey setting) {
  std::vector<SolveEntry> out;
  for (const SolveEntry& e : s.Solves)
    if (e.Level == setting.first && e.PieceCode == setting.second) out.push_back(e);
  return out;
}

// Nothing is merged: two solves on one date give two entries, even for the same puzzle.
std::vector<SolveDay> SolveDays(const Statistics& s) {
  std::vector<SolveDay> out;
  out.reserve(s.Solves.size());
  for (const SolveEntry& e : s.Solves) out.push_back({e.Date, e.Key});
  return out;
}

}  // namespace tesselka
