// SPDX-License-Identifier: MIT
// The board on a screen with more pixels than the board has: every picture drawn at the
// screen's own pixels by the art code, with whole-pixel lines, cells meeting without a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "assets/sheet_art.h"
#include "assets/symbol_art.h"
#include "display/banner.h"
#include "display/board_view.h"
#include "state/game.h"
#include "test_boards.h"

namespace tesselka {
namespace {

// Where board pixel p lands, worked out here rather than taken from the code under test.
int At(int p, double ratio) {
  return static_cast<int>(std::lround(p * ratio));
}

struct RatioBoard {
  RatioBoard(int cellSize, double ratio) : Ratio(ratio), view(game, canvas, sheets) {
    game.State.CellSize = static_cast<int16_t>(cellSize);
    game.View = &view;
    canvas.Resize(16 * cellSize, 16 * cellSize, ratio);
    fixtures::SetLevel(game.State, 6);
    game.State.BackType = 3;
    // Every mask in the margin's top rows, colours running through all 18, and a few tiles
    // in the play area.
    for (int i = 0; i < 32; ++i) {
      game.State.BoardColor[i / 16][i % 16] = static_cast<int16_t>(i % 18 + 1);
      game.State.BoardLinks[i / 16][i % 16] = static_cast<int16_t>(i % 16);
    }
    game.State.BoardColor[6][6] = 13;
    game.State.BoardLinks[6][6] = 5;
  }

  // Cell (x, y) as screen pixels.
  PixelRect Cell(int x, int y) const {
    const int s = game.State.CellSize;
    const int left = At(x * s, Ratio), top = At(y * s, Ratio);
    return {left, top, At((x + 1) * s, Ratio) - left, At((y + 1) * s, Ratio) - top};
  }

  // The first pixel of `r` that differs from `want`, or "".
  std::string Differs(const PixelRect& r, const PixelImage& want) const {
    for (int y = 0; y < r.H; ++y)
      for (int x = 0; x < r.W; ++x)
        if (canvas.Image().At(r.X + x, r.Y + y) != want.At(x, y))
          return "pixel " + std::to_string(x) + "," + std::to_string(y) + " of the rectangle at " +
                 std::to_string(r.X) + "," + std::to_string(r.Y);
    return "";
  }

  double Ratio;
  Sheets sheets{DrawTileSheet(), DrawPatternSheet()};
  Game game{1};
  Canvas canvas;
  BoardView view;
};

// Every channel of `mid` lies between those of `from` and `to`, both included.
bool Between(uint32_t from, uint32_t mid, uint32_t to) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = (from >> shift) & 0xFF, m = (mid >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    if (m < std::min(a, b) || m > std::max(a, b)) return false;
  }
  return true;
}

// The art for a tile drawn straight at w x h screen pixels.
PixelImage Art(int color, int mask, int w, int h, bool symbol = false) {
  PixelImage art(w, h);
  PaintTileRelief(art, 0, 0, MakeTileRelief(w, h, TileUnitFor(std::min(w, h)), mask), color);
  if (symbol) StampSymbol(art, 0, 0, DrawSymbol(color, std::min(w, h)));
  return art;
}

struct RatioCase {
  double Ratio;
  int CellSize;
};
// Whole and fractional ratios, with cell sizes whose screen size is whole and ones where the
// cells come out a pixel apart.
constexpr RatioCase kRatios[] = {{2.0, 32}, {2.0, 48},  {2.0, 16},  {1.5, 32},
                                 {1.5, 18}, {1.25, 18}, {1.75, 22}, {1.25, 16}};

std::string Name(const RatioCase& k) {
  return "ratio " + std::to_string(k.Ratio) + ", cell size " + std::to_string(k.CellSize);
}

TEST(ScreenRatio, EveryCellIsTheArtDrawnAtItsScreenSize) {
  for (const RatioCase& k : kRatios) {
    SCOPED_TRACE(Name(k));
    RatioBoard b(k.CellSize, k.Ratio);
    b.view.PaintBoard();
    const PixelImage& img = b.canvas.Image();
    ASSERT_EQ(img.Width(), At(16 * k.CellSize, k.Ratio));
    ASSERT_EQ(img.Height(), img.Width());
    const GameState& s = b.game.State;
    const int unit = std::max(1, At(1, k.Ratio));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
        const PixelRect r = b.Cell(x, y);
        if (s.BoardColor[y][x] > 0) {
          ASSERT_EQ(b.Differs(r, Art(s.BoardColor[y][x], s.BoardLinks[y][x], r.W, r.H)), "");
        } else if (InArea(s, x, y)) {
          ASSERT_EQ(b.Differs(r, PixelImage(r.W, r.H, Rgb(0x000000))), "");
        } else {
          // The motif runs on across the cells, every bit unit x unit screen pixels.
          for (int j = 0; j < r.H; ++j)
            for (int i = 0; i < r.W; ++i) {
              const int px = r.X + i, py = r.Y + j;
              const bool on =
                  (MotifRow(s.BackType, (py / unit) % 16) >> (15 - (px / unit) % 16)) & 1;
              ASSERT_EQ(img.At(px, py), on ? kPatternOn : kPatternOff) << px << "," << py;
            }
        }
      }
    }
  }
}

