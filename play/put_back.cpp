// SPDX-License-Identifier: MIT
#include "play/put_back.h"

#include "play/drag_drop.h"

namespace tesselka {

bool PutBackHold(Game& g) {
  if (!g.State.Hold.Holding()) return false;
  PutBack(g);
  // Also wipes the carried picture, which is drawn over the cells rather than kept in them.
  g.View->PaintBoard();
  return true;
}

}  // namespace tesselka
