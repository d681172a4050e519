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

BoardView::TileCache& BoardView::CacheFor(int width, int height, bool fromSheet) {
  ++tileUses_;
  for (TileCache& c : tiles_) {
    if (c.Width == width && c.Height == height && c.FromSheet == fromSheet) {
      c.Used = tileUses_;
      return c;
    }
  }
  // A new size takes the place of the one left unused longest.
  TileCache& c =
      *std::min_element(tiles_.begin(), tiles_.end(),
                        [](const TileCache& a, const TileCache& b) { return a.Used < b.Used; });
  c.Tiles.reset();
  c.Width = width;
  c.Height = height;
  c.FromSheet = fromSheet;
  c.Used = tileUses_;
  return c;
}

const PixelImage* BoardView::Tile(int16_t color, int16_t links, int width, int height,
                                  bool symbol) {
  const bool fromSheet = canvas_.Ratio() == 1.0;
  TileCache& cache = CacheFor(width, height, fromSheet);
  if (!cache.Tiles) cache.Tiles = std::make_unique<TileCache::Made>();
  const size_t index = static_cast<size_t>(color - 1) * 16 + static_cast<size_t>(links);
  PixelImage& plain = cache.Tiles->Plain[index];
  if (plain.Width() == 0) {
    if (fromSheet) {
      // Scaled on first use: a board shows only some of the tiles, and scaling them all up
      // front took more than a millisecond of the start.
      const Picture source = pictures_.Tile(color, links);
      if (!source) return nullptr;
      Canvas scaler;
      scaler.Resize(width, height);
      scaler.Copy(*source.Image, 0, 0, width, height, source.X, source.Y, kTileSize, kTileSize);
      plain = scaler.TakeImage();
    } else {
      // The shading depends on the mask alone: worked out once, coloured per tile.
      TileRelief& relief = cache.Tiles->Reliefs[static_cast<size_t>(links)];
      if (relief.Width == 0)
        relief = MakeTileRelief(width, height, TileUnitFor(std::min(width, height)), links);
      plain = PixelImage(width, height);
      PaintTileRelief(plain, 0, 0, relief, color);
    }
  }
  if (!symbol) return &plain;
  PixelImage& marked = cache.Tiles->Symbol[index];
  if (marked.Width() == 0) {
    marked = plain;
    StampSymbol(marked, 0, 0, DrawSymbol(color, std::min(width, height)));
  }
  return &marked;
}

const PixelImage& BoardView::PatternBlock(int type) {
  // Every bit of the motif a whole number of screen pixels, the same all over the margin;
  // the block is large enough for any cell at any offset within the motif.
  const int unit = std::max(1, Dev(1));
  const int period = kMotifSize * unit;
  const int size = Dev(game_.State.CellSize) + 1;
  if (type != patternType_ || unit != patternUnit_ || size > patternSize_) {
    pattern_ = DrawPatternBlock(type, unit, (size + period - 1) / period + 1);
    patternType_ = type;
    patternUnit_ = unit;
    patternSize_ = size;
  }
  return pattern_;
}

void BoardView::DrawTile(int16_t color, int16_t links, const PixelRect& at) {
  if (game_.State.CellSize <= 0 || at.W <= 0 || at.H <= 0 || !Drawable(color, links)) return;
  // No room for the art's frame and pipe.
  if (canvas_.Ratio() != 1.0 && (at.W < 8 || at.H < 8)) return;
  // A source without the tile (a sheet that failed to load) draws nothing.
  if (const PixelImage* tile = Tile(color, links, at.W, at.H, symbols_))
    canvas_.Copy(*tile, at.X, at.Y, at.W, at.H, 0, 0, at.W, at.H);
}

PixelRect BoardView::CellRect(int x, int y) const {
  const int s = game_.State.CellSize;
  const int left = Dev(x * s), top = Dev(y * s);
  return {left, top, Dev((x + 1) * s) - left, Dev((y + 1) * s) - top};
}

