// SPDX-License-Identifier: MIT
// What the pointer over the board would do now, so that the window can show it before the
// player presses or releases: the same rules as a press and a release, asked without acting.
#pragma once

#include "state/game_state.h"

namespace tesselka {

enum class PointerHint {
  Plain,    // nothing to lift here, nothing held
  Lift,     // a press would lift the tile under the pointer
  Carry,    // tiles are held and a release here would put them down
  Refused,  // tiles are held and a release here would be refused
};

// button is the platform code of the button held down (0 for none, in which case the left
// button's letter tells what a press would do); shift the modifier bits; x and y surface
// pixels, as the mouse handlers receive them.
PointerHint HintAt(const GameState& s, int button, int shift, double x, double y);

}  // namespace tesselka
