// SPDX-License-Identifier: MIT
// Today's puzzle for the shell: the local calendar date, so that the puzzle changes at the
// player's own midnight, and the puzzle it gives (Ctrl+D, --daily).
#pragma once

#include "session/rules.h"

namespace tesselka {

// The date on the player's local clock.
CalendarDate LocalDate();

// The puzzle of LocalDate().
CodedPuzzle TodaysPuzzle();

}  // namespace tesselka
