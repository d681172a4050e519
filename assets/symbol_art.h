// SPDX-License-Identifier: MIT
// One symbol per tile colour, so that groups can be told apart without telling colours
// apart: white shapes with a black outline, which read over every face colour and survive a
// black-and-white print. Drawn in code at each cell size rather than scaled from one picture,
// so a 48-pixel cell gets round discs and a thin outline instead of blown-up pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixel_image.h"

namespace tesselka {

constexpr int kSymbolCount = 18;  // one per colour 1..18
constexpr uint32_t kSymbolWhite = Rgb(0xFFFFFF);
constexpr uint32_t kSymbolBlack = Rgb(0x000000);

enum class Ink : uint8_t { None, Black, White };

// A symbol as drawn for one cell size: a square box of inks, None letting the tile show.
struct SymbolGlyph {
  int Box = 0;            // edge of the box in pixels
  int Offset = 0;         // the box's top-left corner from the cell's top-left corner, both ways
  std::vector<Ink> Inks;  // Box x Box, row by row

  Ink At(int x, int y) const { return Inks[static_cast<size_t>(y) * Box + x]; }
  bool operator==(const SymbolGlyph&) const = default;
};

// The symbol of colour 1..18 for cells of `cellSize` pixels. The box sits in the tile's
// top-left corner, away from the pipe ring where the arms meet. An empty glyph (Box 0) for a
// colour out of range or a cell too small to hold a shape.
SymbolGlyph DrawSymbol(int color, int cellSize);

// Puts the glyph over the cell whose top-left corner is (x0, y0) of `image`: its white and
// black pixels replace the tile's, the rest is left as it is. Clipped to the image.
void StampSymbol(PixelImage& image, int x0, int y0, const SymbolGlyph& glyph);

}  // namespace tesselka
