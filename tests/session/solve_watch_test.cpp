// SPDX-License-Identifier: MIT
// The report of a solve, from the record looked at before and after each step: driven through
// the real keeper, so that what the keeper counts as a first completion is what is reported.
#include <gtest/gtest.h>

#include "session/solve_watch.h"
#include "session/statistics_keeper.h"

namespace tesselka {
namespace {

PuzzleSighting Puzzle(uint64_t key, int16_t result = kNoResult) {
  return {key, 6, 11, result};
}

// A keeper and a watch that looks after every event, as the window does after every step.
struct Rig {
  StatisticsKeeper Keeper;
  SolveWatch Watch;
  int64_t Now = 0;

  std::optional<SolveReport> See(const PuzzleSighting& s) {
    Keeper.Observe(s, Now);
    return Watch.Look(Keeper.Record());
  }
  // A puzzle played for `ms` with `drops` drops and solved with the generated arrangement.
  std::optional<SolveReport> Play(uint64_t key, int64_t ms, int drops, bool hint = false) {
    EXPECT_FALSE(See(Puzzle(key)));
    if (hint) Keeper.Hinted();
    for (int i = 0; i < drops; ++i) Keeper.Dropped();
    Now += ms;
    return See(Puzzle(key, kResultGenerated));
  }
};

TEST(SolveWatch, Table) {
  struct Earlier {
    int64_t Ms;
    int Drops;
  };
  struct Case {
    const char* What;
    std::vector<Earlier> Before;  // solves at the setting before
    int64_t Ms;
    int Drops;
    bool Hint;
    SolveReport Expected;
  };
  const Case cases[] = {
      {"the setting's first solve", {}, 56'000, 30, false, {6, 11, 56'000, 30, false, true}},
      {"a new best time",
       {{60'000, 20}},
       48'000,
       25,
       false,
       {6, 11, 48'000, 25, false, false, true, false}},
      {"fewer drops",
       {{40'000, 30}},
       48'000,
       25,
       false,
       {6, 11, 48'000, 25, false, false, false, true}},
      {"both",
       {{60'000, 30}, {70'000, 26}},
       48'000,
       25,
       false,
       {6, 11, 48'000, 25, false, false, true, true}},
      {"equal is no new best",
       {{48'000, 25}},
       48'000,
       25,
       false,
       {6, 11, 48'000, 25, false, false, false, false}},
      {"after a hint never a best",
       {{60'000, 30}},
       10'000,
       5,
       true,
       {6, 11, 10'000, 5, true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Rig r;
    r.Watch.Look(r.Keeper.Record());
    uint64_t key = 100;
    for (const Earlier& e : c.Before) ASSERT_TRUE(r.Play(++key, e.Ms, e.Drops));
    const std::optional<SolveReport> report = r.Play(++key, c.Ms, c.Drops, c.Hint);
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, c.Expected);
  }
}

TEST(SolveWatch, OnlyTheFirstCompletionIsReported) {
  Rig r;
  EXPECT_FALSE(r.Watch.Look(r.Keeper.Record())) << "an empty record";
  ASSERT_TRUE(r.Play(1, 30'000, 10));
  // Undo of the solving drop and redo of it: the same puzzle, counted once.
  EXPECT_FALSE(r.See(Puzzle(1)));
  EXPECT_FALSE(r.See(Puzzle(1, kResultGenerated)));
  // Another puzzle, then back to the solved one (undo of a new puzzle).
  EXPECT_FALSE(r.See(Puzzle(2)));
  EXPECT_FALSE(r.See(Puzzle(1, kResultGenerated)));
}

TEST(SolveWatch, APuzzleSolvedBeforeTheFirstLookIsNoNews) {
  Rig r;
  r.Keeper.Observe(Puzzle(1), 0);
  r.Keeper.Observe(Puzzle(1, kResultGenerated), 5'000);
  EXPECT_FALSE(r.Watch.Look(r.Keeper.Record())) << "start-up read a solved game";
  // A puzzle first seen solved (a file solved elsewhere) is none of the player's doing.
  EXPECT_FALSE(r.See(Puzzle(2, kResultGenerated)));
}

}  // namespace
}  // namespace tesselka
