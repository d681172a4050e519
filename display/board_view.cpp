// SPDX-License-Identifier: MIT
#include "display/board_view.h"

#include <algorithm>

#include "assets/symbol_art.h"
#include "display/banner.h"
#include "display/cursor_outline.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

bool Drawable(int16_t color, int16_t links) {
  return color >= 1 && color <= kMaxColors && links >= 0 && links < 16;
}

}  // namespace

const PixelImage& BoardView::ScaledTile(int16_t color, int16_t links) {
  const int s = game_.State.CellSize;
  if (s != scaledSize_) {
    for (PixelImage& t : scaled_) t = PixelImage();
    scaledSize_ = s;
  }
  PixelImage& tile = scaled_[static_cast<size_t>(color - 1) * 16 + static_cast<size_t>(links)];
  if (tile.Width() == 0) {
    // Scaled on first use: a board shows only some of the sheet's tiles, and scaling the
    // whole sheet up front took more than a millisecond of the start. A tile sampled on its
    // own has the same pixels as that tile of the whole sheet scaled at once: each tile
    // starts on a whole pixel of both.
    Canvas scaler;
    scaler.Resize(s, s);
    scaler.Copy(sheets_.TileSheet, 0, 0, s, s, links * kTileSize, (color - 1) * kTileSize,
                kTileSize, kTileSize);
    tile = scaler.TakeImage();
  }
  return tile;
}

const PixelImage& BoardView::SymbolTile(int16_t color, int16_t links) {
  const int s = game_.State.CellSize;
  if (s != symbolSize_) {
    for (PixelImage& t : symbolTiles_) t = PixelImage();
    symbolSize_ = s;
  }
  PixelImage& tile = symbolTiles_[static_cast<size_t>(color - 1) * 16 + static_cast<size_t>(links)];
  if (tile.Width() == 0) {
    tile = ScaledTile(color, links);
    StampSymbol(tile, 0, 0, DrawSymbol(color, s));
  }
  return tile;
}

void BoardView::DrawTile(int16_t color, int16_t links, int x, int y) {
  const int s = game_.State.CellSize;
  if (s <= 0 || !Drawable(color, links)) return;
  // A sheet without the tile (one that failed to load) draws nothing.
  const PixelImage& sheet = sheets_.TileSheet;
  if (color * kTileSize > sheet.Height() || (links + 1) * kTileSize > sheet.Width()) return;
  canvas_.Copy(symbols_ ? SymbolTile(color, links) : ScaledTile(color, links), x, y, s, s, 0, 0, s,
               s);
}

void BoardView::TakeOverCanvas() {
  const int s = game_.State.CellSize;
  if (canvas_.Revision() != revision_ || s != shownSize_) {
    ForgetShown();
    shownSize_ = s;
  }
}

void BoardView::ForgetCellsUnder(int px, int py, int w, int h) {
  const int s = game_.State.CellSize;
  if (s <= 0 || w <= 0 || h <= 0) return;
  const int img = kBoardSize * s;
  // Only the part on the board's cells; the arithmetic stays in int for 16-bit positions.
  const int x0 = std::max(px, 0), y0 = std::max(py, 0);
  const int x1 = std::min(px + w, img), y1 = std::min(py + h, img);
  if (x0 >= x1 || y0 >= y1) return;
  for (int cy = y0 / s; cy <= (y1 - 1) / s; ++cy)
    for (int cx = x0 / s; cx <= (x1 - 1) / s; ++cx) shown_[cy * kBoardSize + cx] = kUnknownLook;
}

bool BoardView::CursorOn(int x, int y) const {
  return Cursor && Cursor->Shown && Cursor->X == x && Cursor->Y == y;
}

uint32_t BoardView::CellLook(int x, int y) const {
  return CellPicture(x, y) | (CursorOn(x, y) ? 0x40000u : 0u);
}

