// SPDX-License-Identifier: MIT
// The board surface's drawing operations over its persistent backing image. The game draws
// at any time, as the rules ask; the window only shows the rectangles that changed. The image
// is kept for the whole run, so whatever covers the board (the mouse dialog, another window)
// is restored from it without asking the game to paint.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/pixel_image.h"

namespace tesselka {

class Canvas {
 public:
  // A new black image of the given interior size.
  void Resize(int width, int height);
  const PixelImage& Image() const { return image_; }
  // Hands the image over without a copy and leaves an empty one, for a canvas used only to
  // make a picture.
  PixelImage TakeImage() {
    ++revision_;
    return std::exchange(image_, PixelImage());
  }

  // Copies the source rectangle to the destination rectangle, scaled to its size by
  // nearest-pixel sampling (crisp tile edges), replacing the destination pixels. Both
  // rectangles are clipped: nothing outside either image is read or written.
  void Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

  // Every pixel from (x1, y1) to (x2, y2), both corners included, becomes black.
  void FillBlack(int x1, int y1, int x2, int y2);

  // Told of every changed rectangle (already clipped to the image).
  std::function<void(const PixelRect&)> OnChanged;

  // Goes up with every change of the image, whoever made it: a drawer that remembers what it
  // left on the image can tell whether anything else has drawn since.
  uint64_t Revision() const { return revision_; }

 private:
  void Changed(const PixelRect& r) {
    if (r.Empty()) return;
    ++revision_;
    if (OnChanged) OnChanged(r);
  }

  PixelImage image_;
  uint64_t revision_ = 0;
};

}  // namespace tesselka
