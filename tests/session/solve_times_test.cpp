// SPDX-License-Identifier: MIT
// Which of the record's solves the chart of solve times shows.
#include <gtest/gtest.h>

#include "session/solve_times.h"

namespace tesselka {
namespace {

// The time doubles as the key, so two entries with the same setting, time and flags are alike in
// every field and only their place in the list tells them apart.
SolveEntry Entry(int16_t level, int16_t piece, int64_t ms, bool generated, bool hinted = false) {
  SolveEntry e;
  e.Key = static_cast<uint64_t>(ms);
  e.Level = level;
  e.PieceCode = piece;
  e.TimeMs = ms;
  e.Generated = generated;
  e.Hinted = hinted;
  return e;
}

TEST(SolveTimes, Table) {
  constexpr bool kSolved = false, kGenerated = true;
  struct Case {
    const char* What;
    std::vector<SolveEntry> Solves;
    size_t Count;
    SolveTimes Expected;
  };
  // Each expected value holds the times that remain after filtering, oldest first, and the best
  // one's zero-based index in that shortened list, not in the record. With a count of 3, the times
  // 1000, 30000, 20000, 40000 lose the 1000 from the front, so the best is 20000 at index 1,
  // although 1000 was quicker.
  const Case cases[] = {
      {"nothing yet", {}, 20, {{}, std::nullopt}},
      {"both banners count, oldest first",
       {Entry(6, 11, 56000, kSolved), Entry(6, 11, 72000, kGenerated),
        Entry(6, 11, 48000, kGenerated)},
       20,
       {{56000, 72000, 48000}, 2}},
      {"other settings are left out",
       {Entry(6, 11, 56000, kSolved), Entry(6, 10, 1000, kSolved), Entry(7, 11, 2000, kSolved)},
       20,
       {{56000}, 0}},
      {"solves after a hint are left out",
       {Entry(6, 11, 7000, kSolved, true), Entry(6, 11, 8000, kGenerated, true),
        Entry(6, 11, 60000, kSolved)},
       20,
       {{60000}, 0}},
      {"only the last ones, the best among them",
       {Entry(6, 11, 1000, kSolved), Entry(6, 11, 30000, kSolved), Entry(6, 11, 20000, kSolved),
        Entry(6, 11, 40000, kSolved)},
       3,
       {{30000, 20000, 40000}, 1}},
      {"the earliest of equal times is the best",
       {Entry(6, 11, 50000, kSolved), Entry(6, 11, 40000, kSolved), Entry(6, 11, 40000, kSolved)},
       20,
       {{50000, 40000, 40000}, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(LastSolveTimes(c.Solves, {6, 11}, c.Count), c.Expected);
  }
}

}  // namespace
}  // namespace tesselka
