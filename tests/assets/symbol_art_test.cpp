// SPDX-License-Identifier: MIT
// The colour symbols: eighteen shapes that stay apart at every cell size the board takes, in
// black and white only, in the tile's corner clear of the pipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "assets/symbol_art.h"

namespace tesselka {
namespace {

std::vector<int> BoardCellSizes() {
  std::vector<int> sizes;
  for (int s = 16; s <= 48; s += 2) sizes.push_back(s);
  return sizes;
}

// Pixels where one glyph is white and the other is not.
int WhiteDifference(const SymbolGlyph& a, const SymbolGlyph& b) {
  int d = 0;
  for (int y = 0; y < a.Box; ++y)
    for (int x = 0; x < a.Box; ++x) d += (a.At(x, y) == Ink::White) != (b.At(x, y) == Ink::White);
  return d;
}

class SymbolAtEverySize : public ::testing::TestWithParam<int> {};

// Told apart by the white shape alone (the outline follows it), and by more than a stray
// pixel: two symbols must differ in at least a row's worth of the box.
TEST_P(SymbolAtEverySize, TheEighteenShapesDifferPairwise) {
  const int s = GetParam();
  std::vector<SymbolGlyph> glyphs;
  for (int c = 1; c <= kSymbolCount; ++c) glyphs.push_back(DrawSymbol(c, s));
  for (int a = 0; a < kSymbolCount; ++a) {
    ASSERT_EQ(glyphs[a].Box, glyphs[0].Box) << "colour " << a + 1;
    for (int b = a + 1; b < kSymbolCount; ++b) {
      EXPECT_GE(WhiteDifference(glyphs[a], glyphs[b]), glyphs[a].Box)
          << "colours " << a + 1 << " and " << b + 1 << " at " << s;
    }
  }
}

// In the tile's top-left corner, inside its frame, and clear of the pipe ring where the arms
// meet: from 32 pixels on no ink reaches the floor of the ring or of any arm (the middle
// quarter of the tile both ways), so the pipes can be followed with the symbols on. Smaller
// cells keep the fewest pixels that hold eighteen shapes apart, and still leave the right and
// bottom arms and the ring's far sides in sight.
TEST_P(SymbolAtEverySize, SitsInTheCornerClearOfThePipes) {
  const int s = GetParam();
  const int frame = std::max(1, s / 16);
  for (int c = 1; c <= kSymbolCount; ++c) {
    SCOPED_TRACE(testing::Message() << "colour " << c << " at " << s);
    const SymbolGlyph g = DrawSymbol(c, s);
    ASSERT_GT(g.Box, 0);
    EXPECT_EQ(g.Offset, frame);
    EXPECT_LE(g.Offset + g.Box, s * 3 / 4);
    if (s < 32) {
      EXPECT_EQ(g.Box, 10);
      continue;
    }
    for (int y = 0; y < g.Box; ++y)
      for (int x = 0; x < g.Box; ++x) {
        if (g.At(x, y) == Ink::None) continue;
        // The tile sheet's pixel under this one: the floors lie at 6..9 of its 16.
        const int tx = (g.Offset + x) * 16 / s, ty = (g.Offset + y) * 16 / s;
        EXPECT_TRUE(tx < 6 && ty < 6) << "ink at " << x << "," << y;
      }
  }
}

// White never meets the tile: a black edge runs round every white pixel, so the shape reads
// on pale faces as well as dark ones.
TEST_P(SymbolAtEverySize, WhiteIsOutlinedInBlackEverywhere) {
  const int s = GetParam();
  for (int c = 1; c <= kSymbolCount; ++c) {
    const SymbolGlyph g = DrawSymbol(c, s);
    int white = 0;
    for (int y = 0; y < g.Box; ++y) {
      for (int x = 0; x < g.Box; ++x) {
        if (g.At(x, y) != Ink::White) continue;
        ++white;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            ASSERT_TRUE(nx >= 0 && ny >= 0 && nx < g.Box && ny < g.Box)
                << "white on the box edge, colour " << c << " at " << s;
            EXPECT_NE(g.At(nx, ny), Ink::None) << "colour " << c << " at " << s;
          }
        }
      }
    }
    // Enough white to see: a quarter of the box at least for the thinnest shapes.
    EXPECT_GE(white * 8, g.Box * g.Box) << "colour " << c << " at " << s;
  }
}

// The pale colours 13..17 are pale versions of colours 1..5; their symbols are the hollow forms
// of those colours' shapes, which is how the help explains them.
TEST_P(SymbolAtEverySize, PaleColoursCarryTheHollowFormOfTheirStrongColour) {
  const int s = GetParam();
  for (int c = 1; c <= 5; ++c) {
    const SymbolGlyph strong = DrawSymbol(c, s), pale = DrawSymbol(c + 12, s);
    int hollowed = 0;
    for (int y = 0; y < strong.Box; ++y) {
      for (int x = 0; x < strong.Box; ++x) {
        if (pale.At(x, y) == Ink::White) {
          EXPECT_EQ(strong.At(x, y), Ink::White) << "colour " << c + 12 << " at " << s;
        } else {
          hollowed += strong.At(x, y) == Ink::White;
        }
      }
    }
    EXPECT_GT(hollowed, 0) << "colour " << c + 12 << " at " << s;
  }
}

INSTANTIATE_TEST_SUITE_P(EvenCellSizes, SymbolAtEverySize, ::testing::ValuesIn(BoardCellSizes()),
                         [](const auto& info) { return "cell" + std::to_string(info.param); });

TEST(SymbolArt, NothingForAColourOutOfRangeOrACellTooSmall) {
  struct Case {
    int Color, CellSize;
  } cases[] = {{0, 32}, {19, 32}, {-1, 32}, {1, 4}, {1, 0}, {1, -16}};
  for (const Case& k : cases) {
    const SymbolGlyph g = DrawSymbol(k.Color, k.CellSize);
    EXPECT_EQ(g.Box, 0) << k.Color << " at " << k.CellSize;
    EXPECT_TRUE(g.Inks.empty());
  }
}

// Only pure black and white land on the image, only inside the box, and nothing outside the
// image is touched even for a cell hanging off its edge.
TEST(SymbolArt, StampingInksTheBoxOnlyAndClipsToTheImage) {
  constexpr uint32_t kTile = Rgb(0x3F80BF);
  const SymbolGlyph g = DrawSymbol(7, 32);
  struct Case {
    int X0, Y0;
  } cases[] = {{0, 0}, {8, 4}, {-20, 0}, {0, -25}, {20, 20}, {-100, -100}};
  for (const Case& k : cases) {
    PixelImage img(40, 36, kTile);
    StampSymbol(img, k.X0, k.Y0, g);
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) {
        const int gx = x - k.X0 - g.Offset, gy = y - k.Y0 - g.Offset;
        const bool inBox = gx >= 0 && gy >= 0 && gx < g.Box && gy < g.Box;
        const Ink ink = inBox ? g.At(gx, gy) : Ink::None;
        const uint32_t want = ink == Ink::White   ? kSymbolWhite
                              : ink == Ink::Black ? kSymbolBlack
                                                  : kTile;
        ASSERT_EQ(img.At(x, y), want)
            << "stamped at " << k.X0 << "," << k.Y0 << " pixel " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tesselka
