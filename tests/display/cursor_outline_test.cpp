// SPDX-License-Identifier: MIT
// The keyboard cursor's outline in the board drawing.
#include <gtest/gtest.h>

#include "display/cursor_outline.h"
#include "drawing_fixtures.h"

namespace tesselka {
namespace {

constexpr uint32_t kLight = 0xFFFFFFFFu, kDark = 0xFF000000u;

// A board with tiles, free area cells and pattern, painted with or without a cursor.
PixelImage Painted(int size, const KeyCursor* cursor, int16_t result = 0) {
  DrawnBoard b(size);
  GameState& s = b.game.State;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if ((x * 7 + y * 3) % 5 == 0) {
        s.BoardColor[y][x] = static_cast<int16_t>(1 + (x + y) % 18);
        s.BoardLinks[y][x] = static_cast<int16_t>((x * y) % 16);
      }
  s.ResultState = result;
  b.view.Cursor = cursor;
  b.view.PaintBoard();
  return b.canvas.Image();
}

TEST(CursorOutline, AHiddenCursorChangesNoPixel) {
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    KeyCursor hidden;
    hidden.X = 7;
    hidden.Y = 7;
    EXPECT_TRUE(Painted(size, &hidden) == Painted(size, nullptr));
  }
}

TEST(CursorOutline, AShownCursorRingsItsCellAndLeavesEverythingElse) {
  struct Case {
    const char* Name;
    int Size, X, Y, Ring;
  };
  const Case cases[] = {
      {"16 px, corner cell", 16, 0, 0, 2},
      {"32 px, in the play area", 32, 7, 7, 2},
      {"48 px, last cell", 48, 15, 15, 3},
      {"22 px, a margin tile", 22, 3, 9, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    KeyCursor c{true, true, static_cast<int16_t>(k.X), static_cast<int16_t>(k.Y)};
    const PixelImage plain = Painted(k.Size, nullptr);
    const PixelImage ringed = Painted(k.Size, &c);
    EXPECT_EQ(CursorRingWidth(k.Size), k.Ring);
    for (int y = 0; y < plain.Height(); ++y)
      for (int x = 0; x < plain.Width(); ++x) {
        const int i = x - k.X * k.Size, j = y - k.Y * k.Size;
        const bool inCell = i >= 0 && j >= 0 && i < k.Size && j < k.Size;
        const int edge = inCell ? std::min({i, j, k.Size - 1 - i, k.Size - 1 - j}) : -1;
        uint32_t want = plain.At(x, y);
        if (inCell && edge < k.Ring) want = kLight;
        if (inCell && edge == k.Ring) want = kDark;
        ASSERT_EQ(ringed.At(x, y), want) << "at (" << x << ", " << y << ")";
      }
  }
}

TEST(CursorOutline, RedrawingTheCellOrCarryingATileOverItKeepsTheOutline) {
  DrawnBoard b(32);
  KeyCursor c{true, true, 4, 4};
  b.view.Cursor = &c;
  b.view.PaintBoard();
  // A tile put on the cursor cell and drawn alone.
  b.game.State.BoardColor[4][4] = 2;
  b.view.DrawCell(4, 4);
  EXPECT_EQ(b.At(4 * 32, 4 * 32), kLight);
  EXPECT_EQ(b.At(4 * 32 + 2, 4 * 32 + 16), kDark);
  // A carried tile drawn over the cursor cell.
  b.game.State.Hold.DragColor = 5;
  b.game.State.Hold.DragLinks = 3;
  b.game.State.BoardColor[4][4] = kFree;
  b.view.DrawCell(4, 4);
  b.view.DrawHeldTile(4 * 32, 4 * 32);
  EXPECT_EQ(b.At(4 * 32 + 31, 4 * 32 + 31), kLight);
  EXPECT_EQ(b.At(4 * 32 + 29, 4 * 32 + 10), kDark);
  const uint32_t middle = b.At(4 * 32 + 16, 4 * 32 + 16);
  EXPECT_NE(middle, kLight);
  EXPECT_NE(middle, kDark);  // the tile's own pixel, not a fill
}

uint32_t Mean(uint32_t a, uint32_t b) {
  uint32_t out = 0xFF000000u;
  for (int shift : {0, 8, 16}) out |= (((a >> shift & 0xFF) + (b >> shift & 0xFF)) / 2) << shift;
  return out;
}

// The keyboard's hold over cells where Space would be refused: the cells' own tiles show
// through it at half strength, and the cursor's ring turns red.
TEST(CursorOutline, ARefusedHoldShowsTheCellsOwnTilesThroughIt) {
  struct Case {
    const char* Name;
    int Size;
    bool Pair;  // a pair whose partner would land on the tile, else one tile onto it
  };
  const Case cases[] = {
      {"one tile, 16 px", 16, false}, {"one tile, 32 px", 32, false},
      {"one tile, 48 px", 48, false}, {"a pair, 32 px", 32, true},
      {"a pair, 22 px", 22, true},
  };
  constexpr uint32_t kRed = 0xFFE02020u;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const int S = k.Size;
    const int cx = k.Pair ? 5 : 6, cy = 3;
    auto paint = [&](const KeyCursor* cursor, bool heldOnCells) {
      DrawnBoard b(S);
      GameState& s = b.game.State;
      s.BoardColor[3][6] = 4;
      s.BoardLinks[3][6] = 0;
      HoldState& h = s.Hold;
      if (k.Pair) {
        h.DragState = 1;
        h.DragGroup[0] = {1, 1, 0, 0};
        h.DragGroup[1] = {1, 4, 1, 0};
      } else {
        h.DragState = kHoldSingle;
        h.DragColor = 2;
        h.DragLinks = 5;
      }
      if (heldOnCells)
        h.ForEachTile([&](const GroupTile& t) {
          s.BoardColor[cy + t.DY][cx + t.DX] = t.Color;
          s.BoardLinks[cy + t.DY][cx + t.DX] = t.Links;
        });
      b.view.Cursor = cursor;
      b.view.PaintBoard();
      return b.canvas.Image();
    };
    KeyCursor refusing{true, true, static_cast<int16_t>(cx), cy, true};
    const PixelImage shown = paint(&refusing, false);
    const PixelImage own = paint(nullptr, false);
    const PixelImage held = paint(nullptr, true);
    const int ring = CursorRingWidth(S);
    int seeThrough = 0, inner = 0;
    for (int y = 0; y < own.Height(); ++y)
      for (int x = 0; x < own.Width(); ++x) {
        const int cellX = x / S, cellY = y / S, i = x % S, j = y % S;
        const bool underHold = cellY == cy && (cellX == cx || (k.Pair && cellX == cx + 1));
        const uint32_t mixed = Mean(own.At(x, y), held.At(x, y));
        if (!underHold) {
          ASSERT_EQ(shown.At(x, y), own.At(x, y)) << "at (" << x << ", " << y << ")";
        } else if (cellX != cx) {
          ASSERT_EQ(shown.At(x, y), mixed) << "the partner's cell at (" << x << ", " << y << ")";
        } else if (std::min({i, j, S - 1 - i, S - 1 - j}) < ring) {
          ASSERT_EQ(shown.At(x, y), kRed) << "the ring at (" << x << ", " << y << ")";
        } else if (std::min({i, j, S - 1 - i, S - 1 - j}) > ring) {
          ++inner;
          seeThrough += shown.At(x, y) == mixed;
        }
      }
    // Most of the cursor cell shows both tiles; the no-entry bar crosses the rest.
    EXPECT_GT(seeThrough, inner / 2);
    EXPECT_LT(seeThrough, inner);
  }
}

TEST(CursorOutline, TheBannerStaysOverTheCursor) {
  // The result-2 banner of a level-5 board covers rows 3 and 4 from column 4 on, with gaps
  // where the board shows through.
  KeyCursor c{true, true, 6, 3};
  const PixelImage with = Painted(32, &c, 2);
  const PixelImage without = Painted(32, nullptr, 2);
  const PixelImage board = Painted(32, nullptr, 0);
  int bannerPixels = 0;
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) {
      const int x = 6 * 32 + i, y = 3 * 32 + j;
      const bool banner = without.At(x, y) != board.At(x, y);
      bannerPixels += banner;
      if (banner) {
        ASSERT_EQ(with.At(x, y), without.At(x, y)) << "at (" << x << ", " << y << ")";
      }
    }
  EXPECT_GT(bannerPixels, 0);
}

}  // namespace
}  // namespace tesselka