int BoardView::CellAtDevice(int p) const {
  const int s = game_.State.CellSize;
  int i = static_cast<int>(p / (s * canvas_.Ratio()));
  while (i < kBoardSize - 1 && Dev((i + 1) * s) <= p) ++i;
  while (i > 0 && Dev(i * s) > p) --i;
  return std::clamp(i, 0, kBoardSize - 1);
}

void BoardView::TakeOverCanvas() {
  const int s = game_.State.CellSize;
  if (canvas_.Revision() != revision_ || s != shownSize_) {
    ForgetShown();
    shownSize_ = s;
  }
}

void BoardView::ForgetCellsUnder(const PixelRect& r) {
  const int s = game_.State.CellSize;
  if (s <= 0 || r.Empty()) return;
  const int img = Dev(kBoardSize * s);
  // Only the part on the board's cells; the arithmetic stays in int for 16-bit positions.
  const int x0 = std::max(r.X, 0), y0 = std::max(r.Y, 0);
  const int x1 = std::min(r.X + r.W, img), y1 = std::min(r.Y + r.H, img);
  if (x0 >= x1 || y0 >= y1) return;
  for (int cy = CellAtDevice(y0); cy <= CellAtDevice(y1 - 1); ++cy)
    for (int cx = CellAtDevice(x0); cx <= CellAtDevice(x1 - 1); ++cx)
      shown_[cy * kBoardSize + cx] = kUnknownLook;
}

bool BoardView::CursorOn(int x, int y) const {
  return Cursor && Cursor->Shown && Cursor->X == x && Cursor->Y == y;
}

std::optional<GroupTile> BoardView::RefusedHoldOn(int x, int y) const {
  const HoldState& h = game_.State.Hold;
  if (!Cursor || !Cursor->Shown || !Cursor->Refusing || !h.Holding()) return std::nullopt;
  std::optional<GroupTile> on;
  h.ForEachTile([&](const GroupTile& t) {
    if (Cursor->X + t.DX == x && Cursor->Y + t.DY == y) on = t;
  });
  return on;
}

uint32_t BoardView::CellLook(int x, int y) const {
  uint32_t look = CellPicture(x, y) | (CursorOn(x, y) ? 0x40000u : 0u);
  if (const std::optional<GroupTile> t = RefusedHoldOn(x, y))
    look |= 0x80000u | uint32_t(t->Color & 0x1F) << 20 | uint32_t(t->Links & 0xF) << 25;
  return look;
}

BoardView::CellTile BoardView::TileOn(int x, int y) const {
  const GameState& st = game_.State;
  if (previewing_)
    if (const int i = preview_[y * kBoardSize + x]; i > 0) {
      const GroupTile& t = st.Hold.DragGroup[static_cast<size_t>(i - 1)];
      return {t.Color, t.Links};
    }
  return {st.BoardColor[y][x], st.BoardLinks[y][x]};
}

