// SPDX-License-Identifier: MIT
#include "assets/sheet_art.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace tesselka {
namespace {

constexpr TileColors kColors[kSheetColors] = {
    {Rgb(0xBF3F3F), Rgb(0xFF7F7F), Rgb(0x800000)}, {Rgb(0x3FBF3F), Rgb(0x7FFF7F), Rgb(0x008000)},
    {Rgb(0x3F3FBF), Rgb(0x7F7FFF), Rgb(0x000080)}, {Rgb(0xBFBF3F), Rgb(0xFFFF7F), Rgb(0x808000)},
    {Rgb(0x3FBFBF), Rgb(0x7FFFFF), Rgb(0x008080)}, {Rgb(0xBF3FBF), Rgb(0xFF7FFF), Rgb(0x800080)},
    {Rgb(0xBF803F), Rgb(0xFFBF7F), Rgb(0x804000)}, {Rgb(0x80BF3F), Rgb(0xBFFF7F), Rgb(0x408000)},
    {Rgb(0x3FBF80), Rgb(0x7FFFBF), Rgb(0x008040)}, {Rgb(0x3F80BF), Rgb(0x7FBFFF), Rgb(0x004080)},
    {Rgb(0x803FBF), Rgb(0xBF7FFF), Rgb(0x400080)}, {Rgb(0xBF3F80), Rgb(0xFF7FBF), Rgb(0x800040)},
    {Rgb(0xBF9090), Rgb(0xFFCFCF), Rgb(0x805050)}, {Rgb(0x90BF90), Rgb(0xCFFFCF), Rgb(0x508050)},
    {Rgb(0x9090BF), Rgb(0xCFCFFF), Rgb(0x505080)}, {Rgb(0xBFBF90), Rgb(0xFFFFCF), Rgb(0x808050)},
    {Rgb(0x90BFBF), Rgb(0xCFFFFF), Rgb(0x508080)}, {Rgb(0xBF90BF), Rgb(0xFFCFFF), Rgb(0x805080)},
};

constexpr uint16_t kMotifs[kPatternCount][kMotifSize] = {
    {0xF55F, 0x0550, 0xF55F, 0x0550, 0x5FF5, 0x5005, 0x5FF5, 0x5005, 0x5FF5, 0x5005, 0x5FF5, 0x5005,
     0xF55F, 0x0550, 0xF55F, 0x0550},
    {0xFAAF, 0xF5D7, 0xFAAF, 0xF5D7, 0xA082, 0x5085, 0xA082, 0x5085, 0xFFFF, 0x5085, 0xA082, 0x5085,
     0xA082, 0xF5DF, 0xFAAF, 0xF5DF},
    {0x0140, 0x2AAA, 0x5545, 0x2AAA, 0x5545, 0x000A, 0x5145, 0xAAAA, 0x5145, 0xAAAA, 0x5145, 0x2800,
     0x5155, 0x2AAA, 0x5155, 0x2AAA},
    {0x1511, 0x2A80, 0x1515, 0xAAAA, 0x1515, 0x002A, 0x5114, 0xAAAA, 0x5114, 0xA800, 0x5151, 0xAAAA,
     0x5151, 0x02A8, 0x1151, 0xA82A},
    {0x1144, 0x6EBB, 0x5145, 0xB146, 0x4141, 0x46B1, 0x4551, 0xBB6E, 0x4411, 0xBB6E, 0x4551, 0x46B1,
     0x4141, 0xB146, 0x5145, 0x6EBB},
    {0x4221, 0xC221, 0x1DDC, 0x2222, 0x2222, 0x2222, 0xDC1D, 0x21C2, 0x2142, 0x21C2, 0xDC1D, 0x2222,
     0x2222, 0x2222, 0x1DDC, 0xC221},
    {0xDFF7, 0xD836, 0x2008, 0xD837, 0xD836, 0x8442, 0x8283, 0x8103, 0x8283, 0x8442, 0xD836, 0xD837,
     0x2008, 0xD836, 0xDFF7, 0x9393},
    {0x0220, 0x0200, 0x3AFE, 0x2202, 0x2222, 0x2220, 0xAE3F, 0x2000, 0x2002, 0x0002, 0xFE3A, 0x0222,
     0x2222, 0x2022, 0x3FAE, 0x0020},
    {0x600C, 0xC818, 0x8C31, 0x0663, 0x6306, 0x318C, 0x18C8, 0x0C60, 0x0630, 0x1318, 0x318C, 0x60C6,
     0xC660, 0x8C31, 0x1813, 0x3006},
    {0xF1E0, 0xF1F1, 0xE0F1, 0xC07B, 0x0E1B, 0x0E04, 0x0E1B, 0xC07B, 0xE0F1, 0xF1F1, 0xF1E0, 0x7BC0,
     0x1B0E, 0x040E, 0x1B0E, 0x7BC0},
};

// a moved num/den of the way to b, each channel rounded to nearest.
uint32_t Mix(uint32_t a, uint32_t b, int num, int den) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    const int c = (ca * (den - num) + cb * num + den / 2) / den;
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

// The pipe of a tile as a set of pixels: the ring square plus one arm per link bit. Arms run
// on past the tile's edges, so their walls reach the frame without being capped: the pipe
// carries on into the neighbour instead of ending in a bevelled stub.
struct PipeShape {
  int LoX, HiX, LoY, HiY, Mask;
  bool Contains(int x, int y) const {
    const bool rows = y >= LoY && y <= HiY, cols = x >= LoX && x <= HiX;
    if (rows && cols) return true;
    if (rows && x > HiX && (Mask & 1)) return true;
    if (cols && y > HiY && (Mask & 2)) return true;
    if (rows && x < LoX && (Mask & 4)) return true;
    if (cols && y < LoY && (Mask & 8)) return true;
    return false;
  }
  // Whether the square of pixels within `d` of (x, y) lies wholly in the pipe. What is not
  // pipe is made of half-planes (missing arms) and the four corner quadrants, each reaching
  // away from the ring, so a square that enters one of them has a corner in it.
  bool ContainsSquare(int x, int y, int d) const {
    return Contains(x - d, y - d) && Contains(x + d, y - d) && Contains(x - d, y + d) &&
           Contains(x + d, y + d);
  }
};

// The shade level of one pipe pixel. The pipe's edge is found by the nearest outside pixels
// (in rings of growing Chebyshev distance); those above or to the left light the pixel, those
// below or to the right darken it. Counting both rather than taking a direction per side
// gives one rule for every mask: straight walls, the ring's mitred corners (where light and
// dark tie, the pixel keeps the face colour, as the frame's two off corners do) and the
// concave corners where an arm meets the ring all fall out of it.
int PipeLevel(const PipeShape& pipe, int x, int y, int bands, int unit) {
  const int reach = bands * unit;
  // The pipe's floor stays the face colour: the walls alone carry the relief, and a plain
  // floor keeps the colour of a placed tile's pipe the same as its body at small cell sizes.
  if (pipe.ContainsSquare(x, y, reach)) return 0;
  for (int d = 1; d <= reach; ++d) {
    int light = 0, dark = 0;
    for (int dy = -d; dy <= d; ++dy) {
      const bool edgeRow = dy == -d || dy == d;
      for (int dx = -d; dx <= d; dx += edgeRow ? 1 : 2 * d) {  // only the ring at d
        if (pipe.Contains(x + dx, y + dy)) continue;
        if (dx + dy < 0) ++light;
        if (dx + dy > 0) ++dark;
      }
    }
    if (light == 0 && dark == 0) continue;
    // Outermost band is the strongest: for two bands 2/3 and 1/3 of the way to highlight or
    // shadow, which rounds the pipe's sides instead of stepping them.
    const int level = bands - (d - 1) / unit;
    if (light > dark) return level;
    if (dark > light) return -level;
    return 0;
  }
  return 0;
}

int BandsFor(int size, int unit) {
  return std::max(1, static_cast<int>(std::lround(size / (8.0 * unit))));
}

}  // namespace

