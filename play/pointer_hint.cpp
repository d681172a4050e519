// SPDX-License-Identifier: MIT
#include "play/pointer_hint.h"

#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "state/numeric.h"

namespace tesselka {

PointerHint HintAt(const GameState& s, int button, int shift, double x, double y) {
  if (s.Hold.Holding()) return DropFits(s, x, y) ? PointerHint::Carry : PointerHint::Refused;
  if (s.CellSize <= 0) return PointerHint::Plain;
  // The anchor cell as a press finds it: rounded through 16 bits, divided toward zero.
  const int cx = Div(Round16(x), s.CellSize);
  const int cy = Div(Round16(y), s.CellSize);
  if (!InBoard(cx, cy) || s.BoardColor[cy][cx] <= 0) return PointerHint::Plain;
  const int pressed = button > 0 ? button : kButtonLeft;
  return ActionFor(s.MouseConfig, pressed, shift) == kLiftNothing ? PointerHint::Plain
                                                                  : PointerHint::Lift;
}

}  // namespace tesselka