// A fractional enlargement must not leave some lines a pixel thicker than others, nor blend
// a line into its neighbour: every tile's frame is equally thick on all four sides, and the
// tile holds nothing but its own shades.
TEST(ScreenRatio, LinesAreWholePixelsAndEquallyThickOnEveryTile) {
  for (const RatioCase& k : kRatios) {
    SCOPED_TRACE(Name(k));
    RatioBoard b(k.CellSize, k.Ratio);
    b.view.PaintBoard();
    const PixelImage& img = b.canvas.Image();
    std::set<int> widths;
    for (int x = 0; x < 16; ++x) {
      const PixelRect r = b.Cell(x, 0);
      const TileColors& c = ColorsOf(b.game.State.BoardColor[0][x]);
      auto run = [&](int x0, int y0, int dx, int dy, uint32_t colour) {
        int n = 0;
        while (n < r.W && img.At(x0 + n * dx, y0 + n * dy) == colour) ++n;
        return n;
      };
      const int mid = r.W / 2;
      widths.insert(run(r.X + mid, r.Y, 0, 1, c.Highlight));          // top
      widths.insert(run(r.X, r.Y + mid, 1, 0, c.Highlight));          // left
      widths.insert(run(r.X + mid, r.Y + r.H - 1, 0, -1, c.Shadow));  // bottom
      widths.insert(run(r.X + r.W - 1, r.Y + mid, -1, 0, c.Shadow));  // right
      // Only the face, the highlight, the shadow and the wall shades between them: nothing
      // blended with a neighbour or the background.
      for (int j = 0; j < r.H; ++j)
        for (int i = 0; i < r.W; ++i) {
          const uint32_t p = img.At(r.X + i, r.Y + j);
          ASSERT_TRUE(Between(c.Face, p, c.Highlight) || Between(c.Face, p, c.Shadow))
              << "cell " << x << " pixel " << i << "," << j;
        }
    }
    EXPECT_EQ(widths.size(), 1u) << "frame widths differ between tiles or sides";
    EXPECT_EQ(*widths.begin(), TileUnitFor(std::min(b.Cell(0, 0).W, b.Cell(0, 0).H)));
  }
}

// What players saw before: every aligned 2 x 2 block of a tile one colour, the board's
// pixels merely doubled. Drawn at the screen's pixels, the mitred corners of the pipe cut
// through such blocks.
TEST(ScreenRatio, AtTwoTheTilesAreNotDoubledBoardPixels) {
  RatioBoard b(32, 2.0);
  b.view.PaintBoard();
  const PixelImage& img = b.canvas.Image();
  const PixelRect r = b.Cell(15, 0);  // mask 15, a cross: eight mitred corners
  int split = 0;
  for (int y = 0; y < r.H; y += 2)
    for (int x = 0; x < r.W; x += 2) {
      const uint32_t c = img.At(r.X + x, r.Y + y);
      split += img.At(r.X + x + 1, r.Y + y) != c || img.At(r.X + x, r.Y + y + 1) != c ||
               img.At(r.X + x + 1, r.Y + y + 1) != c;
    }
  EXPECT_GT(split, 0);
}

