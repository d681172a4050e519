// SPDX-License-Identifier: MIT
// The game's pictures, drawn in code: the tile sheet the board is painted from, the two-colour
// background patterns, and the window icon. Plain pixels, no toolkit, so the art is tested
// without a display and the committed PNGs are checked against it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assets/sheet_layout.h"
#include "platform/pixel_image.h"

namespace tesselka {

constexpr uint32_t kPatternOff = Rgb(0x000000);
constexpr uint32_t kPatternOn = Rgb(0x404040);

inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

// The three shades a tile's row is drawn in.
struct TileColors {
  uint32_t Face, Highlight, Shadow;
};

// Colour 1..18; anything else is a programming error (asserted).
const TileColors& ColorsOf(int color);

// Row 0..15 of motif 0..9; the most significant bit is the leftmost pixel.
uint16_t MotifRow(int type, int row);

// Draws one bevelled tile of edge `size` (8 or more, a multiple of 8) with its top-left at
// (x0, y0) of `image`. Link bits: 1 right, 2 down, 4 left, 8 up. The sheet uses size 16; the
// icon draws other sizes with the same rules.
void DrawTileArt(PixelImage& image, int x0, int y0, int size, int color, int mask);

// The sheet's 16-pixel design drawn straight at `size` pixels across (any size from 8), for
// screens with more pixels than the board has: the frame and each step of the pipe's walls
// are `unit` pixels wide everywhere on the tile, so a fractional enlargement never leaves
// one line a pixel wider than its neighbour, and the mitred corners are cut at the screen's
// own pixels. Size 16 with unit 1 is exactly the sheet's tile.
int TileUnitFor(int size);  // the unit that keeps the 16-pixel design's proportions

// A tile's shading apart from its colour, one level per pixel: 0 the face, +n (-n) n steps
// of Steps from the face toward the highlight (shadow). The same for every colour, so it is
// worked out once per link mask and size. A tile may be a pixel wider than high where a
// fractional enlargement leaves the board's cells a pixel apart in size.
struct TileRelief {
  int Width = 0, Height = 0;
  int Steps = 1;
  std::vector<int8_t> Levels;  // Width x Height, row by row
};
TileRelief MakeTileRelief(int width, int height, int unit, int mask);
// The relief in the shades of colour 1..18, top-left at (x0, y0) of `image`.
void PaintTileRelief(PixelImage& image, int x0, int y0, const TileRelief& relief, int color);
void DrawScaledTileArt(PixelImage& image, int x0, int y0, int size, int unit, int color, int mask);

// 256 x 288: the tile for colour c and mask m at (m * 16, (c - 1) * 16).
PixelImage DrawTileSheet();

// 640 x 64: pattern t's block at x = t * 64, its motif repeated four times each way.
PixelImage DrawPatternSheet();

// Pattern `type`'s motif with every bit `unit` x `unit` pixels, repeated `repeats` times each
// way: a block of 16 * unit * repeats pixels square. Unit 1 with 4 repeats is the sheet's
// block for the type.
PixelImage DrawPatternBlock(int type, int unit, int repeats);

// The window icon, size x size, for any size in kIconSizes.
PixelImage DrawIcon(int size);

}  // namespace tesselka
