// SPDX-License-Identifier: MIT
// Where a window of the game's own (help, statistics) opens: beside the game where the screen
// has room, else where it hides least of the board. Pure arithmetic, in screen pixels.
#pragma once

#include "geometry/screen_fit.h"

namespace tesselka {

constexpr int kBesideGap = 8;  // pixels between the game and a window beside it

// The outer rectangle for a window of size (w, h): right of the game, else left of it, else
// below, else above, the first that lies wholly on the available area with the game's top or
// left edge kept where it can be. When none does, the place on the area that covers the
// least of the board (then of the game, then in that same order of sides). `game` is the
// game's outer rectangle, `board` the board's inside it.
ScreenRect PlaceBesideGame(ScreenRect game, ScreenRect board, int w, int h, ScreenRect available);

}  // namespace tesselka