const TileColors& ColorsOf(int color) {
  assert(color >= 1 && color <= kSheetColors);
  return kColors[color - 1];
}

uint16_t MotifRow(int type, int row) {
  assert(type >= 0 && type < kPatternCount && row >= 0 && row < kMotifSize);
  return kMotifs[type][row];
}

int TileUnitFor(int size) {
  return std::max(1, static_cast<int>(std::lround(size / double(kTileSize))));
}

TileRelief MakeTileRelief(int width, int height, int unit, int mask) {
  assert(width >= 8 && height >= 8 && unit >= 1);
  const int bands = BandsFor(std::min(width, height), unit);
  const int loX = static_cast<int>(std::lround(width / 4.0));
  const int loY = static_cast<int>(std::lround(height / 4.0));
  const PipeShape pipe{loX, width - 1 - loX, loY, height - 1 - loY, mask};
  // The first pixel of the right and of the bottom frame line.
  const int farX = width - unit, farY = height - unit;
  TileRelief r;
  r.Width = width;
  r.Height = height;
  r.Steps = bands + 1;
  r.Levels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int level = 0;
      if ((x >= farX && y < unit) || (x < unit && y >= farY)) {
        level = 0;  // where highlight meets shadow, neither wins
      } else if (x < unit || y < unit) {
        level = r.Steps;
      } else if (x >= farX || y >= farY) {
        level = -r.Steps;
      } else if (pipe.Contains(x, y)) {
        level = PipeLevel(pipe, x, y, bands, unit);
      }
      r.Levels[static_cast<size_t>(y) * width + x] = static_cast<int8_t>(level);
    }
  }
  return r;
}

