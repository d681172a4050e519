// The two pictures every cell is painted from.
#pragma once

#include "platform/pixel_image.h"

namespace tesselka {

constexpr int kTileSize = 16;      // pixels per tile edge on the tile sheet
constexpr int kPatternBlock = 64;  // pixels per pattern block edge on the pattern sheet
constexpr int kPatternCount = 10;

struct Sheets {
  PixelImage TileSheet;     // 16 link masks across, 18 colours down
  PixelImage PatternSheet;  // ten two-colour background blocks side by side
};

}  // namespace tesselka
