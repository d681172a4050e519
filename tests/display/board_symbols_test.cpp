// SPDX-License-Identifier: MIT
// The board with the colour symbols on: every tile drawn, wherever it is drawn from, carries
// its colour's symbol over its own picture; the banner and the free cells do not change, and
// turning the symbols off gives back the plain board exactly.
#include <gtest/gtest.h>

#include "assets/symbol_art.h"
#include "drawing_fixtures.h"
#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"

namespace tesselka {
namespace {

// Every colour once, each with another mask, some in the margin and some in the play area,
// with free cells of both kinds between them.
void PutEveryColour(GameState& s) {
  s.Level = 6;
  SetArea(s);
  s.BackType = 3;
  for (int c = 1; c <= kSymbolCount; ++c) {
    const int x = (c * 5) % 16, y = c <= 9 ? c - 1 : c - 3;
    s.BoardColor[y][x] = static_cast<int16_t>(c);
    s.BoardLinks[y][x] = static_cast<int16_t>((c * 7) % 16);
  }
}

// What one cell of a board painted with symbols must look like: the glyph's inks, and
// elsewhere the numbered tile-sheet pixel of the cell's own colour row and mask column.
void ExpectCellWithSymbol(const DrawnBoard& on, const DrawnBoard& off, int cx, int cy, int color,
                          int mask) {
  const int s = on.game.State.CellSize;
  const SymbolGlyph g = DrawSymbol(color, s);
  for (int j = 0; j < s; ++j) {
    for (int i = 0; i < s; ++i) {
      const int gx = i - g.Offset, gy = j - g.Offset;
      const Ink ink = gx >= 0 && gy >= 0 && gx < g.Box && gy < g.Box ? g.At(gx, gy) : Ink::None;
      const uint32_t got = on.At(cx * s + i, cy * s + j);
      if (ink == Ink::White) {
        ASSERT_EQ(got, kSymbolWhite) << "cell " << cx << "," << cy << " pixel " << i << "," << j;
      } else if (ink == Ink::Black) {
        ASSERT_EQ(got, kSymbolBlack) << "cell " << cx << "," << cy << " pixel " << i << "," << j;
      } else {
        ASSERT_EQ(got >> 20 & 0xF, 1u) << "not from the tile sheet";
        const uint32_t sx = got >> 10 & 0x3FF, sy = got & 0x3FF;
        ASSERT_EQ(sx / 16, static_cast<uint32_t>(mask)) << "cell " << cx << "," << cy;
        ASSERT_EQ(sy / 16, static_cast<uint32_t>(color - 1)) << "cell " << cx << "," << cy;
        ASSERT_EQ(got, off.At(cx * s + i, cy * s + j)) << "cell " << cx << "," << cy;
      }
    }
  }
}

class BoardSymbols : public ::testing::TestWithParam<int> {};

TEST_P(BoardSymbols, EveryTileShowsItsSymbolOverItsOwnColourAndNothingElseChanges) {
  const int size = GetParam();
  DrawnBoard on(size), off(size);
  PutEveryColour(on.game.State);
  PutEveryColour(off.game.State);
  on.view.SetSymbols(true);
  on.view.PaintBoard();
  off.view.PaintBoard();
  const GameState& s = on.game.State;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (s.BoardColor[y][x] > 0) {
        ExpectCellWithSymbol(on, off, x, y, s.BoardColor[y][x], s.BoardLinks[y][x]);
        continue;
      }
      for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
          ASSERT_EQ(on.At(x * size + i, y * size + j), off.At(x * size + i, y * size + j))
              << "free cell " << x << "," << y;
    }
  }
}

