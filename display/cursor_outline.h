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

// The same outline on a screen with `ratio` pixels to the board's one, inside the cell's
// rectangle in screen pixels: each ring a whole number of screen pixels wide all round.
void DrawCursorOutlineScaled(Canvas& canvas, const PixelRect& cell, int cellSize, double ratio);

}  // namespace tesselka
