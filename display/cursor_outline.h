// SPDX-License-Identifier: MIT
// The keyboard cursor's outline: a light ring with a dark one inside it, so that it shows on
// the black play area, on the patterns and on the palest tiles alike.
#pragma once

#include "platform/canvas.h"

namespace tesselka {

// Draws the outline inside cell (x, y) of a board with cells of cellSize pixels; the middle
// of the cell keeps its pixels.
void DrawCursorOutline(Canvas& canvas, int x, int y, int cellSize);

// Width of the light ring: two pixels, three from 48-pixel cells on.
int CursorRingWidth(int cellSize);

}  // namespace tesselka