// Off again, at the size it was on or after the size changed while on, the board is the one
// a view that never had symbols draws.
TEST_P(BoardSymbols, OffAgainGivesBackThePlainBoardExactly) {
  const int size = GetParam();
  struct Case {
    const char* Name;
    int SizeWhileOn;
  } cases[] = {{"same size", size}, {"resized while on", size == 48 ? 16 : size + 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    DrawnBoard toggled(size), plain(size);
    PutEveryColour(toggled.game.State);
    PutEveryColour(plain.game.State);
    toggled.view.SetSymbols(true);
    toggled.game.State.CellSize = static_cast<int16_t>(k.SizeWhileOn);
    toggled.canvas.Resize(16 * k.SizeWhileOn, 16 * k.SizeWhileOn);
    toggled.view.PaintBoard();
    toggled.game.State.CellSize = static_cast<int16_t>(size);
    toggled.canvas.Resize(16 * size, 16 * size);
    toggled.view.PaintBoard();
    toggled.view.SetSymbols(false);
    toggled.view.PaintBoard();
    plain.view.PaintBoard();
    EXPECT_TRUE(toggled.canvas.Image() == plain.canvas.Image());
  }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, BoardSymbols, ::testing::Values(16, 22, 32, 48),
                         [](const auto& info) { return "cell" + std::to_string(info.param); });

// The single tile in the hand follows the pointer off the grid, its symbol with it.
TEST(HeldTileSymbol, FollowsThePictureOffTheGrid) {
  struct Case {
    int Size;
    double X, Y;
    int PixelX, PixelY;  // where the picture's corner lands
  } cases[] = {{32, 37.4, 51.6, 37, 52}, {16, 100.5, 3.5, 100, 4}, {48, 0, 0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Size);
    DrawnBoard b(k.Size);
    b.view.SetSymbols(true);
    HoldState& h = b.game.State.Hold;
    h.DragState = -1;
    h.DragColor = 11;
    h.DragLinks = 5;
    b.view.DrawHeldTile(k.X, k.Y);
    const SymbolGlyph g = DrawSymbol(11, k.Size);
    for (int y = 0; y < g.Box; ++y) {
      for (int x = 0; x < g.Box; ++x) {
        const uint32_t got = b.At(k.PixelX + g.Offset + x, k.PixelY + g.Offset + y);
        switch (g.At(x, y)) {
          case Ink::White:
            ASSERT_EQ(got, kSymbolWhite);
            break;
          case Ink::Black:
            ASSERT_EQ(got, kSymbolBlack);
            break;
          case Ink::None:
            ASSERT_EQ(got >> 10 & 0x3FF, 5u * 16 + (2 * (g.Offset + x) + 1) * 16 / (2 * k.Size));
            break;
        }
      }
    }
  }
}

// A cluster shown where it would land is drawn from the same tiles as the board.
TEST(ClusterPreviewSymbols, TheShownClusterCarriesTheSymbols) {
  DrawnBoard b(32), plain(32);
  for (DrawnBoard* d : {&b, &plain}) {
    GameState& s = d->game.State;
    s.Level = 4;
    SetArea(s);
    s.MouseConfig = "AAAA,AAAA,AAAA,AAAA";  // lifts every touching tile
    s.BoardColor[0][0] = 2;
    s.BoardLinks[0][0] = 1;
    s.BoardColor[0][1] = 14;
    s.BoardLinks[0][1] = 4;
    PickUp(d->game, kButtonLeft, 0, 16, 16);
    ASSERT_EQ(s.Hold.DragState, 1);
  }
  b.view.SetSymbols(true);
  for (DrawnBoard* d : {&b, &plain}) DragMove(d->game, kButtonLeft, 0, 7 * 32 + 16, 8 * 32 + 16);
  ExpectCellWithSymbol(b, plain, 7, 8, 2, 1);
  ExpectCellWithSymbol(b, plain, 8, 8, 14, 4);
  // The board under the preview is unchanged: the cells the cluster left are free.
  EXPECT_EQ(b.game.State.BoardColor[8][7], 0);
}

// The banner is no tile of the board: it keeps its plain tiles with the symbols on.
TEST(BannerWithSymbols, KeepsThePlainTiles) {
  for (int16_t result : {1, 2}) {
    SCOPED_TRACE(result);
    DrawnBoard on(32, 5), off(32, 5);
    for (DrawnBoard* d : {&on, &off}) {
      d->game.State.Level = 5;
      SetArea(d->game.State);
      d->game.State.ResultState = result;
    }
    on.view.SetSymbols(true);
    on.view.PaintBoard();
    off.view.PaintBoard();
    on.view.TickBanner();
    off.view.TickBanner();
    EXPECT_TRUE(on.canvas.Image() == off.canvas.Image());
  }
}

}  // namespace
}  // namespace tesselka