// The held tile at its board position, a cluster's tiles likewise, and after it moves on the
// cells it covered are as a full repaint draws them, however the cells round.
TEST(ScreenRatio, HeldTileLandsOnItsScreenPixelsAndLeavesNoTrace) {
  for (const RatioCase& k : kRatios) {
    SCOPED_TRACE(Name(k));
    RatioBoard b(k.CellSize, k.Ratio);
    b.view.PaintBoard();
    const PixelImage before = b.canvas.Image();
    GameState& s = b.game.State;
    s.Hold.DragColor = 4;
    s.Hold.DragLinks = 6;
    const int px = 3 * k.CellSize + 7, py = 5 * k.CellSize + 3;
    b.view.DrawHeldTile(px, py);
    const int size = At(k.CellSize, k.Ratio);
    const PixelRect at{At(px, k.Ratio), At(py, k.Ratio), size, size};
    EXPECT_EQ(b.Differs(at, Art(4, 6, size, size)), "");
    b.view.RepaintChanged();
    EXPECT_TRUE(b.canvas.Image() == before);
  }
}

TEST(ScreenRatio, SymbolsAreDrawnForTheScreenSizeOfTheCell) {
  for (const RatioCase& k : kRatios) {
    SCOPED_TRACE(Name(k));
    RatioBoard b(k.CellSize, k.Ratio);
    b.view.SetSymbols(true);
    b.view.PaintBoard();
    for (int x : {0, 7, 15}) {
      const PixelRect r = b.Cell(x, 1);
      const GameState& s = b.game.State;
      EXPECT_EQ(b.Differs(r, Art(s.BoardColor[1][x], s.BoardLinks[1][x], r.W, r.H, true)), "")
          << "cell " << x;
    }
  }
}

TEST(ScreenRatio, BannerTilesAreSixteenBoardPixelsDrawnAtTheScreensPixels) {
  for (double ratio : {2.0, 1.5}) {
    SCOPED_TRACE("ratio " + std::to_string(ratio));
    RatioBoard b(32, ratio);
    b.game.State.ResultState = kResultGenerated;
    b.view.PaintBoard();
    const int size = At(16, ratio);
    const std::vector<BannerTile> tiles = BannerTiles(b.game.State);
    ASSERT_FALSE(tiles.empty());
    for (const BannerTile& t : tiles)
      ASSERT_EQ(b.Differs({At(t.X, ratio), At(t.Y, ratio), size, size},
                          Art(t.Row + 1, t.Mask, size, size)),
                "");
  }
}

TEST(ScreenRatio, CursorRingsAreWholeScreenPixelsAllRound) {
  struct Case {
    double Ratio;
    int CellSize, Light, Dark;
  };
  for (const Case& k : {Case{2.0, 32, 4, 2}, Case{1.5, 32, 3, 2}, Case{1.25, 48, 4, 1}}) {
    SCOPED_TRACE("ratio " + std::to_string(k.Ratio));
    RatioBoard b(k.CellSize, k.Ratio);
    KeyCursor cursor;
    cursor.Shown = true;
    cursor.X = 6;
    cursor.Y = 7;
    b.view.Cursor = &cursor;
    b.view.PaintBoard();
    const PixelRect r = b.Cell(6, 7);
    const PixelImage& img = b.canvas.Image();
    // From each side to the middle: the light ring, then the dark one, then the cell.
    const int mid = r.W / 2;
    const int starts[4][4] = {{r.X + mid, r.Y, 0, 1},
                              {r.X, r.Y + mid, 1, 0},
                              {r.X + mid, r.Y + r.H - 1, 0, -1},
                              {r.X + r.W - 1, r.Y + mid, -1, 0}};
    for (const auto& st : starts) {
      int n = 0;
      while (img.At(st[0] + n * st[2], st[1] + n * st[3]) == Rgb(0xFFFFFF)) ++n;
      EXPECT_EQ(n, k.Light);
      int d = 0;
      while (img.At(st[0] + (n + d) * st[2], st[1] + (n + d) * st[3]) == Rgb(0x000000) &&
             d < r.W / 2)
        ++d;
      EXPECT_GE(d, k.Dark);  // the black play area may continue it
    }
  }
}

}  // namespace
}  // namespace tesselka
