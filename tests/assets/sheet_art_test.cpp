// SPDX-License-Identifier: MIT
#include "assets/sheet_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace tesselka {
namespace {

// One channel (0 red, 1 green, 2 blue) of an 0xAARRGGBB pixel.
int Channel(uint32_t argb, int ch) {
  return static_cast<int>((argb >> (16 - 8 * ch)) & 0xFF);
}

// Every channel of `mid` lies between `from` and `to` (either order), both ends included.
bool Between(uint32_t from, uint32_t mid, uint32_t to) {
  for (int ch = 0; ch < 3; ++ch) {
    const int a = Channel(from, ch), m = Channel(mid, ch), b = Channel(to, ch);
    if (!((a <= m && m <= b) || (b <= m && m <= a))) return false;
  }
  return true;
}

std::string Hex(uint32_t argb) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "#%06X", argb & 0xFFFFFFu);
  return buf;
}

// --- Tile sheet -------------------------------------------------------------------------

// The palette as the art is meant to have it, checked on the drawn sheet rather than against
// the code's own table, so a transposed digit or a row drawn in its neighbour's colours shows
// up here.
struct PaletteCase {
  int Color;
  uint32_t Face, Highlight, Shadow;
};
constexpr PaletteCase kPalette[] = {
    {1, Rgb(0xBF3F3F), Rgb(0xFF7F7F), Rgb(0x800000)},
    {2, Rgb(0x3FBF3F), Rgb(0x7FFF7F), Rgb(0x008000)},
    {3, Rgb(0x3F3FBF), Rgb(0x7F7FFF), Rgb(0x000080)},
    {4, Rgb(0xBFBF3F), Rgb(0xFFFF7F), Rgb(0x808000)},
    {5, Rgb(0x3FBFBF), Rgb(0x7FFFFF), Rgb(0x008080)},
    {6, Rgb(0xBF3FBF), Rgb(0xFF7FFF), Rgb(0x800080)},
    {7, Rgb(0xBF803F), Rgb(0xFFBF7F), Rgb(0x804000)},
    {8, Rgb(0x80BF3F), Rgb(0xBFFF7F), Rgb(0x408000)},
    {9, Rgb(0x3FBF80), Rgb(0x7FFFBF), Rgb(0x008040)},
    {10, Rgb(0x3F80BF), Rgb(0x7FBFFF), Rgb(0x004080)},
    {11, Rgb(0x803FBF), Rgb(0xBF7FFF), Rgb(0x400080)},
    {12, Rgb(0xBF3F80), Rgb(0xFF7FBF), Rgb(0x800040)},
    {13, Rgb(0xBF9090), Rgb(0xFFCFCF), Rgb(0x805050)},
    {14, Rgb(0x90BF90), Rgb(0xCFFFCF), Rgb(0x508050)},
    {15, Rgb(0x9090BF), Rgb(0xCFCFFF), Rgb(0x505080)},
    {16, Rgb(0xBFBF90), Rgb(0xFFFFCF), Rgb(0x808050)},
    {17, Rgb(0x90BFBF), Rgb(0xCFFFFF), Rgb(0x508080)},
    {18, Rgb(0xBF90BF), Rgb(0xFFCFFF), Rgb(0x805080)},
};

TEST(TileSheetTest, FrameIsHighlightTopLeftShadowBottomRightWithFaceOffCorners) {
  const PixelImage sheet = DrawTileSheet();
  for (const PaletteCase& p : kPalette) {
    for (int mask : {0, 5, 10, 15}) {
      SCOPED_TRACE("colour " + std::to_string(p.Color) + " mask " + std::to_string(mask));
      const int x0 = mask * 16, y0 = (p.Color - 1) * 16;
      auto at = [&](int x, int y) { return sheet.At(x0 + x, y0 + y); };
      EXPECT_EQ(at(15, 0), p.Face);
      EXPECT_EQ(at(0, 15), p.Face);
      EXPECT_EQ(at(0, 0), p.Highlight);
      EXPECT_EQ(at(15, 15), p.Shadow);
      for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(at(i, 0), p.Highlight) << "top " << i;
        EXPECT_EQ(at(0, i), p.Highlight) << "left " << i;
        EXPECT_EQ(at(i + 1, 15), p.Shadow) << "bottom " << i + 1;
        EXPECT_EQ(at(15, i + 1), p.Shadow) << "right " << i + 1;
      }
      // The four corner squares inside the frame are never part of a pipe.
      for (int cy : {1, 12}) {
        for (int cx : {1, 12}) {
          for (int y = cy; y < cy + 3; ++y) {
            for (int x = cx; x < cx + 3; ++x) EXPECT_EQ(at(x, y), p.Face) << x << "," << y;
          }
        }
      }
    }
  }
}

