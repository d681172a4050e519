// SPDX-License-Identifier: MIT
// The board surface's drawing operations over its persistent backing image. The game draws
// at any time, as the rules ask; the window only shows the rectangles that changed. The image
// is kept for the whole run, so whatever covers the board (the mouse dialog, another window)
// is restored from it without asking the game to paint.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/pixel_image.h"

namespace tesselka {

// Where board pixel `logical` falls on a screen with `ratio` screen pixels to the board's one.
inline int ToDevice(int logical, double ratio) {
  // Most screens have a ratio of 1, and a repaint asks this four times a cell.
  if (ratio == 1.0) return logical;
  return static_cast<int>(std::lround(logical * ratio));
}

class Canvas {
 public:
  // A new black image of the given interior size.
  void Resize(int width, int height) { Resize(width, height, 1.0); }
  // The same for a screen with `ratio` pixels to each board pixel: the image then has the
  // screen's pixels, width x height board pixels (rounded), and everything drawn into it is
  // in screen pixels. Sizes and positions the game works with stay in board pixels.
  void Resize(int width, int height, double ratio);
  const PixelImage& Image() const { return image_; }
  double Ratio() const { return ratio_; }
  int LogicalWidth() const { return logicalWidth_; }
  int LogicalHeight() const { return logicalHeight_; }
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
  double ratio_ = 1.0;
  int logicalWidth_ = 0, logicalHeight_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace tesselka
