// SPDX-License-Identifier: MIT
// The two pictures every cell is painted from.
#pragma once

#include "assets/sheet_layout.h"
#include "platform/pixel_image.h"

namespace tesselka {

struct Sheets {
  PixelImage TileSheet;     // 16 link masks across, 18 colours down
  PixelImage PatternSheet;  // ten two-colour background blocks side by side
};

}  // namespace tesselka
