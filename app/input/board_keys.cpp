// SPDX-License-Identifier: MIT
#include "app/input/board_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "app/input/key_table.h"
#include "platform/qt/board_surface.h"

namespace tesselka {

BoardKeys::BoardKeys(GameSession& session, QWidget& surface,
                     std::function<void(const StepOutcome&)> after)
    : QObject(&surface), session_(session), after_(std::move(after)) {
  surface.installEventFilter(this);
}

bool BoardKeys::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The mouse takes over; the surface still gets the press.
      session_.HideKeyCursor();
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      const std::optional<BoardKey> key = BoardKeyFor(k->key());
      if (!key) break;
      // A held Space would lift and drop in turn; only the arrows repeat.
      if (k->isAutoRepeat() && *key == BoardKey::Space) return true;
      const StepOutcome o = session_.Key(*key, BoardSurface::ShiftCode(k->modifiers()));
      if (after_) after_(o);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace tesselka