// Whole tiles, pixel for pixel. H highlight, S shadow, '.' face; L and l the outer and inner
// light bevel (2/3 and 1/3 of the way from face to highlight), D and d the same toward
// shadow. These pin the ring's mitred corners, where light meets dark on the diagonal, and
// the corners where an arm meets the ring, which a per-side bevel gets wrong.
struct TileFixture {
  int Color, Mask;
  uint32_t L, l, D, d;
  std::array<const char*, 16> Rows;
};

// One fixture line per pixel row, so each reads as the tile it checks.
// clang-format off
const TileFixture kTileFixtures[] = {
    {1, 0, Rgb(0xEA6A6A), Rgb(0xD45454), Rgb(0x951515), Rgb(0xAA2A2A),
     {"HHHHHHHHHHHHHHH.",
      "H..............S",
      "H..............S",
      "H..............S",
      "H...LLLLLLL....S",
      "H...Llllll.D...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...L.dddddD...S",
      "H....DDDDDDD...S",
      "H..............S",
      "H..............S",
      "H..............S",
      ".SSSSSSSSSSSSSSS"}},
    {1, 6, Rgb(0xEA6A6A), Rgb(0xD45454), Rgb(0x951515), Rgb(0xAA2A2A),
     {"HHHHHHHHHHHHHHH.",
      "H..............S",
      "H..............S",
      "H..............S",
      "HLLLLLLLLLL....S",
      "Hlllllllll.D...S",
      "H.........dD...S",
      "H.........dD...S",
      "H.........dD...S",
      "H.........dD...S",
      "Hdddd.....dD...S",
      "HDDD.l....dD...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      ".SSSSSSSSSSSSSSS"}},
    {7, 9, Rgb(0xEAAA6A), Rgb(0xD49554), Rgb(0x955515), Rgb(0xAA6B2A),
     {"HHHHHHHHHHHHHHH.",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...Ll....d.LLLS",
      "H...Ll.....llllS",
      "H...Ll.........S",
      "H...Ll.........S",
      "H...Ll.........S",
      "H...Ll.........S",
      "H...L.dddddddddS",
      "H....DDDDDDDDDDS",
      "H..............S",
      "H..............S",
      "H..............S",
      ".SSSSSSSSSSSSSSS"}},
    {18, 15, Rgb(0xEABAEA), Rgb(0xD4A5D4), Rgb(0x956595), Rgb(0xAA7BAA),
     {"HHHHHHHHHHHHHHH.",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "HLLLLl....d.LLLS",
      "Hlllll.....llllS",
      "H..............S",
      "H..............S",
      "H..............S",
      "H..............S",
      "Hdddd.....dddddS",
      "HDDD.l....dDDDDS",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      "H...Ll....dD...S",
      ".SSSSSSSSSSSSSSS"}},
};
// clang-format on

TEST(TileSheetTest, TilesMatchDrawnFixtures) {
  const PixelImage sheet = DrawTileSheet();
  for (const TileFixture& f : kTileFixtures) {
    SCOPED_TRACE("colour " + std::to_string(f.Color) + " mask " + std::to_string(f.Mask));
    const TileColors& c = ColorsOf(f.Color);
    const int x0 = f.Mask * 16, y0 = (f.Color - 1) * 16;
    auto shadeOf = [&](char key) {
      const std::pair<char, uint32_t> shades[] = {
          {'H', c.Highlight}, {'S', c.Shadow}, {'.', c.Face}, {'L', f.L},
          {'l', f.l},         {'D', f.D},      {'d', f.d}};
      for (const auto& [k, argb] : shades) {
        if (k == key) return argb;
      }
      ADD_FAILURE() << "fixture key " << key;
      return uint32_t{0};
    };
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const uint32_t want = shadeOf(f.Rows[y][x]);
        EXPECT_EQ(Hex(sheet.At(x0 + x, y0 + y)), Hex(want)) << "at " << x << "," << y;
      }
    }
  }
}

