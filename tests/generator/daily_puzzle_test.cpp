// SPDX-License-Identifier: MIT
// Today's puzzle: the calendar it counts days with, the weekly cycle of settings, and fixed
// codes for fixed dates. A code pinned here is the puzzle every player got on that date, so a
// change to one of them is a change to what players share, never a refactoring.
#include <gtest/gtest.h>

#include <set>

#include "generator/daily_puzzle.h"

namespace tesselka {
namespace {

TEST(DailyPuzzle, DayNumbersOfKnownDates) {
  struct Case {
    CalendarDate Date;
    int64_t Day;
    int Weekday;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0, 4},         {{1969, 12, 31}, -1, 3},    {{2000, 2, 29}, 11016, 2},
      {{2000, 3, 1}, 11017, 3},     {{2026, 12, 31}, 20818, 4}, {{2027, 1, 1}, 20819, 5},
      {{2027, 1, 4}, 20822, 1},     {{2100, 3, 1}, 47541, 1},   {{1, 1, 1}, -719162, 1},
      {{9999, 12, 31}, 2932896, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day);
    EXPECT_EQ(DayNumber(c.Date), c.Day);
    EXPECT_EQ(DateOfDay(c.Day), c.Date);
    EXPECT_EQ(Weekday(c.Date), c.Weekday);
  }
}

TEST(DailyPuzzle, EveryDayOfFourCenturiesComesBack) {
  const int64_t first = DayNumber({1900, 1, 1}), last = DayNumber({2300, 1, 1});
  CalendarDate previous = DateOfDay(first - 1);
  for (int64_t n = first; n < last; ++n) {
    const CalendarDate d = DateOfDay(n);
    ASSERT_TRUE(ValidDate(d)) << n;
    ASSERT_EQ(DayNumber(d), n);
    ASSERT_LT(previous, d);
    previous = d;
  }
}

TEST(DailyPuzzle, InvalidDatesHaveNoPuzzle) {
  const CalendarDate invalid[] = {{2027, 2, 29}, {2100, 2, 29}, {2027, 4, 31}, {2027, 13, 1},
                                  {2027, 0, 10}, {2027, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const CalendarDate& d : invalid) {
    SCOPED_TRACE(testing::Message() << d.Year << "-" << d.Month << "-" << d.Day);
    EXPECT_FALSE(ValidDate(d));
    EXPECT_FALSE(DailyPuzzle(d));
    EXPECT_EQ(DailyPuzzleCode(d), "");
  }
  EXPECT_TRUE(ValidDate({2028, 2, 29}));
  EXPECT_TRUE(ValidDate({2000, 2, 29}));
}

// Monday is the easiest day and Sunday the hardest: the area never shrinks through the week,
// and a day on the same level as the one before has longer groups.
TEST(DailyPuzzle, TheWeekGoesFromEasierToHarder) {
  // 2027-01-04 is a Monday.
  DailySetting before{};
  for (int i = 0; i < 7; ++i) {
    const CalendarDate d = DateOfDay(DayNumber({2027, 1, 4}) + i);
    ASSERT_EQ(Weekday(d), i + 1);
    const DailySetting s = DailySettingOf(d);
    if (i > 0) {
      EXPECT_GE(s.Level, before.Level) << "day " << i + 1;
      if (s.Level == before.Level) {
        EXPECT_GT(s.PieceCode, before.PieceCode) << "day " << i + 1;
      }
    }
    // The same weekday a week later has the same setting.
    EXPECT_EQ(DailySettingOf(DateOfDay(DayNumber(d) + 7)), s);
    before = s;
  }
  EXPECT_LT(DailySettingOf({2027, 1, 4}).Level, DailySettingOf({2027, 1, 10}).Level);
}

TEST(DailyPuzzle, TheCodeIsAnOrdinaryShortCodeOfTheDaysSetting) {
  for (int64_t n = DayNumber({2027, 1, 1}); n < DayNumber({2027, 3, 1}); ++n) {
    const CalendarDate d = DateOfDay(n);
    const std::string code = DailyPuzzleCode(d);
    ASSERT_EQ(code.size(), size_t{kShortCodeLength});
    const std::optional<CodedPuzzle> p = DecodePuzzleCode(code);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, *DailyPuzzle(d));
    EXPECT_EQ((DailySetting{p->Level, p->PieceCode}), DailySettingOf(d));
  }
}

TEST(DailyPuzzle, EveryDayOfTenYearsHasAPuzzleOfItsOwn) {
  std::set<uint64_t> seeds;
  const int64_t first = DayNumber({2027, 1, 1}), last = DayNumber({2037, 1, 1});
  for (int64_t n = first; n < last; ++n) seeds.insert(*DailyPuzzle(DateOfDay(n))->Seed);
  EXPECT_EQ(seeds.size(), static_cast<size_t>(last - first));
}

// The codes players got on these dates. A different code here means that players on
// different versions would not share the day's puzzle.
TEST(DailyPuzzle, GoldenCodesOfFixedDates) {
  struct Case {
    CalendarDate Date;
    const char* Code;
  };
  const Case cases[] = {
      {{2027, 1, 1}, "2V8J3CKNNGCMS45U"},  // Friday
      {{2027, 1, 2}, "36SD7QYEM7K9KK9P"},  // Saturday
      {{2027, 1, 3}, "3FZP4WJV2MKE5X8T"},  // Sunday
      {{2027, 1, 4}, "29SCVBPQG7J2UN3H"},  // Monday
      {{2027, 1, 5}, "2CB8QWXPKNPMVGMJ"},  // Tuesday
      {{2027, 1, 6}, "2JSDE94XSEQW44DD"},  // Wednesday
      {{2027, 1, 7}, "2NC85CY3HP794JTR"},  // Thursday
      {{2027, 1, 8}, "2UWPS2KBYVKBZSP2"},  // Friday again, another puzzle
      {{2027, 12, 31}, "2UTRGRBY9JCGA4KP"}, {{2028, 2, 29}, "2C7RSXQXUNHPU65A"},  // a leap day
      {{2030, 6, 15}, "36NEGW6BWATS29YB"},  {{1999, 12, 31}, "2USMG9DPYUE6B6JX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day);
    EXPECT_EQ(DailyPuzzleCode(c.Date), c.Code);
  }
}

}  // namespace
}  // namespace tesselka
