// SPDX-License-Identifier: MIT
// Today's puzzle: one puzzle a calendar day, the same for every player who plays on that date,
// made from the date alone through an ordinary short puzzle code. The day's level and piece
// setting follow the week, from an easy Monday to a hard Sunday.
//
// The date is always given in (the shell reads the local date, so that the puzzle changes at
// each player's own midnight); nothing here reads a clock.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "generator/puzzle_code.h"

namespace tesselka {

// A day of the proleptic Gregorian calendar.
struct CalendarDate {
  int Year = 1970;
  int Month = 1;  // 1..12
  int Day = 1;    // 1..31

  auto operator<=>(const CalendarDate&) const = default;
};

// Whether d names a real day (30 February does not), between the years 1 and 9999.
bool ValidDate(const CalendarDate& d);

// Days since 1970-01-01 (negative before it), and back.
int64_t DayNumber(const CalendarDate& d);
CalendarDate DateOfDay(int64_t dayNumber);

// 1 for Monday .. 7 for Sunday.
int Weekday(const CalendarDate& d);

// The day's level and piece setting (as GameState::Level and PieceCode).
struct DailySetting {
  int16_t Level = kMinLevel;
  int16_t PieceCode = 0;

  bool operator==(const DailySetting&) const = default;
};
DailySetting DailySettingOf(const CalendarDate& d);

// The puzzle of day d: its setting and a seed drawn from the date by a fixed mix, so that a
// date makes the same code in every version. Nothing for an invalid date.
std::optional<CodedPuzzle> DailyPuzzle(const CalendarDate& d);

// Its short code, as Ctrl+C would copy it; empty for an invalid date.
std::string DailyPuzzleCode(const CalendarDate& d);

}  // namespace tesselka
