// SPDX-License-Identifier: MIT
#include "app/aids/symbol_toggle.h"

#include <QKeySequence>
#include <QWidget>

#include "session/rules.h"

namespace tesselka {

SymbolToggle::SymbolToggle(QObject* owner, Game& game, BoardView& view, Settings& settings)
    : QObject(owner), game_(game), view_(view), settings_(settings) {
  view_.SetSymbols(settings_.GetBool(kSymbolsKey, false));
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
