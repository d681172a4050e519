// SPDX-License-Identifier: MIT
// The keyboard's cursor cell on the board: the keys move it, the drawing outlines it.
#pragma once

#include <cstdint>

namespace tesselka {

struct KeyCursor {
  bool Shown = false;  // drawn only once the player has used the keyboard on the board
  bool Placed = false;
  int16_t X = 0, Y = 0;
  // A hold lined up with the cursor that Space would not put down: cells taken or off the
  // board. Kept by the keyboard's play, shown by the drawing.
  bool Refusing = false;
};

}  // namespace tesselka
