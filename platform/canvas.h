// The board surface's drawing operations over its persistent backing image. The game draws
// at any time, as the rules ask; the window only shows the rectangles that changed. The image
// is kept for the whole run, so whatever covers the board (the mouse dialog, another window)
// is restored from it without asking the game to paint.
#pragma once

#include <functional>

#include "platform/pixel_image.h"

namespace tesselka {

class Canvas {
 public:
  // A new black image of the given interior size.
  void Resize(int width, int height);
  const PixelImage& Image() const { return image_; }

  // Copies the source rectangle to the destination rectangle, scaled to its size by
  // nearest-pixel sampling (crisp tile edges), replacing the destination pixels. Both
  // rectangles are clipped: nothing outside either image is read or written.
  void Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

  // Every pixel from (x1, y1) to (x2, y2), both corners included, becomes black.
  void FillBlack(int x1, int y1, int x2, int y2);

  // Told of every changed rectangle (already clipped to the image).
  std::function<void(const PixelRect&)> OnChanged;

 private:
  void Changed(const PixelRect& r) {
    if (OnChanged && !r.Empty()) OnChanged(r);
  }

  PixelImage image_;
};

}  // namespace tesselka
