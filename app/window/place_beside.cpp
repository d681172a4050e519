// SPDX-License-Identifier: MIT
#include "app/window/place_beside.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "app/window/on_screen.h"
#include "geometry/beside_place.h"
#include "platform/qt/board_surface.h"

namespace tesselka {

void PlaceBeside(QWidget& w, const QWidget& game) {
  const QScreen* screen = game.screen();
  if (!screen) return;
  const QRect g = game.frameGeometry();
  QRect board = g;
  if (const auto* surface = game.findChild<const BoardSurface*>())
    board = QRect(surface->mapToGlobal(QPoint(0, 0)), surface->size());
  // Until a window is first shown Qt knows no frame of its own: the game's, drawn by the same
  // window manager, stands in for it.
  const bool frameKnown = w.frameGeometry() != w.geometry();
  QSize size = w.frameGeometry().size();
  if (!frameKnown) size += g.size() - game.geometry().size();
  const ScreenRect r = PlaceBesideGame(ToRect(g), ToRect(board), size.width(), size.height(),
                                       ToRect(screen->availableGeometry()));
  // QWidget::move places the frame's corner, also before the window manager has drawn one.
  w.move(r.X, r.Y);
}

void OpenBesideTheGame(QWidget& w) {
  if (const QWidget* game = w.parentWidget()) PlaceBeside(w, *game->window());
  if (QWindow* handle = w.windowHandle()) handle->setTransientParent(nullptr);
}

}  // namespace tesselka