uint32_t BoardView::CellPicture(int x, int y) const {
  const GameState& st = game_.State;
  const int16_t c = st.BoardColor[y][x];
  if (c > 0) {
    // A tile that cannot be drawn leaves the cell as it is, like a missing pattern.
    return Drawable(c, st.BoardLinks[y][x]) ? 0x10000u | (symbols_ ? 0x20000u : 0u) |
                                                  uint32_t(c) << 4 | uint32_t(st.BoardLinks[y][x])
                                            : 1u;
  }
  if (InArea(st, x, y)) return 2u;
  if (st.BackType >= 0 && st.BackType < kPatternCount) return 0x100u | uint32_t(st.BackType);
  return 1u;
}

void BoardView::PaintBoard() {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) DrawCell(x, y);
  // A shown result keeps its banner through a full repaint. The repaint that follows the
  // completing drop, a resize or a new background would otherwise wipe the first frame and
  // leave the board bare until the next tick.
  if (game_.State.ResultState != kNoResult) {
    DrawBanner(game_.State, canvas_, sheets_.TileSheet);
    ForgetShown();
    CanvasIsOurs();
  }
}

void BoardView::RepaintChanged() {
  const GameState& st = game_.State;
  // A banner lies over the cells and is redrawn by every full repaint: nothing to save.
  if (st.ResultState != kNoResult || st.CellSize <= 0) {
    PaintBoard();
    return;
  }
  TakeOverCanvas();
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (CellLook(x, y) != shown_[y * kBoardSize + x]) DrawCell(x, y);
  CanvasIsOurs();
}

void BoardView::DrawCell(int x, int y) {
  TakeOverCanvas();
  DrawCellPixels(x, y);
  shown_[y * kBoardSize + x] = CellLook(x, y);
  CanvasIsOurs();
}

void BoardView::DrawCellPixels(int x, int y) {
  const GameState& st = game_.State;
  const int s = st.CellSize;
  const int16_t c = st.BoardColor[y][x];
  if (c > 0) {
    DrawTile(c, st.BoardLinks[y][x], x * s, y * s);
  } else if (InArea(st, x, y)) {
    canvas_.FillBlack(x * s, y * s, x * s + s - 1, y * s + s - 1);
  } else if (st.BackType >= 0 && st.BackType < kPatternCount) {
    // Offsets taken mod 16 keep neighbouring cells seamless; with cells of at most 48
    // pixels the source never leaves the chosen 64-pixel block.
    canvas_.Copy(sheets_.PatternSheet, x * s, y * s, s, s,
                 (x * s) % kTileSize + st.BackType * kPatternBlock, (y * s) % kTileSize, s, s);
  }
  if (CursorOn(x, y)) DrawCursorOutline(canvas_, x, y, s);
}

void BoardView::DrawHeldTile(double x, double y) {
  const HoldState& h = game_.State.Hold;
  // Through 16 bits like every position of the hold: a picture far off the board stays off.
  const int px = Round16(x), py = Round16(y);
  TakeOverCanvas();
  DrawTile(h.DragColor, h.DragLinks, px, py);
  ForgetCellsUnder(px, py, game_.State.CellSize, game_.State.CellSize);
  CanvasIsOurs();
  // Over the carried tile too, which sits on the cursor cell while the keyboard carries it.
  DrawCursor();
}

void BoardView::DrawCursor() {
  if (!Cursor || !Cursor->Shown || !InBoard(Cursor->X, Cursor->Y)) return;
  const int s = game_.State.CellSize;
  TakeOverCanvas();
  DrawCursorOutline(canvas_, Cursor->X, Cursor->Y, s);
  ForgetCellsUnder(Cursor->X * s, Cursor->Y * s, s, s);
  CanvasIsOurs();
}

void BoardView::TickBanner() {
  AdvanceBanner(game_.State, game_.Rng);
  DrawBanner(game_.State, canvas_, sheets_.TileSheet);
  ForgetShown();
  CanvasIsOurs();
}

}  // namespace tesselka