TEST(TileSheetTest, LastTileSitsInTheBottomRightCorner) {
  const PixelImage sheet = DrawTileSheet();
  ASSERT_EQ(sheet.Width(), 256);
  ASSERT_EQ(sheet.Height(), 288);
  EXPECT_EQ(sheet.At(240, 272), Rgb(0xFFCFFF));  // colour 18's highlight, top-left of the cross
  EXPECT_EQ(sheet.At(255, 272), Rgb(0xBF90BF));
  EXPECT_EQ(sheet.At(240, 287), Rgb(0xBF90BF));
  EXPECT_EQ(sheet.At(255, 287), Rgb(0x805080));
  EXPECT_EQ(sheet.At(247, 272 + 1), Rgb(0xBF90BF));  // floor of the up arm
  EXPECT_EQ(sheet.At(244, 272 + 1), Rgb(0xEABAEA));  // its left wall
}

// Per link bit: two points on the arm's walls, and the point where the ring's side would close
// the pipe off. An arm is there exactly when its bit is set, and then the ring is open to it.
struct ArmCase {
  int Bit;
  int WallX, WallY;  // on the arm's lit wall, outer band
  int FarX, FarY;    // on the arm's shaded wall, outer band
  int SideX, SideY;  // middle of the ring's side facing the arm
  bool SideLit;      // that side, when closed, is one of the ring's light sides
};
constexpr ArmCase kArms[] = {
    {1, 13, 4, 13, 11, 11, 7, false},
    {2, 4, 13, 11, 13, 7, 11, false},
    {4, 2, 4, 2, 11, 4, 7, true},
    {8, 4, 2, 11, 2, 7, 4, true},
};

TEST(TileSheetTest, ArmsAppearExactlyForTheirLinkBits) {
  const PixelImage sheet = DrawTileSheet();
  for (int color = 1; color <= 18; ++color) {
    const TileColors& c = ColorsOf(color);
    for (int mask = 0; mask < 16; ++mask) {
      const int x0 = mask * 16, y0 = (color - 1) * 16;
      auto at = [&](int x, int y) { return sheet.At(x0 + x, y0 + y); };
      for (const ArmCase& a : kArms) {
        SCOPED_TRACE("colour " + std::to_string(color) + " mask " + std::to_string(mask) + " bit " +
                     std::to_string(a.Bit));
        if (mask & a.Bit) {
          EXPECT_TRUE(Between(c.Face, at(a.WallX, a.WallY), c.Highlight));
          EXPECT_NE(at(a.WallX, a.WallY), c.Face);
          EXPECT_TRUE(Between(c.Face, at(a.FarX, a.FarY), c.Shadow));
          EXPECT_NE(at(a.FarX, a.FarY), c.Face);
          EXPECT_EQ(at(a.SideX, a.SideY), c.Face) << "ring still closed toward the arm";
        } else {
          EXPECT_EQ(at(a.WallX, a.WallY), c.Face);
          EXPECT_EQ(at(a.FarX, a.FarY), c.Face);
          const uint32_t side = at(a.SideX, a.SideY);
          EXPECT_NE(side, c.Face) << "ring open with no arm";
          EXPECT_TRUE(Between(c.Face, side, a.SideLit ? c.Highlight : c.Shadow));
        }
      }
    }
  }
}

// In every row, the bevel steps evenly from face to highlight and from face to shadow, the
// outer band the stronger: a band drawn from the wrong row, or the two bands swapped, breaks
// the order.
TEST(TileSheetTest, BevelShadesStepFromFaceTowardHighlightAndShadow) {
  const PixelImage sheet = DrawTileSheet();
  for (int color = 1; color <= 18; ++color) {
    SCOPED_TRACE("colour " + std::to_string(color));
    const TileColors& c = ColorsOf(color);
    const int y = (color - 1) * 16 + 7;  // mask 0: the ring's left and right sides
    const uint32_t lightOuter = sheet.At(4, y), lightInner = sheet.At(5, y);
    const uint32_t darkInner = sheet.At(10, y), darkOuter = sheet.At(11, y);
    EXPECT_TRUE(Between(c.Face, lightInner, lightOuter));
    EXPECT_TRUE(Between(lightInner, lightOuter, c.Highlight));
    EXPECT_TRUE(Between(c.Face, darkInner, darkOuter));
    EXPECT_TRUE(Between(darkInner, darkOuter, c.Shadow));
    for (uint32_t shade : {lightOuter, lightInner, darkInner, darkOuter}) {
      EXPECT_NE(shade, c.Face);
      EXPECT_NE(shade, c.Highlight);
      EXPECT_NE(shade, c.Shadow);
    }
    EXPECT_NE(lightOuter, lightInner);
    EXPECT_NE(darkOuter, darkInner);
    EXPECT_EQ(sheet.At(7, y), c.Face);  // the floor
  }
}

