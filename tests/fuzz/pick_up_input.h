// SPDX-License-Identifier: MIT
// Writing inputs in fuzz_pick_up's layout, for the seed maker: see fuzz_pick_up.cpp for
// what each byte means.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace tesselka::fuzz {

enum class Event : uint8_t {
  kPress = 0,
  kMove = 1,
  kRelease = 2,
  kSecondPress = 3,
  kCellSize = 4,
  kRepaint = 5,
  kClose = 6,
  kFar = 7
};

class PickUpInput {
 public:
  explicit PickUpInput(int cellSize, int fillColor = 0, int fillLinks = 0)
      : bytes_{static_cast<uint8_t>(cellSize - 16), static_cast<uint8_t>(fillColor),
               static_cast<uint8_t>(fillLinks)} {}

  // The tiles of a board (free cells left out), then the mouse text; call once each, in
  // this order, before any event.
  void Board(const Grid& color, const Grid& links) {
    std::vector<uint8_t> entries;
    int n = 0;
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x)
        if (color[y][x] > 0 && n < 255) {
          entries.push_back(static_cast<uint8_t>(y * kBoardSize + x));
          entries.push_back(static_cast<uint8_t>(color[y][x]));
          entries.push_back(static_cast<uint8_t>(links[y][x]));
          ++n;
        }
    bytes_.push_back(static_cast<uint8_t>(n));
    bytes_.insert(bytes_.end(), entries.begin(), entries.end());
  }
  void NoTiles() { bytes_.push_back(0); }
  void Config(const std::string& text) {
    bytes_.push_back(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  // x and y in pixels; buttonIndex 0..3 stands for left, right, middle, none.
  void Add(Event e, double x = 0, double y = 0, int buttonIndex = 0, int shift = 0) {
    bytes_.push_back(static_cast<uint8_t>(static_cast<int>(e) | buttonIndex << 3 | shift << 5));
    for (double v : {x, y}) {
      const auto q = static_cast<uint16_t>(static_cast<int16_t>(v * 4));
      bytes_.push_back(static_cast<uint8_t>(q & 0xFF));
      bytes_.push_back(static_cast<uint8_t>(q >> 8));
    }
  }
  // The cell size event reads its size from x: 16 + (x * 4) % 33.
  // Adds a whole number of pixels to the next event's x (or y).
  void Far(int32_t offset, bool onY = false) {
    const auto u = static_cast<uint32_t>(offset);
    bytes_.push_back(static_cast<uint8_t>(static_cast<int>(Event::kFar) | (onY ? 8 : 0)));
    for (uint32_t half : {u >> 16, u & 0xFFFF}) {
      bytes_.push_back(static_cast<uint8_t>(half & 0xFF));
      bytes_.push_back(static_cast<uint8_t>(half >> 8));
    }
  }
  void CellSize(int size) { Add(Event::kCellSize, (size - 16) / 4.0); }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace tesselka::fuzz
