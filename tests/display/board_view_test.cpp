// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "drawing_fixtures.h"

namespace tesselka {
namespace {

// The tile for (color, mask) as the canvas scales it to size x size on its own, from its
// 16 x 16 square of the sheet: how the pixels are sampled is the canvas's business, and its
// own test pins it.
PixelImage ScaledTile(const PixelImage& sheet, int color, int mask, int size) {
  Canvas c;
  c.Resize(size, size);
  c.Copy(sheet, 0, 0, size, size, mask * 16, (color - 1) * 16, 16, 16);
  return c.Image();
}

TEST(DrawCell, TileComesFromItsColourRowAndMaskColumn) {
  struct Case {
    const char* Name;
    int Size, Color, Mask, X, Y;
  };
  const Case cases[] = {
      {"colour 18 mask 15, unscaled", 16, 18, 15, 3, 4},
      {"colour 18 mask 15, doubled", 32, 18, 15, 15, 15},
      {"colour 1 mask 0 at the corner", 48, 1, 0, 0, 0},
      {"colour 7 mask 9, a size that is no multiple of 16", 22, 7, 9, 8, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    DrawnBoard b(k.Size);
    b.game.State.BoardColor[k.Y][k.X] = static_cast<int16_t>(k.Color);
    b.game.State.BoardLinks[k.Y][k.X] = static_cast<int16_t>(k.Mask);
    b.view.DrawCell(k.X, k.Y);
    const PixelImage tile = ScaledTile(b.sheets.TileSheet, k.Color, k.Mask, k.Size);
    for (int j = 0; j < k.Size; ++j)
      for (int i = 0; i < k.Size; ++i)
        ASSERT_EQ(b.At(k.X * k.Size + i, k.Y * k.Size + j), tile.At(i, j));
    // The cell's corners show the corners of the tile's square on the sheet.
    const int left = k.X * k.Size, top = k.Y * k.Size, last = k.Size - 1;
    EXPECT_EQ(b.At(left, top), b.sheets.TileSheet.At(k.Mask * 16, (k.Color - 1) * 16));
    EXPECT_EQ(b.At(left + last, top + last),
              b.sheets.TileSheet.At(k.Mask * 16 + 15, (k.Color - 1) * 16 + 15));
  }
  // Colour 18, mask 15 starts at (240, 272) of the sheet.
  DrawnBoard b(16);
  b.game.State.BoardColor[0][0] = 18;
  b.game.State.BoardLinks[0][0] = 15;
  b.view.DrawCell(0, 0);
  EXPECT_EQ(b.At(0, 0), b.sheets.TileSheet.At(240, 272));
}

TEST(DrawCell, FreeCellsOutsideTheAreaShowThePatternAtOffsetsModSixteen) {
  struct Case {
    const char* Name;
    int Size, Type, X, Y, SrcX, SrcY;
  };
  const Case cases[] = {
      {"48, pattern J, last cell", 48, 9, 15, 15, 576, 0},  // (720 mod 16) + 576, 720 mod 16
      {"32, pattern A, origin", 32, 0, 0, 0, 0, 0},
      {"20, pattern C, cell (1, 2)", 20, 2, 1, 2, 4 + 128, 8},
      {"18, pattern E, cell (3, 1)", 18, 4, 3, 1, 6 + 256, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    DrawnBoard b(k.Size);
    b.game.State.BackType = static_cast<int16_t>(k.Type);
    b.view.DrawCell(k.X, k.Y);
    for (int j = 0; j < k.Size; ++j)
      for (int i = 0; i < k.Size; ++i)
        ASSERT_EQ(b.At(k.X * k.Size + i, k.Y * k.Size + j),
                  b.sheets.PatternSheet.At(k.SrcX + i, k.SrcY + j));
  }
}

TEST(PaintBoard, FreeAreaCellsAreBlackWhateverThePattern) {
  for (int type = 0; type < 10; ++type) {
    DrawnBoard b(16);
    GameState& s = b.game.State;
    s.BackType = static_cast<int16_t>(type);
    s.Level = 5;
    SetArea(s);
    s.BoardColor[5][5] = 3;  // one tile in the area
    b.view.PaintBoard();
    EXPECT_EQ(b.At(6 * 16, 6 * 16), 0xFF000000u);
    EXPECT_EQ(b.At(9 * 16 + 15, 9 * 16 + 15), 0xFF000000u);
    EXPECT_NE(b.At(5 * 16, 5 * 16), 0xFF000000u);          // the tile
    EXPECT_EQ(b.At(10 * 16, 9 * 16) >> 20 & 0xF, 2u);      // pattern just right of the area
    EXPECT_EQ(b.At(4 * 16 + 15, 5 * 16) >> 20 & 0xF, 2u);  // and just left of it
  }
}

TEST(PaintBoard, ChangingThePatternChangesOnlyFreeCellsOutsideTheArea) {
  DrawnBoard b(16);
  GameState& s = b.game.State;
  SetArea(s);
  s.BoardColor[0][0] = 2;
  s.BoardColor[6][6] = 4;
  b.view.PaintBoard();
  const PixelImage before = b.canvas.Image();
  s.BackType = 7;
  b.view.PaintBoard();
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const int cx = x / 16, cy = y / 16;
      const bool patterned = s.BoardColor[cy][cx] <= 0 && !InArea(s, cx, cy);
      ASSERT_EQ(b.At(x, y) != before.At(x, y), patterned) << x << "," << y;
    }
}

TEST(DrawHeldTile, SitsAtThePointerRoundedHalfToEven) {
  DrawnBoard b(32);
  b.game.State.Hold.DragColor = 2;
  b.game.State.Hold.DragLinks = 5;
  b.view.DrawHeldTile(40.5, 33.5);  // 40 and 34
  // The tile's top-left pixel there, its bottom-right one 31 pixels on, nothing beside it.
  EXPECT_EQ(b.At(40, 34), b.sheets.TileSheet.At(5 * 16, 16));
  EXPECT_EQ(b.At(39, 34), 0xFF000000u);
  EXPECT_EQ(b.At(40, 33), 0xFF000000u);
  EXPECT_EQ(b.At(71, 65), b.sheets.TileSheet.At(5 * 16 + 15, 16 + 15));
}

TEST(DrawCell, UndrawableValuesDrawNoTile) {
  // Values a board can only hold through a bad file; the reader refuses them, and drawing
  // must still never read outside the sheet.
  for (int16_t links : {int16_t{16}, int16_t{-1}}) {
    DrawnBoard b(16);
    b.game.State.BoardColor[0][0] = 1;
    b.game.State.BoardLinks[0][0] = links;
    b.view.DrawCell(0, 0);
    EXPECT_EQ(b.At(0, 0), 0xFF000000u);
  }
}

// The scaled-tile cache against a drawing done the plain way, pixel by pixel, for every tile
// at every cell size the window can have.
TEST(PaintBoard, CachedTilesMatchPlainScalingAtEverySize) {
  for (int size = 16; size <= 48; size += 2) {
    SCOPED_TRACE(size);
    DrawnBoard b(size);
    GameState& s = b.game.State;
    for (int color = 1; color <= 18; ++color) {
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          s.BoardColor[y][x] = static_cast<int16_t>(color);
          s.BoardLinks[y][x] = static_cast<int16_t>(x);
        }
      b.view.PaintBoard();
      for (int mask = 0; mask < 16; ++mask) {
        const PixelImage tile = ScaledTile(b.sheets.TileSheet, color, mask, size);
        for (int py = 0; py < 16 * size; ++py)
          for (int i = 0; i < size; ++i)
            ASSERT_EQ(b.At(mask * size + i, py), tile.At(i, py % size))
                << "colour " << color << " at " << mask * size + i << "," << py;
      }
    }
  }
}

}  // namespace
}  // namespace tesselka
