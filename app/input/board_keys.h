// SPDX-License-Identifier: MIT
// The board's rows of the key table (the arrows, Space with Shift and Ctrl choosing the
// letter, F5), read where the board surface takes its key presses. It watches the surface's
// own events and leaves it every other key; the window's keys stay the window's.
#pragma once

#include <QObject>
#include <memory>

#include "app/input/key_table.h"

class QWidget;

namespace tesselka {

class BoardKeys : public QObject {
 public:
  // play: keyboard play is on (a second game in the folder has none; F5 still edits).
  BoardKeys(QWidget& surface, std::shared_ptr<const KeyTargets> targets, bool play);

  const KeyCursor& Cursor() const { return targets_->Session.Cursor(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::shared_ptr<const KeyTargets> targets_;
  bool play_;
};

}  // namespace tesselka
