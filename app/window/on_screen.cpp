// SPDX-License-Identifier: MIT
#include "app/window/on_screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tesselka {

// Turns Qt's window and screen geometry, read anew on each call, into plain rectangles, leaves the
// choice to the screen-fitting arithmetic and turns its answer back into a cell size or a
// position.
ScreenRect ToRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

namespace {

std::vector<ScreenArea> Screens() {
  std::vector<ScreenArea> out;
  for (const QScreen* s : QGuiApplication::screens())
    out.push_back({ToRect(s->geometry()), ToRect(s->availableGeometry())});
  return out;
}

}  // namespace

int CellSizeOnScreen(const QWidget& window, int cellSize, SurfaceFrame frame) {
  const std::vector<ScreenArea> screens = Screens();
  const int i = NearestScreen(ToRect(window.frameGeometry()), screens);
  // With no screen to fit to, the size stays as it is.
  if (i < 0) return cellSize;
  // Before the window manager has framed the window the frame is not known and counts as none.
  const QRect outer = window.frameGeometry(), inner = window.geometry();
  // Outer less inner is the frame of both sides together: 653 against 645 wide gives 8.
  return CellSizeForScreen(cellSize, frame, outer.width() - inner.width(),
                           outer.height() - inner.height(),
                           screens[static_cast<size_t>(i)].Available);
}

QPoint PositionOnScreen(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const ScreenRect placed = WhollyOnScreen(ToRect(outer), Screens());
  // Only the shift is applied: a frame at x = -20 placed at 0 moves pos() by 20.
  return window.pos() + QPoint(placed.X - outer.x(), placed.Y - outer.y());
}

QPoint PositionOnScreenFrom(const QWidget& window, QPoint at) {
  QRect outer = window.frameGeometry();
  // Shifted as if the window already stood at `at`, so the target decides the screen, not the
  // present place.
  outer.moveTopLeft(outer.topLeft() + at - window.pos());
  const ScreenRect placed = WhollyOnScreen(ToRect(outer), Screens());
  return at + QPoint(placed.X - outer.x(), placed.Y - outer.y());
}

}  // namespace tesselka
