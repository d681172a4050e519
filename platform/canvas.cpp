// SPDX-License-Identifier: MIT
#include "platform/canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tesselka {

void Canvas::Resize(int width, int height, double ratio) {
  ratio_ = ratio > 0 ? ratio : 1.0;
  logicalWidth_ = std::max(width, 0);
  logicalHeight_ = std::max(height, 0);
  width_ = ToDevice(logicalWidth_, ratio_);
  height_ = ToDevice(logicalHeight_, ratio_);
  image_ = pixels_ == Pixels::Kept ? PixelImage(width_, height_) : PixelImage();
  ++revision_;  // even an empty image replaces what was drawn
  Changed({0, 0, width_, height_});
}

namespace {

// Source coordinate of destination pixel i when n source pixels span d destination pixels,
// sampled at the destination pixel's centre.
inline int Sample(int i, int n, int d) {
  return static_cast<int>((2LL * i + 1) * n / (2LL * d));
}

}  // namespace

void Canvas::Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                  int sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // Wholly beyond the image: nothing to do, and every sum below then stays within int.
  if (dx >= width_ || dy >= height_ || dx < -dw || dy < -dh) return;
  // The part of the destination that lies on the image.
  const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
  const int x1 = std::min(dx + dw, width_), y1 = std::min(dy + dh, height_);
  if (x0 >= x1 || y0 >= y1) return;
  const bool kept = pixels_ == Pixels::Kept;

  if (dw == sw && dh == sh) {
    // Unscaled: whole rows at a time, clipped to the source as well.
    const int cx0 = std::max(x0, dx - sx), cx1 = std::min(x1, dx - sx + src.Width());
    const int cy0 = std::max(y0, dy - sy), cy1 = std::min(y1, dy - sy + src.Height());
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const size_t bytes = static_cast<size_t>(cx1 - cx0) * sizeof(uint32_t);
    for (int y = cy0; kept && y < cy1; ++y)
      std::memcpy(image_.Row(y) + cx0, src.Row(y - dy + sy) + (cx0 - dx + sx), bytes);
    Changed({cx0, cy0, cx1 - cx0, cy1 - cy0});
    return;
  }

  if (!kept) {
    Changed({x0, y0, x1 - x0, y1 - y0});
    return;
  }
  // The source column of each destination column, worked out once rather than per row.
  std::vector<int> srcX(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) srcX[x - x0] = sx + Sample(x - dx, sw, dw);
  for (int y = y0; y < y1; ++y) {
    const int srcY = sy + Sample(y - dy, sh, dh);
    if (srcY < 0 || srcY >= src.Height()) continue;
    const uint32_t* in = src.Row(srcY);
    uint32_t* out = image_.Row(y);
    for (int x = x0; x < x1; ++x) {
      const int from = srcX[x - x0];
      if (from >= 0 && from < src.Width()) out[x] = in[from];
    }
  }
  Changed({x0, y0, x1 - x0, y1 - y0});
}

void Canvas::FillBlack(int x1, int y1, int x2, int y2) {
  // Clipped first: corners far off the image keep every sum within int.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  if (x1 > x2 || y1 > y2) return;
  Fill({x1, y1, x2 - x1 + 1, y2 - y1 + 1}, 0xFF000000u);
}

void Canvas::Fill(const PixelRect& r, uint32_t argb) {
  if (r.Empty() || r.X >= width_ || r.Y >= height_ || r.X < -r.W || r.Y < -r.H) return;
  const int x1 = std::max(r.X, 0), y1 = std::max(r.Y, 0);
  const int x2 = std::min(r.X + r.W, width_), y2 = std::min(r.Y + r.H, height_);
  if (x1 >= x2 || y1 >= y2) return;
  if (pixels_ == Pixels::Kept)
    for (int y = y1; y < y2; ++y) std::fill(image_.Row(y) + x1, image_.Row(y) + x2, argb);
  Changed({x1, y1, x2 - x1, y2 - y1});
}

}  // namespace tesselka
