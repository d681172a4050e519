// SPDX-License-Identifier: MIT
#include "display/cursor_outline.h"

#include <algorithm>

namespace tesselka {

namespace {

// The canvas copies scaled pictures; a one-pixel picture scaled to a rectangle fills it.
void FillRect(Canvas& canvas, const PixelImage& colour, int x, int y, int w, int h) {
  canvas.Copy(colour, x, y, w, h, 0, 0, 1, 1);
}

void Ring(Canvas& canvas, const PixelImage& colour, int x, int y, int size, int width) {
  FillRect(canvas, colour, x, y, size, width);
  FillRect(canvas, colour, x, y + size - width, size, width);
  FillRect(canvas, colour, x, y + width, width, size - 2 * width);
  FillRect(canvas, colour, x + size - width, y + width, width, size - 2 * width);
}

}  // namespace

int CursorRingWidth(int cellSize) {
  return std::max(2, cellSize / 16);
}

void DrawCursorOutline(Canvas& canvas, int x, int y, int cellSize) {
  if (cellSize < 8) return;
  static const PixelImage light(1, 1, Rgb(0xFFFFFF));
  static const PixelImage dark(1, 1, Rgb(0x000000));
  const int w = CursorRingWidth(cellSize);
  Ring(canvas, light, x * cellSize, y * cellSize, cellSize, w);
  Ring(canvas, dark, x * cellSize + w, y * cellSize + w, cellSize - 2 * w, 1);
}

}  // namespace tesselka