// Hue in degrees, 0 up to 360, and saturation, 0..1, of an 0xAARRGGBB colour, as HSV has them.
double Hue(uint32_t argb) {
  const double r = Channel(argb, 0), g = Channel(argb, 1), b = Channel(argb, 2);
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi == lo) return 0;
  double h = hi == r   ? (g - b) / (hi - lo)
             : hi == g ? 2 + (b - r) / (hi - lo)
                       : 4 + (r - g) / (hi - lo);
  h *= 60;
  return h < 0 ? h + 360 : h;
}
double Saturation(uint32_t argb) {
  const int hi = std::max({Channel(argb, 0), Channel(argb, 1), Channel(argb, 2)});
  const int lo = std::min({Channel(argb, 0), Channel(argb, 1), Channel(argb, 2)});
  return hi == 0 ? 0 : static_cast<double>(hi - lo) / hi;
}

// The banner's wave walks the colours in wheel order, so that order must hold on the sheet:
// 1, 7, 4, 8, 2, 9, 5, 10, 3, 11, 6, 12 from red round to rose, and 13..18 the first six again,
// paler.
TEST(TileSheetTest, TwelveHuesGoRoundTheWheelAndTheLastSixArePaleCopies) {
  const PixelImage sheet = DrawTileSheet();
  auto face = [&](int color) { return sheet.At(15, (color - 1) * 16); };  // top-right corner
  const int wheel[] = {1, 7, 4, 8, 2, 9, 5, 10, 3, 11, 6, 12};
  EXPECT_EQ(Hue(face(1)), 0) << "colour 1 is red";
  for (size_t i = 1; i < std::size(wheel); ++i)
    EXPECT_LT(Hue(face(wheel[i - 1])), Hue(face(wheel[i])))
        << "colour " << wheel[i] << " after " << wheel[i - 1];
  EXPECT_GT(Hue(face(12)), 300) << "colour 12 is rose, just short of red again";
  for (int c = 13; c <= 18; ++c) {
    SCOPED_TRACE("colour " + std::to_string(c));
    EXPECT_NEAR(Hue(face(c)), Hue(face(c - 12)), 0.5);
    EXPECT_LT(Saturation(face(c)), Saturation(face(c - 12)));
    EXPECT_GT(Saturation(face(c)), 0) << "still a colour, not grey";
  }
}

// --- Pattern sheet ----------------------------------------------------------------------

// The motifs as drawn up on paper, one line per type, rows top to bottom, the high bit the
// leftmost pixel. Read back off the sheet, this catches a mistyped row as well as bits laid
// out right to left.
constexpr const char* kMotifText[10] = {
    "F55F 0550 F55F 0550 5FF5 5005 5FF5 5005 5FF5 5005 5FF5 5005 F55F 0550 F55F 0550",
    "FAAF F5D7 FAAF F5D7 A082 5085 A082 5085 FFFF 5085 A082 5085 A082 F5DF FAAF F5DF",
    "0140 2AAA 5545 2AAA 5545 000A 5145 AAAA 5145 AAAA 5145 2800 5155 2AAA 5155 2AAA",
    "1511 2A80 1515 AAAA 1515 002A 5114 AAAA 5114 A800 5151 AAAA 5151 02A8 1151 A82A",
    "1144 6EBB 5145 B146 4141 46B1 4551 BB6E 4411 BB6E 4551 46B1 4141 B146 5145 6EBB",
    "4221 C221 1DDC 2222 2222 2222 DC1D 21C2 2142 21C2 DC1D 2222 2222 2222 1DDC C221",
    "DFF7 D836 2008 D837 D836 8442 8283 8103 8283 8442 D836 D837 2008 D836 DFF7 9393",
    "0220 0200 3AFE 2202 2222 2220 AE3F 2000 2002 0002 FE3A 0222 2222 2022 3FAE 0020",
    "600C C818 8C31 0663 6306 318C 18C8 0C60 0630 1318 318C 60C6 C660 8C31 1813 3006",
    "F1E0 F1F1 E0F1 C07B 0E1B 0E04 0E1B C07B E0F1 F1F1 F1E0 7BC0 1B0E 040E 1B0E 7BC0",
};

