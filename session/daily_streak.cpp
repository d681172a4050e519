// SPDX-License-Identifier: MIT
#include "session/daily_streak.h"

#include <charconv>
#include <map>
#include <set>

#include "session/statistics_keeper.h"

namespace tesselka {

// Counts the consecutive days on which the player solved that day's own puzzle. Record entries
// become dated solves, dropping those whose date does not parse; each usable solve is matched by
// key against the puzzle generated for its date, and the matching days are walked backwards from
// today or yesterday. Nothing is kept between calls, so the puzzles needed are generated anew each
// time.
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
    // Key 0 is what DailyPuzzleKey gives when there is no puzzle, so it must not be allowed to
    // match.
    if (!ValidDate(s.Date) || s.Key == 0) continue;
    const int64_t n = DayNumber(s.Date);
    if (n > todayNumber || days.contains(n)) continue;
    auto [at, added] = keys.try_emplace(n, 0);
    if (added) at->second = key(s.Date);
    // A solve with another key leaves the day open, so a later entry of the same date can still
    // count.
    if (s.Key == at->second) days.insert(n);
  }
  DailyStreak streak;
  streak.SolvedToday = days.contains(todayNumber);
  // With days 97, 98 and 99 counted and today being 100, the walk starts at 99 and gives 3.
  for (int64_t n = streak.SolvedToday ? todayNumber : todayNumber - 1; days.contains(n); --n)
    ++streak.Days;
  return streak;
}

std::optional<CalendarDate> ParseRecordDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CalendarDate d;
  const auto number = [&text](size_t at, size_t length, int& out) {
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + length, out);
    // The number must fill its whole field: for "1x" parsing stops after the 1 and the text is
    // refused.
    return error == std::errc() && end == first + length;
  };
  if (!number(0, 4, d.Year) || !number(5, 2, d.Month) || !number(8, 2, d.Day)) return std::nullopt;
  if (!ValidDate(d)) return std::nullopt;
  return d;
}

std::vector<DatedSolve> DatedSolvesOf(const std::vector<SolveEntry>& solves) {
  std::vector<DatedSolve> out;
  out.reserve(solves.size());
  for (const SolveEntry& e : solves)
    if (const std::optional<CalendarDate> d = ParseRecordDate(e.Date)) out.push_back({*d, e.Key});
  return out;
}

std::optional<int> StreakToShow(const std::vector<SolveEntry>& solves, const CalendarDate& today) {
  const DailyStreak s = StreakOf(DatedSolvesOf(solves), today);
  if (s.Days == 0) return std::nullopt;
  return s.Days;
}

std::optional<int> StreakAfterSolve(const std::vector<SolveEntry>& solves, uint64_t solvedKey,
                                    const CalendarDate& today) {
  if (solvedKey == 0 || solvedKey != DailyPuzzleKey(today)) return std::nullopt;
  // The solve just made is counted only if solves already holds it.
  return StreakOf(DatedSolvesOf(solves), today).Days;
}

}  // namespace tesselka
