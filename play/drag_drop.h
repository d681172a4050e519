// SPDX-License-Identifier: MIT
// Carrying held tiles under the pointer and putting them down.
#pragma once

#include "state/game.h"

namespace tesselka {

// The board surface's MouseMove handler: a single tile follows the pointer pixel by pixel,
// a cluster is shown snapped to where it would land.
void DragMove(Game& g, int button, int shift, double x, double y);

// The MouseUp handler. A drop onto an occupied or off-board cell is refused and the tiles
// stay in the hand. Button kPutBackButton (putting a hold back) skips the solution check.
constexpr int kPutBackButton = -1;
enum class DropResult {
  NothingHeld,
  Refused,  // the tiles stay in the hand
  Dropped,  // the tiles are on the board, graded unless put back
};
DropResult Drop(Game& g, int button, int shift, double x, double y);

// Whether a release with the pointer at (x, y) would put the held tiles down: every target
// cell on the board and free. False when nothing is held.
bool DropFits(const GameState& s, double x, double y);

// Lays the held tiles on the cells they were lifted from, which nothing can have taken while
// they were held, and ends the hold. Unlike a drop at the press position this does not depend
// on the cell size, which the window may have changed in the meantime.
void PutBack(Game& g);

// The cell a held picture whose top-left corner is at pixel v snaps to: the nearest cell,
// found by adding half a cell and dividing toward zero.
int SnapCell(double v, int cellSize);

}  // namespace tesselka
