// SPDX-License-Identifier: MIT
#include "app/place_beside.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tesselka {

// Moves a window next to the game's frame by trying each side of the available area of the game's
// screen in turn; without a screen the window stays where it is.
void PlaceBeside(QWidget& w, const QWidget& game) {
  const QScreen* screen = game.screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect g = game.frameGeometry();
  constexpr int kGap = 8;
  const int width = w.frameGeometry().width();
  int x;
  if (g.right() + kGap + width <= room.right())
    x = g.right() + kGap;
  else if (g.left() - kGap - width >= room.left())
    x = g.left() - kGap - width;
  else if (g.center().x() < room.center().x())
    x = room.right() - width;
  else
    x = room.left();
  // The clamps keep the left and top edges on the screen, even when w is wider than the room.
  w.move(std::max(x, room.left()), std::max(g.top(), room.top()));
}

}  // namespace tesselka
