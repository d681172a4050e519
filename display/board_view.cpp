// SPDX-License-Identifier: MIT
#include "display/board_view.h"

#include <algorithm>

#include "assets/symbol_art.h"
#include "display/banner.h"
#include "display/cursor_outline.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

size_t CellIndex(int x, int y) {
  return static_cast<size_t>(y) * kBoardSize + static_cast<size_t>(x);
}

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

bool BoardView::DrawTile(Drawing& to, int16_t color, int16_t links, const PixelRect& at,
                         bool symbols) {
  if (game_.State.CellSize <= 0 || at.W <= 0 || at.H <= 0 || !Drawable(color, links)) return false;
  // No room for the art's frame and pipe.
  if (canvas_.Ratio() != 1.0 && (at.W < 8 || at.H < 8)) return false;
  // A source without the tile (a sheet that failed to load) draws nothing.
  const PixelImage* tile = Tile(color, links, at.W, at.H, symbols);
  if (!tile) return false;
  to.Copy(*tile, at.X, at.Y, at.W, at.H, 0, 0, at.W, at.H);
  return true;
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
  // Only a new image changes the canvas behind the view's back in the window: it is black.
  if (canvas_.Revision() != revision_) ResetShownPicture();
}

void BoardView::ResetShownPicture() {
  cells_.fill(ShownCell{});
  over_.clear();
}

std::bitset<std::size_t{kBoardSize} * kBoardSize> BoardView::CellsUnder(const PixelRect& r) const {
  std::bitset<std::size_t{kBoardSize} * kBoardSize> cells;
  const int s = game_.State.CellSize;
  if (s <= 0 || r.Empty()) return cells;
  const int img = Dev(kBoardSize * s);
  const int x0 = std::max(r.X, 0), y0 = std::max(r.Y, 0);
  const int x1 = std::min(r.X + r.W, img), y1 = std::min(r.Y + r.H, img);
  if (x0 >= x1 || y0 >= y1) return cells;
  for (int cy = CellAtDevice(y0); cy <= CellAtDevice(y1 - 1); ++cy)
    for (int cx = CellAtDevice(x0); cx <= CellAtDevice(x1 - 1); ++cx) cells.set(CellIndex(cx, cy));
  return cells;
}

void BoardView::CellDrawn(int x, int y) {
  if (over_.empty()) return;
  for (Overdraw& o : over_) o.Cells.reset(CellIndex(x, y));
  std::erase_if(over_, [](const Overdraw& o) { return o.Cells.none(); });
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
  ShownCell& shown = cells_[y * kBoardSize + x];
  ShownCell next = shown;  // a cell drawn with nothing keeps what it showed
  const CellTile tile = TileOn(x, y);
  ShownCell bottom;
  bool any = true;
  if (tile.Color > 0) {
    bottom.Bottom = ShownCell::Kind::Tile;
    bottom.Color = tile.Color;
    bottom.Links = tile.Links;
    bottom.Symbols = symbols_;
  } else if (InArea(st, x, y)) {
    bottom.Bottom = ShownCell::Kind::Black;
  } else if (st.BackType >= 0 && st.BackType < kPatternCount) {
    bottom.Bottom = ShownCell::Kind::Pattern;
    bottom.Pattern = st.BackType;
  } else {
    any = false;
  }
  if (any && DrawBottom(canvas_, x, y, bottom, 0, 0)) {
    next.Bottom = bottom.Bottom;
    next.Color = bottom.Color;
    next.Links = bottom.Links;
    next.Symbols = bottom.Symbols;
    next.Pattern = bottom.Pattern;
  }
  const PixelRect cell = CellRect(x, y);
  next.SeeThrough = false;
  if (const std::optional<GroupTile> t = RefusedHoldOn(x, y))
    if (Drawable(t->Color, t->Links))
      if (const PixelImage* held = Tile(t->Color, t->Links, cell.W, cell.H, symbols_)) {
        DrawSeeThrough(canvas_, *held, cell);
        next.SeeThrough = true;
        next.HoldColor = t->Color;
        next.HoldLinks = t->Links;
        next.HoldSymbols = symbols_;
      }
  next.Ring = CursorOn(x, y);
  next.RingRefused = next.Ring && CursorRefused();
  if (next.Ring) DrawCursorAt(canvas_, x, y, next.RingRefused);
  shown = next;
  CellDrawn(x, y);
}

