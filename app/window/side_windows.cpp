// SPDX-License-Identifier: MIT
#include "app/window/side_windows.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tesselka {

void CloseSideWindows(QWidget& game) {
  // Gathered first: a window that deletes itself on closing leaves the tree as it goes.
  QList<QPointer<QWidget>> open;
  for (QWidget* w : game.findChildren<QWidget*>())
    if (w->isWindow() && w->isVisible()) open.append(w);
  for (const QPointer<QWidget>& w : open)
    if (w) w->close();
}

}  // namespace tesselka