void PaintTileRelief(PixelImage& image, int x0, int y0, const TileRelief& relief, int color) {
  const TileColors& c = ColorsOf(color);
  // One shade per level, worked out once rather than per pixel.
  std::vector<uint32_t> shades(static_cast<size_t>(2 * relief.Steps + 1));
  for (int level = -relief.Steps; level <= relief.Steps; ++level) {
    const int index = level + relief.Steps;
    shades[static_cast<size_t>(index)] =
        level == 0 ? c.Face
                   : Mix(c.Face, level > 0 ? c.Highlight : c.Shadow, std::abs(level), relief.Steps);
  }
  const int w = relief.Width;
  for (int y = 0; y < relief.Height; ++y) {
    const int8_t* levels = relief.Levels.data() + static_cast<size_t>(y) * w;
    uint32_t* out = image.Row(y0 + y) + x0;
    for (int x = 0; x < w; ++x) {
      const int index = levels[x] + relief.Steps;
      out[x] = shades[static_cast<size_t>(index)];
    }
  }
}

void DrawScaledTileArt(PixelImage& image, int x0, int y0, int size, int unit, int color, int mask) {
  PaintTileRelief(image, x0, y0, MakeTileRelief(size, size, unit, mask), color);
}

void DrawTileArt(PixelImage& image, int x0, int y0, int size, int color, int mask) {
  assert(size >= 8 && size % 8 == 0);
  DrawScaledTileArt(image, x0, y0, size, 1, color, mask);
}

PixelImage DrawTileSheet() {
  PixelImage sheet(kSheetMasks * kTileSize, kSheetColors * kTileSize);
  // One relief per mask serves all 18 rows: the sheet is drawn at start, so its cost counts.
  for (int mask = 0; mask < kSheetMasks; ++mask) {
    const TileRelief relief = MakeTileRelief(kTileSize, kTileSize, 1, mask);
    for (int color = 1; color <= kSheetColors; ++color)
      PaintTileRelief(sheet, mask * kTileSize, (color - 1) * kTileSize, relief, color);
  }
  return sheet;
}

PixelImage DrawPatternSheet() {
  PixelImage sheet(kPatternCount * kPatternBlock, kPatternBlock);
  for (int y = 0; y < sheet.Height(); ++y) {
    for (int x = 0; x < sheet.Width(); ++x) {
      const int type = x / kPatternBlock;
      const int bit = kMotifSize - 1 - x % kMotifSize;
      const bool on = (MotifRow(type, y % kMotifSize) >> bit) & 1;
      sheet.Set(x, y, on ? kPatternOn : kPatternOff);
    }
  }
  return sheet;
}

PixelImage DrawPatternBlock(int type, int unit, int repeats) {
  const int period = kMotifSize * unit;
  PixelImage block(period * repeats, period * repeats);
  for (int y = 0; y < block.Height(); ++y) {
    const uint16_t row = MotifRow(type, (y % period) / unit);
    for (int x = 0; x < block.Width(); ++x) {
      const bool on = (row >> (kMotifSize - 1 - (x % period) / unit)) & 1;
      block.Set(x, y, on ? kPatternOn : kPatternOff);
    }
  }
  return block;
}

namespace {

// Four bends turned toward the centre, so the pipes close into one loop across the colours.
PixelImage DrawIconAtTile(int tile) {
  PixelImage icon(2 * tile, 2 * tile);
  DrawTileArt(icon, 0, 0, tile, 1, 1 | 2);        // red: right and down
  DrawTileArt(icon, tile, 0, tile, 2, 4 | 2);     // green: left and down
  DrawTileArt(icon, 0, tile, tile, 3, 1 | 8);     // blue: right and up
  DrawTileArt(icon, tile, tile, tile, 4, 4 | 8);  // yellow: left and up
  return icon;
}

}  // namespace

PixelImage DrawIcon(int size) {
  // 16 and 48 are drawn natively (8- and 24-pixel tiles) rather than resampled, which would
  // either blur the bevels or give uneven pixel widths. Multiples of 32 blow the 32 design up
  // pixel for pixel, so the large icons stay crisp pixel art like the board.
  if (size == 16 || size == 48) return DrawIconAtTile(size / 2);
  if (size < 32 || size % 32 != 0) {
    assert(!"icon size must be 16, 48 or a multiple of 32");
    return {};
  }
  PixelImage base = DrawIconAtTile(16);  // not const: returned below, so it can move
  if (size == 32) return base;
  const int scale = size / 32;
  PixelImage icon(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) icon.Set(x, y, base.At(x / scale, y / scale));
  }
  return icon;
}

}  // namespace tesselka
