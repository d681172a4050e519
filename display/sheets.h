// SPDX-License-Identifier: MIT
// The pictures every cell is painted from: a 16-pixel tile for each colour and link mask,
// and a 64-pixel block for each background pattern.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "assets/sheet_art.h"
#include "assets/sheet_layout.h"
#include "platform/pixel_image.h"

namespace tesselka {

// Where one picture lies: the square of Image whose top-left pixel is (X, Y). Tiles are
// kTileSize pixels square, pattern blocks kPatternBlock.
struct Picture {
  const PixelImage* Image = nullptr;  // none: the source has no such picture
  int X = 0, Y = 0;
  explicit operator bool() const { return Image != nullptr; }
};

class Pictures {
 public:
  virtual ~Pictures() = default;
  // Colour 1..18 and link mask 0..15; any other value, or a tile the source lacks, is none.
  virtual Picture Tile(int color, int mask) = 0;
  // Pattern 0..9; anything else is none.
  virtual Picture PatternBlock(int type) = 0;
};

// Two whole sheets: the tile sheet, 16 link masks across and 18 colours down, and the
// pattern sheet, the ten blocks side by side. Any pictures in that layout serve; a tile
// sheet too small for a tile has none of it.
class Sheets final : public Pictures {
 public:
  Sheets() = default;
  Sheets(PixelImage tileSheet, PixelImage patternSheet)
      : TileSheet(std::move(tileSheet)), PatternSheet(std::move(patternSheet)) {}

  Picture Tile(int color, int mask) override {
    if (color < 1 || color > kSheetColors || mask < 0 || mask >= kSheetMasks) return {};
    if (color * kTileSize > TileSheet.Height() || (mask + 1) * kTileSize > TileSheet.Width())
      return {};
    return {&TileSheet, mask * kTileSize, (color - 1) * kTileSize};
  }
  // A pattern sheet cut short still gives what it has: copies clip to the image.
  Picture PatternBlock(int type) override {
    if (type < 0 || type >= kPatternCount) return {};
    return {&PatternSheet, type * kPatternBlock, 0};
  }

  PixelImage TileSheet;
  PixelImage PatternSheet;
};

// The game's pictures, each drawn by the art code the first time it is asked for: a board
// shows a few dozen of the 288 tiles and one of the ten patterns, so drawing the whole
// sheets at start cost time and memory for pictures that are never shown.
class DrawnPictures final : public Pictures {
 public:
  Picture Tile(int color, int mask) override {
    if (color < 1 || color > kSheetColors || mask < 0 || mask >= kSheetMasks) return {};
    if (!tiles_) tiles_ = std::make_unique<TileArray>();
    PixelImage& tile =
        (*tiles_)[static_cast<size_t>(color - 1) * kSheetMasks + static_cast<size_t>(mask)];
    if (tile.Width() == 0) {
      tile = PixelImage(kTileSize, kTileSize);
      DrawTileArt(tile, 0, 0, kTileSize, color, mask);
    }
    return {&tile, 0, 0};
  }
  Picture PatternBlock(int type) override {
    if (type < 0 || type >= kPatternCount) return {};
    PixelImage& block = blocks_[static_cast<size_t>(type)];
    if (block.Width() == 0) block = DrawPatternBlock(type, 1, kPatternBlock / kMotifSize);
    return {&block, 0, 0};
  }

 private:
  using TileArray = std::array<PixelImage, std::size_t{kSheetColors} * kSheetMasks>;
  std::unique_ptr<TileArray> tiles_;  // by (colour - 1) * 16 + mask, made with the first tile
  std::array<PixelImage, kPatternCount> blocks_;
};

}  // namespace tesselka
