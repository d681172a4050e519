// SPDX-License-Identifier: MIT
// The layout of the two picture sheets, shared by the code that draws them and the code that
// paints the board from them.
#pragma once

namespace tesselka {

constexpr int kTileSize = 16;      // pixels per tile edge on the tile sheet
constexpr int kSheetMasks = 16;    // link masks 0..15, one per column
constexpr int kSheetColors = 18;   // colours 1..18, one per row
constexpr int kMotifSize = 16;     // pixels per background motif edge
constexpr int kPatternCount = 10;  // background types 0..9
constexpr int kPatternBlock = 64;  // each pattern block shows its motif 4 x 4 times

}  // namespace tesselka