bool BoardView::DrawBottom(Drawing& to, int x, int y, const ShownCell& c, int ox, int oy) {
  const int s = game_.State.CellSize;
  const PixelRect cell = CellRect(x, y);
  const PixelRect at{cell.X - ox, cell.Y - oy, cell.W, cell.H};
  switch (c.Bottom) {
    case ShownCell::Kind::Tile:
      return DrawTile(to, c.Color, c.Links, at, c.Symbols);
    case ShownCell::Kind::Black:
      to.Fill(at, 0xFF000000u);
      return true;
    case ShownCell::Kind::Pattern:
      if (canvas_.Ratio() == 1.0) {
        // Offsets taken mod 16 keep neighbouring cells seamless; with cells of at most 48
        // pixels the source never leaves the chosen 64-pixel block.
        const Picture block = pictures_.PatternBlock(c.Pattern);
        if (!block) return false;
        to.Copy(*block.Image, x * s - ox, y * s - oy, s, s, block.X + (x * s) % kTileSize,
                block.Y + (y * s) % kTileSize, s, s);
        return true;
      } else {
        const PixelImage& block = PatternBlock(c.Pattern);
        const int period = kMotifSize * patternUnit_;
        to.Copy(block, at.X, at.Y, cell.W, cell.H, cell.X % period, cell.Y % period, cell.W,
                cell.H);
        return true;
      }
  }
  return false;
}

bool BoardView::CursorRefused() const {
  return Cursor && Cursor->Refusing && game_.State.Hold.Holding();
}

void BoardView::DrawCursorAt(Drawing& to, int x, int y, bool refused) {
  const int s = game_.State.CellSize;
  const CursorLook look = refused ? CursorLook::Refused : CursorLook::Plain;
  if (canvas_.Ratio() == 1.0)
    DrawCursorOutline(to, x, y, s, look);
  else
    DrawCursorOutlineScaled(to, CellRect(x, y), s, canvas_.Ratio(), look);
}

void BoardView::DrawHeldTile(double x, double y) {
  const HoldState& h = game_.State.Hold;
  // Through 16 bits like every position of the hold: a picture far off the board stays off.
  const int px = Round16(x), py = Round16(y);
  const int size = Dev(game_.State.CellSize);
  const PixelRect at{Dev(px), Dev(py), size, size};
  TakeOverCanvas();
  if (DrawTile(canvas_, h.DragColor, h.DragLinks, at, symbols_)) {
    Overdraw o;
    o.What = Overdraw::Kind::Held;
    o.At = at;
    o.Color = h.DragColor;
    o.Links = h.DragLinks;
    o.Symbols = symbols_;
    o.Cells = o.All = CellsUnder(at);
    if (o.Cells.any()) over_.push_back(std::move(o));
  }
  ForgetCellsUnder(at);
  CanvasIsOurs();
  // Over the carried tile too, which sits on the cursor cell while the keyboard carries it.
  DrawCursor();
}

void BoardView::DrawCursor() {
  if (!Cursor || !Cursor->Shown || !InBoard(Cursor->X, Cursor->Y)) return;
  TakeOverCanvas();
  Overdraw o;
  o.What = Overdraw::Kind::Ring;
  o.X = Cursor->X;
  o.Y = Cursor->Y;
  o.Refused = CursorRefused();
  DrawCursorAt(canvas_, o.X, o.Y, o.Refused);
  o.Cells.set(CellIndex(o.X, o.Y));
  o.All = o.Cells;
  over_.push_back(std::move(o));
  ForgetCellsUnder(CellRect(Cursor->X, Cursor->Y));
  CanvasIsOurs();
}

void BoardView::DrawBannerTiles() {
  Overdraw o;
  o.What = Overdraw::Kind::Banner;
  o.Tiles = BannerTiles(game_.State);
  DrawBannerTiles(canvas_, o.Tiles);
  const int size = Dev(kTileSize);
  for (const BannerTile& t : o.Tiles) o.Cells |= CellsUnder({Dev(t.X), Dev(t.Y), size, size});
  o.All = o.Cells;
  // A banner with its tiles where the last one had them covers it wholly: the banner ticks
  // five times a second, and the view keeps what it shows, not how it got there.
  std::erase_if(over_, [&o](const Overdraw& old) {
    return old.What == Overdraw::Kind::Banner &&
           std::equal(
               old.Tiles.begin(), old.Tiles.end(), o.Tiles.begin(), o.Tiles.end(),
               [](const BannerTile& a, const BannerTile& b) { return a.X == b.X && a.Y == b.Y; });
  });
  if (o.Cells.any()) over_.push_back(std::move(o));
}

void BoardView::DrawBannerTiles(Drawing& to, const std::vector<BannerTile>& tiles) {
  for (const BannerTile& t : tiles) DrawBannerTile(to, t);
}

void BoardView::DrawBannerTile(Drawing& to, const BannerTile& t) {
  if (canvas_.Ratio() == 1.0) {
    tesselka::DrawBannerTile(t, to, pictures_);
    return;
  }
  // Plain tiles, like the source's, 16 board pixels across at the screen's pixels.
  const int size = Dev(kTileSize);
  DrawTile(to, static_cast<int16_t>(t.Row + 1), static_cast<int16_t>(t.Mask),
           {Dev(t.X), Dev(t.Y), size, size}, false);
}

