// SPDX-License-Identifier: MIT
#include "display/cursor_outline.h"

#include <algorithm>

namespace tesselka {

namespace {

void FillRect(Drawing& canvas, uint32_t colour, int x, int y, int w, int h) {
  canvas.Fill({x, y, w, h}, colour);
}

// The side strips cover only the rows between the top and bottom ones, so no pixel is filled
// twice: a 32-pixel square with width 2 gets sides 28 high.
void Ring(Drawing& canvas, uint32_t colour, const PixelRect& r, int width) {
  FillRect(canvas, colour, r.X, r.Y, r.W, width);
  FillRect(canvas, colour, r.X, r.Y + r.H - width, r.W, width);
  FillRect(canvas, colour, r.X, r.Y + width, width, r.H - 2 * width);
  FillRect(canvas, colour, r.X + r.W - width, r.Y + width, width, r.H - 2 * width);
}

constexpr uint32_t kRefusedInk = 0xE02020;

// The no-entry bar, from the top-right corner inside the rings to the bottom-left one.
void Bar(Drawing& canvas, uint32_t colour, const PixelRect& inside, int width) {
  // The last offset at which the square brush still fits the shorter side, hence the inclusive
  // loop. A 32-pixel cell with rings of 2 and 1 leaves 26 inside, so n is 24.
  const int n = std::min(inside.W, inside.H) - width;
  for (int i = 0; i <= n; ++i)
    FillRect(canvas, colour, inside.X + inside.W - width - i, inside.Y + i, width, width);
}

void Rings(Drawing& canvas, const PixelRect& cell, int light, int dark, CursorLook look) {
  constexpr uint32_t lightInk = Rgb(0xFFFFFF);
  constexpr uint32_t darkInk = Rgb(0x000000);
  constexpr uint32_t refusedInk = Rgb(kRefusedInk);
  const bool refused = look == CursorLook::Refused;
  Ring(canvas, refused ? refusedInk : lightInk, cell, light);
  const PixelRect inner{cell.X + light, cell.Y + light, cell.W - 2 * light, cell.H - 2 * light};
  Ring(canvas, darkInk, inner, dark);
  if (refused)
    Bar(canvas, refusedInk,
        {inner.X + dark, inner.Y + dark, inner.W - 2 * dark, inner.H - 2 * dark}, light);
}

// The 0xFE mask drops each byte's low bit before the shift, which would otherwise spill into the
// channel below. Bytes 3 and 6 give 2 + 2 = 4. The result is always opaque.
uint32_t Half(uint32_t a, uint32_t b) {
  // Each channel the mean of the two, rounded down: (a & b) + ((a ^ b) >> 1) per byte.
  return 0xFF000000u | ((a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1));
}

}  // namespace

int CursorRingWidth(int cellSize) {
  // The floor of 2 holds up to 47 pixels; beyond that each further 16 add one, so 64 gives 4.
  return std::max(2, cellSize / 16);
}

void DrawCursorOutline(Drawing& canvas, int x, int y, int cellSize, CursorLook look) {
  // At 8 pixels the rings take 3 from each side, leaving 2 in the middle.
  if (cellSize < 8) return;
  Rings(canvas, {x * cellSize, y * cellSize, cellSize, cellSize}, CursorRingWidth(cellSize), 1,
        look);
}

void DrawCursorOutlineScaled(Drawing& canvas, const PixelRect& cell, int cellSize, double ratio,
                             CursorLook look) {
  if (cellSize < 8) return;
  // The floor of one keeps a ring visible when a small ratio scales it to nothing.
  const int light = std::max(1, ToDevice(CursorRingWidth(cellSize), ratio));
  Rings(canvas, cell, light, std::max(1, ToDevice(1, ratio)), look);
}

void DrawSeeThrough(Canvas& canvas, const PixelImage& picture, const PixelRect& at) {
  const PixelImage& under = canvas.Image();
  const int x0 = std::max(at.X, 0), y0 = std::max(at.Y, 0);
  // Clipped to the target rectangle, the canvas and the picture, so both reads below stay inside
  // their images. With at.X = -5, x0 is 0 and reading starts at picture column 5.
  const int w = std::min({at.X + at.W, under.Width(), at.X + picture.Width()}) - x0;
  const int h = std::min({at.Y + at.H, under.Height(), at.Y + picture.Height()}) - y0;
  if (w <= 0 || h <= 0) return;
  PixelImage mixed(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      mixed.Set(x, y, Half(picture.At(x0 - at.X + x, y0 - at.Y + y), under.At(x0 + x, y0 + y)));
  canvas.Copy(mixed, x0, y0, w, h, 0, 0, w, h);
}

PixelImage SeeThrough(const PixelImage& picture, const PixelImage& under) {
  // Pictures of unequal size are mixed only over their shared top-left part.
  const int w = std::min(picture.Width(), under.Width());
  const int h = std::min(picture.Height(), under.Height());
  PixelImage mixed(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mixed.Set(x, y, Half(picture.At(x, y), under.At(x, y)));
  return mixed;
}

}  // namespace tesselka
