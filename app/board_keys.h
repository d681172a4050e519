// SPDX-License-Identifier: MIT
// Keyboard play on the board surface: arrows, Space (with Shift and Ctrl choosing the
// letter), Backspace. It watches the surface's own events, so every other key (F5 among
// them) still reaches the surface, and the window's Enter, Esc and access keys stay theirs.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "display/board_view.h"
#include "play/keyboard_play.h"

class QWidget;

namespace tesselka {

class BoardKeys : public QObject {
 public:
  // onDrop is told of each drop that went through.
  BoardKeys(Game& game, BoardView& view, QWidget& surface, std::function<void()> onDrop);
  ~BoardKeys() override;

  const KeyCursor& Cursor() const { return cursor_; }

  static std::optional<BoardKey> KeyFor(int qtKey);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Game& game_;
  BoardView& view_;
  std::function<void()> onDrop_;
  KeyCursor cursor_;
};

}  // namespace tesselka