namespace {

// A drawing clipped to one rectangle. Only unscaled copies are clipped exactly, which is
// all that lies over the cells: tiles at their own size and the cursor's fills.
class Clipped final : public Drawing {
 public:
  Clipped(Drawing& to, const PixelRect& clip) : to_(to), clip_(clip) {}
  double Ratio() const override { return to_.Ratio(); }
  void Copy(const PixelImage& src, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
            int sh) override {
    if (dw != sw || dh != sh) {
      to_.Copy(src, dx, dy, dw, dh, sx, sy, sw, sh);
      return;
    }
    const PixelRect r = Cut({dx, dy, dw, dh});
    if (!r.Empty()) to_.Copy(src, r.X, r.Y, r.W, r.H, sx + r.X - dx, sy + r.Y - dy, r.W, r.H);
  }
  void Fill(const PixelRect& r, uint32_t argb) override {
    const PixelRect c = Cut(r);
    if (!c.Empty()) to_.Fill(c, argb);
  }

 private:
  // What lies over the cells is at 16-bit positions, so the sums stay within int.
  PixelRect Cut(const PixelRect& r) const {
    if (r.Empty()) return {};
    const int x0 = std::max(r.X, clip_.X), y0 = std::max(r.Y, clip_.Y);
    const int x1 = std::min(r.X + r.W, clip_.X + clip_.W);
    const int y1 = std::min(r.Y + r.H, clip_.Y + clip_.H);
    if (x0 >= x1 || y0 >= y1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  Drawing& to_;
  PixelRect clip_;
};

}  // namespace

void BoardView::DrawShownCell(Drawing& to, int x, int y, const ShownCell& c) {
  const PixelRect cell = CellRect(x, y);
  DrawBottom(to, x, y, c, 0, 0);
  if (c.SeeThrough) {
    // The mix needs the pixels under it: the cell's bottom drawn alone, at the cell's size.
    if (const PixelImage* held = Tile(c.HoldColor, c.HoldLinks, cell.W, cell.H, c.HoldSymbols)) {
      Canvas under;
      under.Resize(cell.W, cell.H);
      DrawBottom(under, x, y, c, cell.X, cell.Y);
      const PixelImage mixed = SeeThrough(*held, under.Image());
      to.Copy(mixed, cell.X, cell.Y, mixed.Width(), mixed.Height(), 0, 0, mixed.Width(),
              mixed.Height());
    }
  }
  if (c.Ring) DrawCursorAt(to, x, y, c.RingRefused);
}

void BoardView::DrawOverdraw(Drawing& to, const Overdraw& o, const PixelRect& clip) {
  switch (o.What) {
    case Overdraw::Kind::Held:
      DrawTile(to, o.Color, o.Links, o.At, o.Symbols);
      break;
    case Overdraw::Kind::Ring:
      DrawCursorAt(to, o.X, o.Y, o.Refused);
      break;
    case Overdraw::Kind::Banner: {
      // Only the tiles on the cell: a banner has dozens, a cell meets a few.
      const int size = Dev(kTileSize);
      for (const BannerTile& t : o.Tiles) {
        const int x = Dev(t.X), y = Dev(t.Y);
        if (x < clip.X + clip.W && clip.X < x + size && y < clip.Y + clip.H && clip.Y < y + size)
          DrawBannerTile(to, t);
      }
      break;
    }
  }
}

void BoardView::Redraw(Drawing& to, const PixelRect& area) {
  const int s = game_.State.CellSize;
  if (s <= 0 || area.Empty()) return;
  if (canvas_.Revision() != revision_) {
    // A new image since the view last drew: black until it draws.
    TakeOverCanvas();
    CanvasIsOurs();
  }
  const int img = Dev(kBoardSize * s);
  const int x0 = std::max(area.X, 0), y0 = std::max(area.Y, 0);
  const int x1 = std::min(area.X + area.W, img), y1 = std::min(area.Y + area.H, img);
  if (x0 >= x1 || y0 >= y1) return;
  const int cx0 = CellAtDevice(x0), cx1 = CellAtDevice(x1 - 1);
  const int cy0 = CellAtDevice(y0), cy1 = CellAtDevice(y1 - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) DrawShownCell(to, cx, cy, cells_[cy * kBoardSize + cx]);
  // The cells drawn again, as one rectangle: nothing outside them is touched.
  const PixelRect first = CellRect(cx0, cy0), last = CellRect(cx1, cy1);
  const PixelRect drawn{first.X, first.Y, last.X + last.W - first.X, last.Y + last.H - first.Y};
  for (const Overdraw& o : over_) {
    // Still whole, as it is most of the time (the banner between ticks, the tile being
    // carried): drawn once over all those cells rather than cell by cell.
    if (o.Cells == o.All) {
      Clipped clipped(to, drawn);
      DrawOverdraw(clipped, o, drawn);
      continue;
    }
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx)
        if (o.Cells.test(CellIndex(cx, cy))) {
          const PixelRect cell = CellRect(cx, cy);
          Clipped clipped(to, cell);
          DrawOverdraw(clipped, o, cell);
        }
  }
}

void BoardView::TickBanner() {
  AdvanceBanner(game_.State, game_.Rng);
  DrawBannerTiles();
  ForgetShown();
  CanvasIsOurs();
}

}  // namespace tesselka
