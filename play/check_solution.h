// SPDX-License-Identifier: MIT
// Recognising a finished play area and grading it.
#pragma once

#include "state/game.h"

namespace tesselka {

// Runs after a successful drop: sets result 2 for the generated arrangement, 1 for any other
// in which every pipe meets its partner and each colour forms one network, else nothing.
void CheckSolution(Game& g);

// The grade alone, without touching the result: 0, 1 or 2.
int GradeBoard(const GameState& s);

}  // namespace tesselka
