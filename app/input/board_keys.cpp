// SPDX-License-Identifier: MIT
#include "app/input/board_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/board_surface.h"

namespace tesselka {

BoardKeys::BoardKeys(QWidget& surface, std::shared_ptr<const KeyTargets> targets, bool play)
    : QObject(&surface), targets_(std::move(targets)), play_(play) {
  surface.installEventFilter(this);
}

bool BoardKeys::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The mouse takes over; the surface still gets the press.
      if (play_) targets_->Session.HideKeyCursor();
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      const std::optional<BoardRow> row = BoardRowFor(k->key());
      if (!row || (!play_ && std::holds_alternative<BoardPlay>(row->Entry->Call))) break;
      // A held Space would lift and drop in turn; only the rows that repeat act again.
      if (k->isAutoRepeat() && !row->Entry->Repeats) return true;
      Act(*row->Entry, row->Which,
          {BoardSurface::KeyCode(k->key()), BoardSurface::ShiftCode(k->modifiers())}, *targets_);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace tesselka