uint32_t BoardView::CellPicture(int x, int y) const {
  const GameState& st = game_.State;
  const CellTile t = TileOn(x, y);
  if (t.Color > 0) {
    // A tile that cannot be drawn leaves the cell as it is, like a missing pattern.
    return Drawable(t.Color, t.Links)
               ? 0x10000u | (symbols_ ? 0x20000u : 0u) | uint32_t(t.Color) << 4 | uint32_t(t.Links)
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
    DrawBannerTiles();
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

void BoardView::ShowCluster(int cx, int cy) {
  const HoldState& h = game_.State.Hold;
  preview_.fill(0);
  for (int i = 0; i <= h.DragState; ++i) {
    const GroupTile& t = h.DragGroup[static_cast<size_t>(i)];
    if (InBoard(cx + t.DX, cy + t.DY))
      preview_[(cy + t.DY) * kBoardSize + cx + t.DX] = static_cast<uint8_t>(i + 1);
  }
  previewing_ = true;
  RepaintChanged();
  previewing_ = false;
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
  const CellTile tile = TileOn(x, y);
  const PixelRect cell = CellRect(x, y);
  if (tile.Color > 0) {
    DrawTile(tile.Color, tile.Links, cell);
  } else if (InArea(st, x, y)) {
    canvas_.FillBlack(cell.X, cell.Y, cell.X + cell.W - 1, cell.Y + cell.H - 1);
  } else if (st.BackType >= 0 && st.BackType < kPatternCount) {
    if (canvas_.Ratio() == 1.0) {
      // Offsets taken mod 16 keep neighbouring cells seamless; with cells of at most 48
      // pixels the source never leaves the chosen 64-pixel block.
      if (const Picture block = pictures_.PatternBlock(st.BackType))
        canvas_.Copy(*block.Image, x * s, y * s, s, s, block.X + (x * s) % kTileSize,
                     block.Y + (y * s) % kTileSize, s, s);
    } else {
      const PixelImage& block = PatternBlock(st.BackType);
      const int period = kMotifSize * patternUnit_;
      canvas_.Copy(block, cell.X, cell.Y, cell.W, cell.H, cell.X % period, cell.Y % period, cell.W,
                   cell.H);
    }
  }
  if (const std::optional<GroupTile> t = RefusedHoldOn(x, y))
    if (Drawable(t->Color, t->Links))
      if (const PixelImage* tile = Tile(t->Color, t->Links, cell.W, cell.H, symbols_))
        DrawSeeThrough(canvas_, *tile, cell);
  if (CursorOn(x, y)) DrawCursorAt(x, y);
}

void BoardView::DrawCursorAt(int x, int y) {
  const int s = game_.State.CellSize;
  const CursorLook look =
      Cursor->Refusing && game_.State.Hold.Holding() ? CursorLook::Refused : CursorLook::Plain;
  if (canvas_.Ratio() == 1.0)
    DrawCursorOutline(canvas_, x, y, s, look);
  else
    DrawCursorOutlineScaled(canvas_, CellRect(x, y), s, canvas_.Ratio(), look);
}

void BoardView::DrawHeldTile(double x, double y) {
  const HoldState& h = game_.State.Hold;
  // Through 16 bits like every position of the hold: a picture far off the board stays off.
  const int px = Round16(x), py = Round16(y);
  const int size = Dev(game_.State.CellSize);
  const PixelRect at{Dev(px), Dev(py), size, size};
  TakeOverCanvas();
  DrawTile(h.DragColor, h.DragLinks, at);
  ForgetCellsUnder(at);
  CanvasIsOurs();
  // Over the carried tile too, which sits on the cursor cell while the keyboard carries it.
  DrawCursor();
}

void BoardView::DrawCursor() {
  if (!Cursor || !Cursor->Shown || !InBoard(Cursor->X, Cursor->Y)) return;
  TakeOverCanvas();
  DrawCursorAt(Cursor->X, Cursor->Y);
  ForgetCellsUnder(CellRect(Cursor->X, Cursor->Y));
  CanvasIsOurs();
}

void BoardView::DrawBannerTiles() {
  if (canvas_.Ratio() == 1.0) {
    DrawBanner(game_.State, canvas_, pictures_);
    return;
  }
  // Plain tiles, like the source's, 16 board pixels across at the screen's pixels.
  const bool symbols = symbols_;
  symbols_ = false;
  const int size = Dev(kTileSize);
  for (const BannerTile& t : BannerTiles(game_.State))
    DrawTile(static_cast<int16_t>(t.Row + 1), static_cast<int16_t>(t.Mask),
             {Dev(t.X), Dev(t.Y), size, size});
  symbols_ = symbols;
}

void BoardView::TickBanner() {
  AdvanceBanner(game_.State, game_.Rng);
  DrawBannerTiles();
  ForgetShown();
  CanvasIsOurs();
}

}  // namespace tesselka
