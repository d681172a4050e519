// SPDX-License-Identifier: MIT
// Giving up a hold from the keyboard: the held tiles go back where they were lifted from.
#pragma once

#include "state/game.h"

namespace tesselka {

// Puts anything held back on its own cells and repaints, as closing the window does; no
// grading, so a result is neither made nor taken away. Returns false when nothing was held.
bool PutBackHold(Game& g);

}  // namespace tesselka
