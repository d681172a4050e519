// SPDX-License-Identifier: MIT
#include "app/board_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/board_surface.h"

namespace tesselka {

// Plays the board from the keyboard by filtering the surface's events. KeyFor turns a Qt key into
// a board key, PlayKey applies it to the game and the cursor, and a completed drop is reported
// through onDrop. The view points at this object's cursor until the destructor clears it, so the
// view must outlive this object, which the surface owns as its child.
BoardKeys::BoardKeys(Game& game, BoardView& view, QWidget& surface, std::function<void()> onDrop)
    : QObject(&surface), game_(game), view_(view), onDrop_(std::move(onDrop)) {
  view_.Cursor = &cursor_;
  surface.installEventFilter(this);
}

BoardKeys::~BoardKeys() {
  view_.Cursor = nullptr;
}

std::optional<BoardKey> BoardKeys::KeyFor(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return BoardKey::Left;
    case Qt::Key_Right:
      return BoardKey::Right;
    case Qt::Key_Up:
      return BoardKey::Up;
    case Qt::Key_Down:
      return BoardKey::Down;
    case Qt::Key_Space:
      return BoardKey::Space;
    case Qt::Key_Backspace:
      return BoardKey::PutBack;
    default:
      return std::nullopt;
  }
}

bool BoardKeys::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The mouse takes over; the surface still gets the press.
      HideCursor(game_, cursor_);
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      const std::optional<BoardKey> key = KeyFor(k->key());
      // Not a board key: the event goes on to the surface.
      if (!key) break;
      // A held Space would lift and drop in turn; only the arrows repeat.
      const bool arrow = *key != BoardKey::Space && *key != BoardKey::PutBack;
      // The repeat is swallowed, so the surface does not see it either.
      if (k->isAutoRepeat() && !arrow) return true;
      const int shift = BoardSurface::ShiftCode(k->modifiers());
      // PlayKey runs in any case; an empty onDrop_ only means nobody is told.
      if (PlayKey(game_, cursor_, *key, shift) == KeyOutcome::Dropped && onDrop_) onDrop_();
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace tesselka
