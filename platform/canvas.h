// SPDX-License-Identifier: MIT
// The drawing operations over an image in memory: what tests, tools and benchmarks draw the
// board into, and what a picture is made in. Without pixels (the window's) it keeps only the
// sizes and tells which rectangles each operation would change: the window then draws them in
// its paint event, and no picture of the board is kept between paints.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/drawing.h"
#include "platform/pixel_image.h"

namespace tesselka {

// Where board pixel `logical` falls on a screen with `ratio` screen pixels to the board's one.
inline int ToDevice(int logical, double ratio) {
  // Most screens have a ratio of 1, and a repaint asks this four times a cell.
  if (ratio == 1.0) return logical;
  return static_cast<int>(std::lround(logical * ratio));
}

class Canvas : public Drawing {
 public:
  enum class Pixels { Kept, None };
  Canvas() = default;
  explicit Canvas(Pixels pixels) : pixels_(pixels) {}

  // A new black image of the given interior size.
  void Resize(int width, int height) { Resize(width, height, 1.0); }
  // The same for a screen with `ratio` pixels to each board pixel: the image then has the
  // screen's pixels, width x height board pixels (rounded), and everything drawn into it is
  // in screen pixels. Sizes and positions the game works with stay in board pixels.
  void Resize(int width, int height, double ratio);
  const PixelImage& Image() const { return image_; }
  double Ratio() const override { return ratio_; }
  // The size in screen pixels, whether or not the pixels are kept.
  int Width() const { return width_; }
  int Height() const { return height_; }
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
  void Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
            int sh) override;
  void Fill(const PixelRect& r, uint32_t argb) override;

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

  Pixels pixels_ = Pixels::Kept;
  PixelImage image_;
  int width_ = 0, height_ = 0;
  double ratio_ = 1.0;
  int logicalWidth_ = 0, logicalHeight_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace tesselka
