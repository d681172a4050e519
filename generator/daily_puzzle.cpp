// SPDX-License-Identifier: MIT
#include "generator/daily_puzzle.h"

#include <array>

namespace tesselka {

namespace {

// Monday to Sunday, each day a little harder: the area grows and the groups get longer and
// more varied. Changing a row changes the code of every such day from then on, and with it
// the puzzle players share that day: the golden dates pin this table.
constexpr std::array<DailySetting, 7> kWeek = {{
    {5, 0},   // Monday: level 5, piece 1A
    {5, 11},  // Tuesday: level 5, piece 2B
    {6, 10},  // Wednesday: level 6, piece 2A
    {6, 21},  // Thursday: level 6, piece 3B
    {7, 20},  // Friday: level 7, piece 3A
    {8, 31},  // Saturday: level 8, piece 4B
    {9, 41},  // Sunday: level 9, piece 5B
}};

// Spreads consecutive day numbers over all 64 bits (the splitmix64 finaliser). Written out
// here rather than borrowed from the game's random source, which may change with the game:
// this one must not.
uint64_t MixDay(int64_t dayNumber) {
  uint64_t z = static_cast<uint64_t>(dayNumber) + 0x7465'7373'656c'6b61ULL;  // "tesselka"
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

bool LeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

}  // namespace

bool ValidDate(const CalendarDate& d) {
  return d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
         d.Day <= DaysInMonth(d.Year, d.Month);
}

// Counted in eras of 400 years, which repeat exactly, from a year that begins in March so
// that the leap day is the year's last.
int64_t DayNumber(const CalendarDate& d) {
  const int64_t y = d.Year - (d.Month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthFromMarch = d.Month > 2 ? d.Month - 3 : d.Month + 9;
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + d.Day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate DateOfDay(int64_t dayNumber) {
  const int64_t z = dayNumber + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  CalendarDate d;
  d.Day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  d.Month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  d.Year = static_cast<int>(yearOfEra + era * 400 + (d.Month <= 2 ? 1 : 0));
  return d;
}

int Weekday(const CalendarDate& d) {
  // 1970-01-01 was a Thursday.
  const int64_t n = DayNumber(d) + 3;
  return static_cast<int>(((n % 7) + 7) % 7) + 1;
}

DailySetting DailySettingOf(const CalendarDate& d) {
  return kWeek[static_cast<size_t>(Weekday(d) - 1)];
}

std::optional<CodedPuzzle> DailyPuzzle(const CalendarDate& d) {
  if (!ValidDate(d)) return std::nullopt;
  const DailySetting setting = DailySettingOf(d);
  CodedPuzzle p;
  p.Level = setting.Level;
  p.PieceCode = setting.PieceCode;
  p.Seed = MixDay(DayNumber(d));
  return p;
}

std::string DailyPuzzleCode(const CalendarDate& d) {
  const std::optional<CodedPuzzle> p = DailyPuzzle(d);
  return p ? EncodePuzzleCode(*p) : std::string();
}

}  // namespace tesselka
