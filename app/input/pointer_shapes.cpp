// SPDX-License-Identifier: MIT
#include "app/input/pointer_shapes.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>

#include "platform/qt/board_surface.h"
#include "session/rules.h"

namespace tesselka {

namespace {

// The modifier bits once a Shift or Ctrl key has gone down or up. Toolkits differ on whether
// a modifier key's own event counts the key, so it is set or cleared here either way.
int ShiftAfter(const QKeyEvent* k) {
  int shift = BoardSurface::ShiftCode(k->modifiers());
  const bool down = k->type() == QEvent::KeyPress;
  auto apply = [&](int bit) { shift = down ? (shift | bit) : (shift & ~bit); };
  if (k->key() == Qt::Key_Shift) apply(kShift);
  if (k->key() == Qt::Key_Control) apply(kCtrl);
  if (k->key() == Qt::Key_Alt) apply(kAlt);
  return shift;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

}  // namespace

PointerShapes::PointerShapes(Game& game, BoardSurface* surface)
    : QObject(surface), game_(game), surface_(surface) {
  // Wrapped, not replaced: the game's handler acts first, so the shape is that of the state
  // it leaves. After a release no button is down any more.
  auto follow = [this](BoardSurface::MouseHandler& h, bool release) {
    h = [inner = std::move(h), this, release](int b, int s, double x, double y) {
      if (inner) inner(b, s, x, y);
      Show(release ? 0 : b, s, x, y);
    };
  };
  follow(surface->OnMouseDown, false);
  follow(surface->OnMouseMove, false);
  follow(surface->OnMouseUp, true);
  follow(surface->OnDblClick, false);
  surface->installEventFilter(this);
  qApp->installEventFilter(this);
}

Qt::CursorShape PointerShapes::ShapeFor(PointerHint h) {
  switch (h) {
    case PointerHint::Lift:
      return Qt::OpenHandCursor;
    case PointerHint::Carry:
      return Qt::ClosedHandCursor;
    case PointerHint::Refused:
      return Qt::ForbiddenCursor;
    case PointerHint::Plain:
      break;
  }
  return Qt::ArrowCursor;
}

void PointerShapes::Show(int button, int shift, double x, double y) {
  over_ = true;
  button_ = button;
  shift_ = shift;
  x_ = x;
  y_ = y;
  const Qt::CursorShape shape = ShapeFor(HintAt(game_.State, button, shift, x, y));
  // Asked on every pointer move: only a change reaches the toolkit.
  if (surface_->cursor().shape() != shape) surface_->setCursor(shape);
}

void PointerShapes::Refresh() {
  refreshQueued_ = false;
  if (over_) Show(button_, shift_, x_, y_);
}

bool PointerShapes::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::Enter:
      if (watched == surface_) {
        const QPointF at =
            static_cast<QEnterEvent*>(e)->position() - QPointF(surface_->contentsRect().topLeft());
        Show(0, BoardSurface::ShiftCode(QGuiApplication::keyboardModifiers()), at.x(), at.y());
      }
      break;
    case QEvent::Leave:
      if (watched == surface_) over_ = false;
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      if (!over_ || !watched->isWidgetType()) break;
      const auto* k = static_cast<QKeyEvent*>(e);
      if (IsModifierKey(k->key())) {
        Show(button_, ShiftAfter(k), x_, y_);
      } else if (!refreshQueued_) {
        // Any other key may change the board (a put-back, a new puzzle, an undo): look again
        // once it has been handled.
        refreshQueued_ = true;
        QMetaObject::invokeMethod(this, &PointerShapes::Refresh, Qt::QueuedConnection);
      }
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace tesselka
