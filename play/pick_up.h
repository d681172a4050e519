// SPDX-License-Identifier: MIT
// Lifting a tile or a cluster of tiles at a mouse press.
#pragma once

#include "state/game.h"

namespace tesselka {

// The board surface's MouseDown handler; x and y are surface pixels. True when the press left
// tiles in the hand (a second button's press lifts again what the first one held).
bool PickUp(Game& g, int button, int shift, double x, double y);

}  // namespace tesselka
