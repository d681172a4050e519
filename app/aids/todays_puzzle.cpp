// SPDX-License-Identifier: MIT
#include "app/aids/todays_puzzle.h"

#include <QDate>

namespace tesselka {

CalendarDate LocalDate() {
  const QDate today = QDate::currentDate();
  return {today.year(), today.month(), today.day()};
}

CodedPuzzle TodaysPuzzle() {
  // A clock outside the calendar's years still gets a puzzle: the one of 1 January 1970.
  return DailyPuzzle(LocalDate()).value_or(*DailyPuzzle(CalendarDate{}));
}

}  // namespace tesselka