uint16_t DrawnUpRow(int type, int row) {
  return static_cast<uint16_t>(std::stoul(std::string(kMotifText[type] + row * 5, 4), nullptr, 16));
}

TEST(PatternSheetTest, TenBlocksOfTheirMotifTiledFourByFour) {
  const PixelImage sheet = DrawPatternSheet();
  ASSERT_EQ(sheet.Width(), 640);
  ASSERT_EQ(sheet.Height(), 64);
  for (int t = 0; t < 10; ++t) {
    for (int oy = 0; oy < 64; oy += 16) {
      for (int ox = 0; ox < 64; ox += 16) {
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 16; ++x) {
            const bool on = (DrawnUpRow(t, y) >> (15 - x)) & 1;
            ASSERT_EQ(sheet.At(t * 64 + ox + x, oy + y), on ? Rgb(0x404040) : Rgb(0x000000))
                << "type " << t << " repeat " << ox << "," << oy << " pixel " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(PatternSheetTest, SheetShowsTheMotifsAsDrawnUp) {
  const PixelImage sheet = DrawPatternSheet();
  for (int t = 0; t < 10; ++t) {
    for (int row = 0; row < 16; ++row) {
      const uint16_t bits = DrawnUpRow(t, row);
      for (int ox : {0, 48}) {
        const int y = row + (ox == 0 ? 0 : 32);
        uint16_t read = 0;
        for (int x = 0; x < 16; ++x) {
          read = static_cast<uint16_t>(read << 1 | (sheet.At(t * 64 + ox + x, y) != Rgb(0)));
        }
        EXPECT_EQ(read, bits) << "type " << t << " sheet row " << y << " from x " << ox;
      }
    }
  }
}

TEST(PatternSheetTest, UsesOnlyBlackAndDarkGrey) {
  const PixelImage sheet = DrawPatternSheet();
  int on = 0;
  for (int y = 0; y < sheet.Height(); ++y) {
    for (int x = 0; x < sheet.Width(); ++x) {
      const uint32_t p = sheet.At(x, y);
      ASSERT_TRUE(p == Rgb(0x000000) || p == Rgb(0x404040)) << Hex(p) << " at " << x << "," << y;
      on += p == Rgb(0x404040);
    }
  }
  EXPECT_GT(on, 0);
  EXPECT_LT(on, sheet.Width() * sheet.Height());
}

// --- The design at a screen's size ---------------------------------------------------------

// At a whole enlargement, a straight pipe (no mitred corner to cut finer) is the sheet's tile
// with every pixel k x k: the design is the sheet's, only drawn at more pixels.
TEST(ScaledTileArtTest, StraightPipesAtWholeScalesAreTheSheetTileEnlarged) {
  const PixelImage sheet = DrawTileSheet();
  for (int k : {2, 3, 6}) {
    for (int mask : {1 | 4, 2 | 8}) {
      for (int color : {1, 9, 18}) {
        SCOPED_TRACE("scale " + std::to_string(k) + " mask " + std::to_string(mask) + " colour " +
                     std::to_string(color));
        PixelImage art(16 * k, 16 * k);
        DrawScaledTileArt(art, 0, 0, 16 * k, TileUnitFor(16 * k), color, mask);
        for (int y = 0; y < 16 * k; ++y)
          for (int x = 0; x < 16 * k; ++x)
            ASSERT_EQ(art.At(x, y), sheet.At(mask * 16 + x / k, (color - 1) * 16 + y / k))
                << x << "," << y;
      }
    }
  }
}

// Size 16 with unit 1 is the sheet's own tile, for every mask.
TEST(ScaledTileArtTest, SixteenPixelsWithUnitOneIsTheSheetTile) {
  const PixelImage sheet = DrawTileSheet();
  for (int mask = 0; mask < 16; ++mask) {
    PixelImage art(16, 16);
    DrawScaledTileArt(art, 0, 0, 16, 1, 6, mask);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(art.At(x, y), sheet.At(mask * 16 + x, 5 * 16 + y)) << mask;
  }
}

// The game draws each tile on its own when first shown; the sheet drawn whole must hold
// exactly those tiles, every colour with every mask.
TEST(TileSheetTest, EveryTileIsItsArtDrawnAlone) {
  const PixelImage sheet = DrawTileSheet();
  for (int color = 1; color <= 18; ++color) {
    for (int mask = 0; mask < 16; ++mask) {
      PixelImage art(16, 16);
      DrawTileArt(art, 0, 0, 16, color, mask);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          ASSERT_EQ(art.At(x, y), sheet.At(mask * 16 + x, (color - 1) * 16 + y))
              << "colour " << color << " mask " << mask << " at " << x << "," << y;
    }
  }
}

TEST(ScaledTileArtTest, PatternBlockAtUnitOneIsTheSheetsBlock) {
  const PixelImage sheet = DrawPatternSheet();
  for (int type = 0; type < kPatternCount; ++type) {
    const PixelImage block = DrawPatternBlock(type, 1, 4);
    ASSERT_EQ(block.Width(), 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(block.At(x, y), sheet.At(type * 64 + x, y)) << type;
  }
}

// --- Icon -------------------------------------------------------------------------------

TEST(IconTest, ThirtyTwoIsFourSheetTilesBentIntoALoop) {
  const PixelImage icon = DrawIcon(32);
  ASSERT_EQ(icon.Width(), 32);
  ASSERT_EQ(icon.Height(), 32);
  const PixelImage sheet = DrawTileSheet();
  struct Quadrant {
    int X, Y, Color, Mask;
  };
  for (const Quadrant& q : {Quadrant{0, 0, 1, 1 | 2}, Quadrant{16, 0, 2, 4 | 2},
                            Quadrant{0, 16, 3, 1 | 8}, Quadrant{16, 16, 4, 4 | 8}}) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(icon.At(q.X + x, q.Y + y), sheet.At(q.Mask * 16 + x, (q.Color - 1) * 16 + y))
            << "quadrant " << q.X << "," << q.Y << " pixel " << x << "," << y;
      }
    }
  }
}

// At every size: red, green, blue, yellow in reading order, each with its frame, and each
// quadrant's pipe leaving only toward the icon's middle, so the four bends close a loop.
TEST(IconTest, EverySizeShowsTheFourBendsTurnedInward) {
  struct Quadrant {
    int Col, Row, Color;
    bool Right, Down;  // which way the middle is
  };
  constexpr Quadrant kQuadrants[] = {{0, 0, 1, true, true},
                                     {1, 0, 2, false, true},
                                     {0, 1, 3, true, false},
                                     {1, 1, 4, false, false}};
  for (int size : kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const PixelImage icon = DrawIcon(size);
    ASSERT_EQ(icon.Width(), size);
    ASSERT_EQ(icon.Height(), size);
    const int t = size / 2;
    for (const Quadrant& q : kQuadrants) {
      SCOPED_TRACE("colour " + std::to_string(q.Color));
      const TileColors& c = ColorsOf(q.Color);
      const int x0 = q.Col * t, y0 = q.Row * t;
      auto at = [&](int x, int y) { return icon.At(x0 + x, y0 + y); };
      EXPECT_EQ(at(0, 0), c.Highlight);
      EXPECT_EQ(at(t - 1, t - 1), c.Shadow);
      EXPECT_EQ(at(t - 1, 0), c.Face);
      EXPECT_EQ(at(t / 2, t / 2), c.Face);  // floor of the bend
      // The lit wall of each arm, near the tile's edge, at 13/16 or 2/16 across.
      const int nearX = t * 13 / 16, farX = t * 2 / 16, wall = t / 4;
      EXPECT_EQ(at(nearX, wall) != c.Face, q.Right) << "right arm";
      EXPECT_EQ(at(farX, wall) != c.Face, !q.Right) << "left arm";
      EXPECT_EQ(at(wall, nearX) != c.Face, q.Down) << "down arm";
      EXPECT_EQ(at(wall, farX) != c.Face, !q.Down) << "up arm";
    }
  }
}

TEST(IconTest, LargeSizesAreTheThirtyTwoDesignBlownUp) {
  const PixelImage base = DrawIcon(32);
  for (int size : {64, 128, 256}) {
    const PixelImage icon = DrawIcon(size);
    ASSERT_EQ(icon.Width(), size);
    const int k = size / 32;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        ASSERT_EQ(icon.At(x, y), base.At(x / k, y / k)) << size << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tesselka
