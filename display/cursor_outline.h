// SPDX-License-Identifier: MIT
// The keyboard cursor's outline: a light ring with a dark one inside it, so that it shows on
// the black play area, on the patterns and on the palest tiles alike.
#pragma once

#include "platform/canvas.h"
#include "platform/drawing.h"

namespace tesselka {

// Plain, or over a hold that Space would not put down there: the light ring turns red and a
// red bar crosses the cell, the no-entry sign the mouse's pointer shows for the same drop.
enum class CursorLook { Plain, Refused };

// Draws the outline inside cell (x, y) of a board with cells of cellSize pixels; the middle
// of the cell keeps its pixels.
void DrawCursorOutline(Drawing& canvas, int x, int y, int cellSize,
                       CursorLook look = CursorLook::Plain);

// Width of the light ring: two pixels, three from 48-pixel cells on.
int CursorRingWidth(int cellSize);

// The same outline on a screen with `ratio` pixels to the board's one, inside the cell's
// rectangle in screen pixels: each ring a whole number of screen pixels wide all round.
void DrawCursorOutlineScaled(Drawing& canvas, const PixelRect& cell, int cellSize, double ratio,
                             CursorLook look = CursorLook::Plain);

// A held tile's picture laid over the canvas at half strength: each pixel half the picture's,
// half what the canvas has under it, so that the cell's own tile shows through the hold.
void DrawSeeThrough(Canvas& canvas, const PixelImage& picture, const PixelRect& at);
// The same mix made from a picture of what lies under it, both of one size.
PixelImage SeeThrough(const PixelImage& picture, const PixelImage& under);

}  // namespace tesselka
