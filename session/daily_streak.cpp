// SPDX-License-Identifier: MIT
#include "session/daily_streak.h"

#include <map>
#include <set>

#include "session/statistics_keeper.h"

namespace tesselka {

uint64_t DailyPuzzleKey(const CalendarDate& d) {
  const std::optional<CodedPuzzle> p = DailyPuzzle(d);
  if (!p) return 0;
  GameState s;
  MakeCodedPuzzle(s, *p);
  return PuzzleKey(s);
}

DailyStreak StreakOf(const std::vector<DatedSolve>& solves, const CalendarDate& today,
                     const std::function<uint64_t(const CalendarDate&)>& keyOfDay) {
  const auto key = keyOfDay ? keyOfDay : [](const CalendarDate& d) { return DailyPuzzleKey(d); };
  const int64_t todayNumber = DayNumber(today);
  // Each day's puzzle is made once however many solves fall on that day.
  std::map<int64_t, uint64_t> keys;
  std::set<int64_t> days;  // the days that count
  for (const DatedSolve& s : solves) {
    if (!ValidDate(s.Date) || s.Key == 0) continue;
    const int64_t n = DayNumber(s.Date);
    if (n > todayNumber || days.contains(n)) continue;
    auto [at, added] = keys.try_emplace(n, 0);
    if (added) at->second = key(s.Date);
    if (s.Key == at->second) days.insert(n);
  }
  DailyStreak streak;
  streak.SolvedToday = days.contains(todayNumber);
  for (int64_t n = streak.SolvedToday ? todayNumber : todayNumber - 1; days.contains(n); --n)
    ++streak.Days;
  return streak;
}

}  // namespace tesselka
