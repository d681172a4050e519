// SPDX-License-Identifier: MIT
// What the drawing layer draws with: put a rectangle of a picture somewhere, fill a
// rectangle with one colour. Everything is in the target's own pixels, the screen's. The
// window implements it with the toolkit's painter inside its paint event, straight onto the
// window's backing store; tests and tools with an image in memory (the canvas).
#pragma once

#include <cstdint>

#include "platform/pixel_image.h"

namespace tesselka {

class Drawing {
 public:
  virtual ~Drawing() = default;

  // Screen pixels to each board pixel.
  virtual double Ratio() const = 0;
  // Copies the source rectangle to the destination rectangle, scaled to its size by
  // nearest-pixel sampling (crisp tile edges), replacing the destination pixels. Both
  // rectangles are clipped: nothing outside the source or the target is read or written.
  virtual void Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                    int sh) = 0;
  // Every pixel of the rectangle becomes the colour (0xAARRGGBB, alpha 0xFF).
  virtual void Fill(const PixelRect& r, uint32_t argb) = 0;
};

}  // namespace tesselka
