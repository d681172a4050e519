// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "assets/sheet_art.h"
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

// --- Where the pictures come from ---------------------------------------------------------

// The square of `size` pixels at `p`, or an empty image where there is no picture.
PixelImage Square(const Picture& p, int size) {
  if (!p) return {};
  PixelImage out(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) out.Set(x, y, p.Image->At(p.X + x, p.Y + y));
  return out;
}

TEST(DrawnPictures, EachIsThePictureOfTheWholeSheetsDrawnAtOnce) {
  DrawnPictures drawn;
  Sheets whole(DrawTileSheet(), DrawPatternSheet());
  for (int color = 1; color <= 18; ++color)
    for (int mask = 0; mask < 16; ++mask)
      ASSERT_EQ(Square(drawn.Tile(color, mask), 16), Square(whole.Tile(color, mask), 16))
          << "colour " << color << " mask " << mask;
  for (int type = 0; type < 10; ++type)
    ASSERT_EQ(Square(drawn.PatternBlock(type), 64), Square(whole.PatternBlock(type), 64))
        << "pattern " << type;
}

TEST(Pictures, ValuesOffTheLayoutHaveNone) {
  DrawnPictures drawn;
  Sheets numbered = NumberedSheets();
  struct Source {
    const char* Name;
    Pictures& Of;
  };
  const Source sources[] = {{"drawn on first use", drawn}, {"whole sheets", numbered}};
  struct Tile {
    int Color, Mask;
  };
  const Tile tiles[] = {{0, 0}, {19, 0}, {-1, 3}, {1, -1}, {1, 16}, {18, 16}};
  for (const Source& src : sources) {
    SCOPED_TRACE(src.Name);
    for (const Tile& t : tiles)
      EXPECT_FALSE(src.Of.Tile(t.Color, t.Mask)) << t.Color << "," << t.Mask;
    for (int type : {-1, 10, 99}) EXPECT_FALSE(src.Of.PatternBlock(type)) << type;
    EXPECT_TRUE(src.Of.Tile(18, 15));
    EXPECT_TRUE(src.Of.PatternBlock(9));
  }
}

// A tile sheet cut short (one that failed to load whole) has no tile beyond its edge: that
// cell, the held tile and the banner's tile are left as they were, while the tiles it does
// have still show.
TEST(DrawCell, ATileTheSheetLacksDrawsNothing) {
  struct Case {
    const char* Name;
    int SheetW, SheetH, Color, Mask;
    bool Shown;
  };
  const Case cases[] = {
      {"colour 18 off a sheet of 17 rows", 256, 272, 18, 0, false},
      {"colour 17 on a sheet of 17 rows", 256, 272, 17, 0, true},
      {"mask 15 off a sheet of 15 columns", 240, 288, 1, 15, false},
      {"mask 14 on a sheet of 15 columns", 240, 288, 1, 14, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    DrawnBoard b(32);
    b.sheets = Sheets(NumberedSheet(k.SheetW, k.SheetH, 1), NumberedSheet(640, 64, 2));
    b.game.State.BoardColor[2][3] = static_cast<int16_t>(k.Color);
    b.game.State.BoardLinks[2][3] = static_cast<int16_t>(k.Mask);
    b.view.DrawCell(3, 2);
    const uint32_t want =
        k.Shown ? b.sheets.TileSheet.At(k.Mask * 16, (k.Color - 1) * 16) : 0xFF000000u;
    EXPECT_EQ(b.At(3 * 32, 2 * 32), want);
    b.game.State.Hold.DragColor = static_cast<int16_t>(k.Color);
    b.game.State.Hold.DragLinks = static_cast<int16_t>(k.Mask);
    b.view.DrawHeldTile(200, 300);
    EXPECT_EQ(b.At(200, 300), want);
  }
}

// The game's pictures against the whole sheets, through everything the board draws from
// them: every tile at sizes whole and fractional, with and without the symbols, the pattern
// in the margin and the banner over it.
TEST(PaintBoard, TheGamesPicturesPaintWhatTheWholeSheetsPaint) {
  struct Case {
    const char* Name;
    int Size, Type;
    int16_t Result;
    bool Symbols;
  };
  const Case cases[] = {
      {"16, pattern A", 16, 0, kNoResult, false},
      {"22 with symbols, pattern E", 22, 4, kNoResult, true},
      {"32, pattern J, solved banner", 32, 9, kResultGenerated, false},
      {"48 with symbols, pattern C, valid banner", 48, 2, kResultValid, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    DrawnPictures drawn;
    Sheets whole(DrawTileSheet(), DrawPatternSheet());
    std::vector<PixelImage> painted;
    for (Pictures* source : {static_cast<Pictures*>(&drawn), static_cast<Pictures*>(&whole)}) {
      Game game(3);
      Canvas canvas;
      BoardView view(game, canvas, *source);
      game.View = &view;
      GameState& s = game.State;
      s.CellSize = static_cast<int16_t>(k.Size);
      s.BackType = static_cast<int16_t>(k.Type);
      s.Level = 6;
      SetArea(s);
      canvas.Resize(16 * k.Size, 16 * k.Size);
      s.Banner.WaveColors = {17, 1, 2, 3, 4, 5, 6, 7, 8, 16};
      view.SetSymbols(k.Symbols);
      // First colours 1..16 with every mask, a tile on every cell; then colours 17 and 18 in
      // the top rows above the black area and the pattern, under the banner.
      for (int i = 0; i < 256; ++i) {
        s.BoardColor[i / 16][i % 16] = static_cast<int16_t>(i / 16 + 1);
        s.BoardLinks[i / 16][i % 16] = static_cast<int16_t>(i % 16);
      }
      view.PaintBoard();
      painted.push_back(canvas.Image());
      for (int i = 32; i < 256; ++i) s.BoardColor[i / 16][i % 16] = 0;
      for (int i = 0; i < 32; ++i) s.BoardColor[i / 16][i % 16] = static_cast<int16_t>(17 + i / 16);
      s.ResultState = k.Result;
      view.PaintBoard();
      painted.push_back(canvas.Image());
    }
    ASSERT_EQ(painted[0].Width(), 16 * k.Size);
    EXPECT_TRUE(painted[0] == painted[2]) << "tiles of colours 1 to 16";
    EXPECT_TRUE(painted[1] == painted[3]) << "colours 17 and 18, the area, pattern and banner";
  }
}

}  // namespace
}  // namespace tesselka
