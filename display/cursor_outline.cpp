// SPDX-License-Identifier: MIT
#include "display/cursor_outline.h"

#include <algorithm>

namespace tesselka {

namespace {

// The canvas copies scaled pictures; a one-pixel picture scaled to a rectangle fills it.
void FillRect(Canvas& canvas, const PixelImage& colour, int x, int y, int w, int h) {
  canvas.Copy(colour, x, y, w, h, 0, 0, 1, 1);
}

void Ring(Canvas& canvas, const PixelImage& colour, const PixelRect& r, int width) {
  FillRect(canvas, colour, r.X, r.Y, r.W, width);
  FillRect(canvas, colour, r.X, r.Y + r.H - width, r.W, width);
  FillRect(canvas, colour, r.X, r.Y + width, width, r.H - 2 * width);
  FillRect(canvas, colour, r.X + r.W - width, r.Y + width, width, r.H - 2 * width);
}

void Rings(Canvas& canvas, const PixelRect& cell, int light, int dark) {
  static const PixelImage lightInk(1, 1, Rgb(0xFFFFFF));
  static const PixelImage darkInk(1, 1, Rgb(0x000000));
  Ring(canvas, lightInk, cell, light);
  Ring(canvas, darkInk, {cell.X + light, cell.Y + light, cell.W - 2 * light, cell.H - 2 * light},
       dark);
}

}  // namespace

int CursorRingWidth(int cellSize) {
  return std::max(2, cellSize / 16);
}

void DrawCursorOutline(Canvas& canvas, int x, int y, int cellSize) {
  if (cellSize < 8) return;
  Rings(canvas, {x * cellSize, y * cellSize, cellSize, cellSize}, CursorRingWidth(cellSize), 1);
}

void DrawCursorOutlineScaled(Canvas& canvas, const PixelRect& cell, int cellSize, double ratio) {
  if (cellSize < 8) return;
  const int light = std::max(1, ToDevice(CursorRingWidth(cellSize), ratio));
  Rings(canvas, cell, light, std::max(1, ToDevice(1, ratio)));
}

}  // namespace tesselka
