// SPDX-License-Identifier: MIT
#include "play/keyboard_play.h"

#include <algorithm>

#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "play/put_back.h"

namespace tesselka {

namespace {

// The pointer position a key acts at. Lifting presses at the cell's centre, as a careful
// click would; a hold is carried with its grab offset, so that its picture sits exactly on
// the cursor cell and a drop snaps back to that same cell.
double PointX(const GameState& s, const KeyCursor& c) {
  const int grab = s.Hold.Holding() ? s.Hold.GrabDX : s.CellSize / 2;
  return c.X * s.CellSize + grab;
}
double PointY(const GameState& s, const KeyCursor& c) {
  const int grab = s.Hold.Holding() ? s.Hold.GrabDY : s.CellSize / 2;
  return c.Y * s.CellSize + grab;
}

// The whole board as it stands, the hold and the cursor included.
void Refresh(Game& g) {
  const HoldState& h = g.State.Hold;
  if (h.DragState > 0) {
    DragMove(g, 0, 0, h.LastX + h.GrabDX, h.LastY + h.GrabDY);
    return;
  }
  g.View->PaintBoard();
  if (h.HoldsSingle()) g.View->DrawHeldTile(h.LastX, h.LastY);
}

bool Refuses(const GameState& s, const KeyCursor& c) {
  return s.Hold.Holding() && !DropFits(s, PointX(s, c), PointY(s, c));
}

// The hold lined up with the cursor, where the next Space drops it. Where that drop would be
// refused, the hold is not laid over the cells: the drawing shows their own tiles through it,
// as the mouse's no-entry pointer tells the same of a mouse drop.
void LineUp(Game& g, KeyCursor& c) {
  GameState& s = g.State;
  c.Refusing = Refuses(s, c);
  if (!c.Refusing) {
    DragMove(g, 0, 0, PointX(s, c), PointY(s, c));
    return;
  }
  s.Hold.LastX = static_cast<int16_t>(c.X * s.CellSize);
  s.Hold.LastY = static_cast<int16_t>(c.Y * s.CellSize);
  g.View->RepaintChanged();
}

void Place(const GameState& s, KeyCursor& c) {
  if (s.Hold.Holding()) {
    // A hold taken with the mouse: the cursor starts on the cell it would drop into.
    c.X = static_cast<int16_t>(std::clamp(SnapCell(s.Hold.LastX, s.CellSize), 0, kBoardSize - 1));
    c.Y = static_cast<int16_t>(std::clamp(SnapCell(s.Hold.LastY, s.CellSize), 0, kBoardSize - 1));
  } else if (!c.Placed) {
    c.X = s.AreaFirst;
    c.Y = s.AreaFirst;
  }
  c.Placed = true;
}

KeyOutcome Move(Game& g, KeyCursor& c, int dx, int dy) {
  GameState& s = g.State;
  const int x = std::clamp(c.X + dx, 0, kBoardSize - 1);
  const int y = std::clamp(c.Y + dy, 0, kBoardSize - 1);
  if (x == c.X && y == c.Y) return KeyOutcome::Nothing;
  const int oldX = c.X, oldY = c.Y;
  c.X = static_cast<int16_t>(x);
  c.Y = static_cast<int16_t>(y);
  if (s.Hold.Holding()) {
    // The old cell first: a hold the mouse moved off the cursor does not cover it.
    c.Refusing = Refuses(s, c);
    g.View->DrawCell(oldX, oldY);
    LineUp(g, c);
  } else if (s.ResultState != kNoResult) {
    g.View->PaintBoard();  // a single cell drawn into the banner would cut it
  } else {
    g.View->DrawCell(oldX, oldY);
    g.View->DrawCell(x, y);
  }
  return KeyOutcome::Moved;
}

KeyOutcome Space(Game& g, KeyCursor& c, int shift) {
  const GameState& s = g.State;
  const double x = PointX(s, c), y = PointY(s, c);
  if (s.Hold.Holding()) {
    Drop(g, kButtonLeft, shift, x, y);
    if (s.Hold.Holding()) return KeyOutcome::Refused;
    c.Refusing = false;
    return KeyOutcome::Dropped;
  }
  PickUp(g, kButtonLeft, shift, x, y);
  if (!s.Hold.Holding()) return KeyOutcome::Nothing;
  // A mouse lift shows its hold at the first pointer move; the keyboard has none to wait for.
  LineUp(g, c);
  return KeyOutcome::Lifted;
}

}  // namespace

KeyOutcome PlayKey(Game& g, KeyCursor& c, BoardKey key, int shift) {
  const GameState& s = g.State;
  if (key == BoardKey::PutBack) {
    c.Refusing = false;
    return PutBackHold(g) ? KeyOutcome::PutBack : KeyOutcome::Nothing;
  }
  if (!c.Shown) {
    Place(s, c);
    c.Shown = true;
    if (s.Hold.Holding()) {
      LineUp(g, c);
    } else {
      Refresh(g);
    }
    return KeyOutcome::Shown;
  }
  switch (key) {
    case BoardKey::Left:
      return Move(g, c, -1, 0);
    case BoardKey::Right:
      return Move(g, c, 1, 0);
    case BoardKey::Up:
      return Move(g, c, 0, -1);
    case BoardKey::Down:
      return Move(g, c, 0, 1);
    case BoardKey::Space:
      return Space(g, c, shift);
    default:
      return KeyOutcome::Nothing;
  }
}

void HideCursor(Game& g, KeyCursor& c) {
  if (!c.Shown) return;
  c.Shown = false;
  c.Refusing = false;
  Refresh(g);
}

}  // namespace tesselka
