// SPDX-License-Identifier: MIT
#include "app/symbol_toggle.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "play/drag_drop.h"

namespace tesselka {

SymbolToggle::SymbolToggle(QWidget& window, Game& game, BoardView& view, Settings& settings)
    : QObject(&window), game_(game), view_(view), settings_(settings) {
  view_.SetSymbols(settings_.GetBool(kSymbolsKey, false));
  // A window shortcut, like Enter and Esc: it works wherever the focus is, and an open list
  // keeps the key for itself.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F6), &window);
  connect(key, &QShortcut::activated, this, &SymbolToggle::Toggle);
}

void SymbolToggle::Toggle() {
  view_.SetSymbols(!view_.Symbols());
  settings_.SetBool(kSymbolsKey, view_.Symbols());
  view_.PaintBoard();
  // The repaint drew the board without what is in the hand; show it again where it was.
  const HoldState& h = game_.State.Hold;
  if (h.Holding()) DragMove(game_, 0, 0, h.LastX + h.GrabDX, h.LastY + h.GrabDY);
}

}  // namespace tesselka
