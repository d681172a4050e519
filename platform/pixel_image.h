// SPDX-License-Identifier: MIT
// A plain 32-bit pixel picture (0xAARRGGBB, alpha always 0xFF): the board surface's backing
// image, the tile and pattern sheets, and their scaled copies. No toolkit types, so drawing
// runs and is tested without a display; the window wraps the same memory for the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesselka {

struct PixelRect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool Empty() const { return W <= 0 || H <= 0; }
};

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, uint32_t fill = 0xFF000000u)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, uint32_t argb) { Row(y)[x] = argb; }
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }
  int BytesPerLine() const { return width_ * 4; }

  bool operator==(const PixelImage& o) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

constexpr uint32_t Rgb(uint32_t rgb) {
  return 0xFF000000u | rgb;
}

}  // namespace tesselka
