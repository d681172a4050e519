// SPDX-License-Identifier: MIT
#include "play/pick_up.h"

#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

struct Anchor {
  int CX = 0, CY = 0;   // the cell under the press
  double X = 0, Y = 0;  // the press moved back to that cell's corner
};

// The anchor cell of a press and the grab offset inside it.
Anchor FindAnchor(HoldState& h, int cellSize, double x, double y) {
  Anchor a;
  // Positions go through 16 bits like every pixel position of the hold, so that a far-off
  // value stays far off instead of wrapping onto the board.
  a.CX = Div(Round16(x), cellSize);
  a.CY = Div(Round16(y), cellSize);
  h.GrabDX = Round16(x - a.CX * cellSize);
  h.GrabDY = Round16(y - a.CY * cellSize);
  a.X = x - h.GrabDX;
  a.Y = y - h.GrabDY;
  return a;
}

bool Joins(char action, int d, int16_t ownLinks, int16_t anchorColor, int16_t c, int16_t links) {
  switch (action) {
    case kLiftJoined:
      // A pipe on both sides: one-sided pipes do not hold tiles together.
      return c == anchorColor && (ownLinks & LinkBit(d)) && (links & LinkBit(Opposite(d)));
    case kLiftSameColor:
      return c == anchorColor;
    case kLiftTouching:
      return c > 0;
    default:
      return false;
  }
}

void LiftSingle(GameState& s, int cx, int cy) {
  HoldState& h = s.Hold;
  h.DragColor = s.BoardColor[cy][cx];
  h.DragLinks = s.BoardLinks[cy][cx];
  s.BoardColor[cy][cx] = kFree;
  s.BoardLinks[cy][cx] = 0;
  h.DragState = kHoldSingle;
}

// Breadth first from the anchor: DragGroup is the queue, and each taken cell is cleared at
// once so that it cannot be taken twice. The hold's capacity bounds the walk; a puzzle never
// has more tiles than that, but a hand-edited board might, and the rest simply stays put.
void LiftCluster(GameState& s, char action, int cx, int cy, int16_t anchorColor) {
  HoldState& h = s.Hold;
  h.DragGroup[0] = {anchorColor, s.BoardLinks[cy][cx], 0, 0};
  s.BoardColor[cy][cx] = kFree;
  s.BoardLinks[cy][cx] = 0;
  int n = 0;
  for (int k = 0; k <= n; ++k) {
    const GroupTile t = h.DragGroup[k];
    for (int d = 0; d < kDirections && n + 1 < kMaxTiles; ++d) {
      int nx, ny;
      StepCell(cx + t.DX, cy + t.DY, d, nx, ny);
      if (!InBoard(nx, ny)) continue;
      const int16_t c = s.BoardColor[ny][nx];
      const int16_t links = s.BoardLinks[ny][nx];
      if (!Joins(action, d, t.Links, anchorColor, c, links)) continue;
      h.DragGroup[++n] = {c, links, static_cast<int16_t>(nx - cx), static_cast<int16_t>(ny - cy)};
      s.BoardColor[ny][nx] = kFree;
      s.BoardLinks[ny][nx] = 0;
    }
  }
  if (n > 0) {
    h.DragState = static_cast<int16_t>(n);
  } else {
    h.DragColor = anchorColor;
    h.DragLinks = h.DragGroup[0].Links;
    h.DragState = kHoldSingle;
  }
}

}  // namespace

bool PickUp(Game& g, int button, int shift, double x, double y) {
  GameState& s = g.State;
  HoldState& h = s.Hold;
  char action;
  Anchor a;
  if (h.Holding()) {
    // A second button pressed before the pointer moved: the hold goes back and the whole
    // touching cluster around the same tile is lifted instead. The press is compared rounded,
    // as DownX was stored, so that fractional positions (scaled screens) still match.
    if (Round16(x) != h.DownX || Round16(y) != h.DownY) return false;
    // Back on the cells it came from, whatever the cell size is now; no grading.
    PutBack(g);
    g.View->PaintBoard();
    a = FindAnchor(h, s.CellSize, x, y);
    action = kLiftTouching;
  } else {
    h.DownX = Round16(x);
    h.DownY = Round16(y);
    a = FindAnchor(h, s.CellSize, x, y);
    action = ActionFor(s.MouseConfig, button, shift);
    if (button <= 0) return false;
  }
  // A press on the surface's frame can round to a cell just beyond the board.
  if (!InBoard(a.CX, a.CY)) return false;
  const int16_t anchorColor = s.BoardColor[a.CY][a.CX];
  if (anchorColor <= 0) return false;

  if (s.ResultState != kNoResult) {
    // Touching a tile takes the result banner away.
    SetResult(g, kNoResult);
    g.View->PaintBoard();
  }
  if (action == kLiftSingle) {
    LiftSingle(s, a.CX, a.CY);
  } else if (action != kLiftNothing) {
    LiftCluster(s, action, a.CX, a.CY, anchorColor);
  }
  h.FromX = static_cast<int16_t>(a.CX);
  h.FromY = static_cast<int16_t>(a.CY);
  h.LastX = Round16(a.X);
  h.LastY = Round16(a.Y);
  return h.Holding();
}

}  // namespace tesselka
