// SPDX-License-Identifier: MIT
// Keyboard play on the board surface: the board's keys of the key table (arrows, Space with
// Shift and Ctrl choosing the letter) go to the session. It watches the surface's own events,
// so every other key (F5 among them) still reaches the surface, and the window's keys stay
// the window's.
#pragma once

#include <QObject>
#include <functional>

#include "session/game_session.h"

class QWidget;

namespace tesselka {

class BoardKeys : public QObject {
 public:
  // after is told what each key did.
  BoardKeys(GameSession& session, QWidget& surface, std::function<void(const StepOutcome&)> after);

  const KeyCursor& Cursor() const { return session_.Cursor(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  GameSession& session_;
  std::function<void(const StepOutcome&)> after_;
};

}  // namespace tesselka
