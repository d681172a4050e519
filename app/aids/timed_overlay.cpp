// SPDX-License-Identifier: MIT
#include "app/aids/timed_overlay.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/board_surface.h"

namespace tesselka {

TimedOverlay::TimedOverlay(BoardSurface* surface, int ownKey)
    : QWidget(surface), surface_(surface), ownKey_(ownKey) {
  // Marks only: the board shows through, and the mouse goes to the board as before.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  timer_.setSingleShot(true);
  timer_.setInterval(kShownMs);
  connect(&timer_, &QTimer::timeout, this, &TimedOverlay::HideMarks);
  surface->installEventFilter(this);
}

void TimedOverlay::ShowForAMoment() {
  setGeometry(surface_->contentsRect());
  raise();
  show();
  update();
  timer_.start();
  qApp->installEventFilter(this);
}

void TimedOverlay::HideMarks() {
  timer_.stop();
  qApp->removeEventFilter(this);
  hide();
}

bool TimedOverlay::eventFilter(QObject* watched, QEvent* e) {
  if (!isVisible()) return false;
  switch (e->type()) {
    case QEvent::Resize:
      if (watched == surface_) HideMarks();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      HideMarks();
      break;
    // A key bound to a shortcut reaches the focused widget only as its override request.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                            key == Qt::Key_Meta;
      if (!modifier && key != ownKey_) HideMarks();
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace tesselka
