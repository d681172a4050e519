// SPDX-License-Identifier: MIT
#include "play/drag_drop.h"

#include "play/check_solution.h"
#include "state/numeric.h"

namespace tesselka {

int SnapCell(double v, int cellSize) {
  // Half a cell first, so that a picture lying across two cells lands in the one it covers
  // more. The division then drops the remainder toward zero, so a picture whose corner lies
  // up to one and a half cells beyond the left or top edge still lands in the first column
  // or row.
  return Div(Round16(v + cellSize / 2.0), cellSize);
}

namespace {

void DrawUnderSingle(Game& g) {
  const GameState& s = g.State;
  const int cx = Div(s.Hold.LastX, s.CellSize);
  const int cy = Div(s.Hold.LastY, s.CellSize);
  for (int dy = 0; dy <= 1; ++dy)
    for (int dx = 0; dx <= 1; ++dx)
      if (InBoard(cx + dx, cy + dy)) g.View->DrawCell(cx + dx, cy + dy);
}

// Every held tile lands on a free cell of the board with the anchor on (cx, cy).
bool HoldFits(const GameState& s, int cx, int cy) {
  bool fits = true;
  s.Hold.ForEachTile([&](const GroupTile& t) {
    const int x = cx + t.DX, y = cy + t.DY;
    if (!InBoard(x, y) || s.BoardColor[y][x] > 0) fits = false;
  });
  return fits;
}

// Lays the held tiles with the anchor on (cx, cy), which the caller knows to fit, and ends
// the hold.
void PlaceHold(GameState& s, int cx, int cy) {
  HoldState& h = s.Hold;
  h.ForEachTile([&](const GroupTile& t) {
    s.BoardColor[cy + t.DY][cx + t.DX] = t.Color;
    s.BoardLinks[cy + t.DY][cx + t.DX] = t.Links;
  });
  h.DragState = kHoldNothing;
  h.DragColor = 0;
  h.DragLinks = 0;
}

}  // namespace

void DragMove(Game& g, int /*button*/, int /*shift*/, double x, double y) {
  GameState& s = g.State;
  HoldState& h = s.Hold;
  if (!h.Holding()) return;
  x -= h.GrabDX;
  y -= h.GrabDY;
  if (h.HoldsSingle()) {
    // No trail: the cells the previous picture could cover are redrawn first.
    DrawUnderSingle(g);
    g.View->DrawHeldTile(x, y);
  } else {
    // Shown as a full repaint would show it; the view may leave alone what did not change.
    g.View->ShowCluster(SnapCell(x, s.CellSize), SnapCell(y, s.CellSize));
  }
  h.LastX = Round16(x);
  h.LastY = Round16(y);
}

void PutBack(Game& g) {
  PlaceHold(g.State, g.State.Hold.FromX, g.State.Hold.FromY);
}

bool DropFits(const GameState& s, double x, double y) {
  const HoldState& h = s.Hold;
  return h.Holding() &&
         HoldFits(s, SnapCell(x - h.GrabDX, s.CellSize), SnapCell(y - h.GrabDY, s.CellSize));
}

DropResult Drop(Game& g, int button, int /*shift*/, double x, double y) {
  GameState& s = g.State;
  const HoldState& h = s.Hold;
  if (!h.Holding()) return DropResult::NothingHeld;
  if (!DropFits(s, x, y)) return DropResult::Refused;
  PlaceHold(s, SnapCell(x - h.GrabDX, s.CellSize), SnapCell(y - h.GrabDY, s.CellSize));
  if (button != kPutBackButton) CheckSolution(g);
  // Only the cells the drop changed are drawn again: the carried tiles were already shown
  // where they now lie. A result brings its banner with a full repaint all the same.
  g.View->RepaintChanged();
  return DropResult::Dropped;
}

}  // namespace tesselka
