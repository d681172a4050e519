// SPDX-License-Identifier: MIT
// The streak of today's puzzle over tables of solves. The days' keys are made up (the day's
// number plus one) so that a table reads as dates; one case uses the real puzzles.
#include <gtest/gtest.h>

#include "session/daily_streak.h"

namespace tesselka {
namespace {

uint64_t FakeKey(const CalendarDate& d) {
  return static_cast<uint64_t>(DayNumber(d)) + 1;
}

CalendarDate Jan(int day) {
  return {2027, 1, day};
}

DatedSolve Daily(const CalendarDate& d) {
  return {d, FakeKey(d)};
}

TEST(DailyStreak, Table) {
  struct Case {
    const char* What;
    std::vector<DatedSolve> Solves;
    CalendarDate Today;
    DailyStreak Expected;
  };
  const Case cases[] = {
      {"no solves", {}, Jan(10), {0, false}},
      {"today only", {Daily(Jan(10))}, Jan(10), {1, true}},
      {"three days to today", {Daily(Jan(8)), Daily(Jan(9)), Daily(Jan(10))}, Jan(10), {3, true}},
      {"to yesterday: today is not over", {Daily(Jan(8)), Daily(Jan(9))}, Jan(10), {2, false}},
      {"a missed day breaks it",
       {Daily(Jan(6)), Daily(Jan(7)), Daily(Jan(9)), Daily(Jan(10))},
       Jan(10),
       {2, true}},
      {"the day before yesterday is too long ago",
       {Daily(Jan(7)), Daily(Jan(8))},
       Jan(10),
       {0, false}},
      {"an old daily puzzle solved later does not count",
       {Daily(Jan(8)), {Jan(9), FakeKey(Jan(8))}, Daily(Jan(10))},
       Jan(10),
       {1, true}},
      {"another puzzle on the day does not count",
       {Daily(Jan(9)), {Jan(10), 12345}},
       Jan(10),
       {1, false}},
      {"solved twice on a day counts once",
       {Daily(Jan(9)), Daily(Jan(9)), Daily(Jan(10))},
       Jan(10),
       {2, true}},
      {"any order", {Daily(Jan(10)), Daily(Jan(8)), Daily(Jan(9))}, Jan(10), {3, true}},
      {"a solve after today is ignored", {Daily(Jan(9)), Daily(Jan(11))}, Jan(10), {1, false}},
      {"across a month and a year",
       {Daily({2026, 12, 30}), Daily({2026, 12, 31}), Daily(Jan(1))},
       Jan(1),
       {3, true}},
      {"across a leap day",
       {Daily({2028, 2, 28}), Daily({2028, 2, 29}), Daily({2028, 3, 1})},
       {2028, 3, 1},
       {3, true}},
      {"an invalid date is ignored",
       {{{2027, 2, 30}, 1}, Daily({2027, 3, 1})},
       {2027, 3, 1},
       {1, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const DailyStreak s = StreakOf(c.Solves, c.Today, FakeKey);
    EXPECT_EQ(s.Days, c.Expected.Days);
    EXPECT_EQ(s.SolvedToday, c.Expected.SolvedToday);
  }
}

TEST(DailyStreak, EachDaysPuzzleIsMadeOnce) {
  int asked = 0;
  const auto counting = [&asked](const CalendarDate& d) {
    ++asked;
    return FakeKey(d);
  };
  const std::vector<DatedSolve> solves = {
      {Jan(9), 7}, {Jan(9), 8}, Daily(Jan(9)), {Jan(10), 9}, {Jan(10), 3}};
  EXPECT_EQ(StreakOf(solves, Jan(10), counting), (DailyStreak{1, false}));
  EXPECT_EQ(asked, 2);
}

// With the real puzzles: the key of a day is that of the puzzle its code makes, and differs
// from the next day's.
TEST(DailyStreak, RealDailyPuzzles) {
  const uint64_t fourth = DailyPuzzleKey(Jan(4)), fifth = DailyPuzzleKey(Jan(5));
  EXPECT_NE(fourth, 0u);
  EXPECT_NE(fourth, fifth);
  EXPECT_EQ(DailyPuzzleKey({2027, 2, 30}), 0u);
  EXPECT_EQ(StreakOf({{Jan(4), fourth}, {Jan(5), fifth}}, Jan(5)), (DailyStreak{2, true}));
  EXPECT_EQ(StreakOf({{Jan(4), fourth}, {Jan(5), fourth}}, Jan(5)), (DailyStreak{1, false}));
}

// The record writes a solve's date as text: only a real date in its one form counts.
TEST(DailyStreak, RecordDates) {
  struct Case {
    const char* Text;
    std::optional<CalendarDate> Expected;
  };
  const Case cases[] = {
      {"2027-01-02", CalendarDate{2027, 1, 2}},
      {"2028-02-29", CalendarDate{2028, 2, 29}},
      {"2027-02-29", std::nullopt},
      {"2027-1-02", std::nullopt},
      {"2027-01-02 ", std::nullopt},
      {"2027/01/02", std::nullopt},
      {"+027-01-02", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::optional<CalendarDate> d = ParseRecordDate(c.Text);
    ASSERT_EQ(d.has_value(), c.Expected.has_value());
    if (d) {
      EXPECT_EQ(DayNumber(*d), DayNumber(*c.Expected));
    }
  }
}

// The record's own solves feed the statistics window's line and the solve's note; a solve
// with a date the record could not have written is passed over.
TEST(DailyStreak, FromTheRecordsSolves) {
  const auto solve = [](const char* date, uint64_t key) {
    SolveEntry e;
    e.Date = date;
    e.Key = key;
    return e;
  };
  const uint64_t fourth = DailyPuzzleKey(Jan(4)), fifth = DailyPuzzleKey(Jan(5));
  const std::vector<SolveEntry> both = {solve("2027-01-04", fourth), solve("2027-01-05", fifth)};
  const std::vector<SolveEntry> damaged = {solve("2027-01-4", fourth), solve("2027-01-05", fifth)};
  EXPECT_EQ(StreakToShow({}, Jan(5)), std::nullopt);
  EXPECT_EQ(StreakToShow(both, Jan(5)), 2);
  EXPECT_EQ(StreakToShow(both, Jan(6)), 2);  // today not solved yet: the streak holds
  EXPECT_EQ(StreakToShow(both, Jan(7)), std::nullopt);
  EXPECT_EQ(StreakToShow(damaged, Jan(5)), 1);
  // The note tells the streak only for today's puzzle.
  EXPECT_EQ(StreakAfterSolve(both, fifth, Jan(5)), 2);
  EXPECT_EQ(StreakAfterSolve(both, fourth, Jan(5)), std::nullopt);
  EXPECT_EQ(StreakAfterSolve(both, 0, Jan(5)), std::nullopt);
}

}  // namespace
}  // namespace tesselka
