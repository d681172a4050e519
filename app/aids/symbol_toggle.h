// SPDX-License-Identifier: MIT
// F6 turns the colour symbols on the tiles on or off. The choice is kept in the player's
// settings, so the next run starts the way this one was left.
#pragma once

#include <QObject>

#include "display/board_view.h"
#include "platform/settings.h"
#include "state/game.h"

class QWidget;

namespace tesselka {

inline constexpr char kSymbolsKey[] = "display/symbols";

class SymbolToggle : public QObject {
 public:
  // Applies the kept choice to `view` at once, before the first paint.
  SymbolToggle(QObject* owner, Game& game, BoardView& view, Settings& settings);

  void Toggle();
  bool Shown() const { return view_.Symbols(); }

 private:
  Game& game_;
  BoardView& view_;
  Settings& settings_;
};

}  // namespace tesselka
