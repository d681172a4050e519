#include "display/board_view.h"

#include "display/banner.h"
#include "display/cursor_outline.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

bool Drawable(int16_t color, int16_t links) {
  return color >= 1 && color <= kMaxColors && links >= 0 && links < 16;
}

}  // namespace

const PixelImage& BoardView::ScaledTiles() {
  const int s = game_.State.CellSize;
  if (s != scaledSize_) {
    const PixelImage& sheet = sheets_.TileSheet;
    Canvas scaler;
    scaler.Resize(sheet.Width() / kTileSize * s, sheet.Height() / kTileSize * s);
    scaler.Copy(sheet, 0, 0, scaler.Image().Width(), scaler.Image().Height(), 0, 0, sheet.Width(),
                sheet.Height());
    scaled_ = scaler.Image();
    scaledSize_ = s;
  }
  return scaled_;
}

void BoardView::DrawTile(int16_t color, int16_t links, int x, int y) {
  const int s = game_.State.CellSize;
  if (s <= 0 || !Drawable(color, links)) return;
  canvas_.Copy(ScaledTiles(), x, y, s, s, links * s, (color - 1) * s, s, s);
}

void BoardView::PaintBoard() {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) DrawCell(x, y);
  // A shown result keeps its banner through a full repaint. The repaint that follows the
  // completing drop, a resize or a new background would otherwise wipe the first frame and
  // leave the board bare until the next tick.
  if (game_.State.ResultState != 0) DrawBanner(game_.State, canvas_, sheets_.TileSheet);
  if (AfterPaint) AfterPaint();
}

void BoardView::DrawCell(int x, int y) {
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
  if (Cursor && Cursor->Shown && Cursor->X == x && Cursor->Y == y) DrawCursor();
}

void BoardView::DrawHeldTile(double x, double y) {
  const HoldState& h = game_.State.Hold;
  // Through 16 bits like every position of the hold: a picture far off the board stays off.
  DrawTile(h.DragColor, h.DragLinks, Round16(x), Round16(y));
  // Over the carried tile too, which sits on the cursor cell while the keyboard carries it.
  DrawCursor();
}

void BoardView::DrawCursor() {
  if (!Cursor || !Cursor->Shown || !InBoard(Cursor->X, Cursor->Y)) return;
  DrawCursorOutline(canvas_, Cursor->X, Cursor->Y, game_.State.CellSize);
}

void BoardView::TickBanner() {
  AdvanceBanner(game_.State, game_.Rng);
  DrawBanner(game_.State, canvas_, sheets_.TileSheet);
}

}  // namespace tesselka
