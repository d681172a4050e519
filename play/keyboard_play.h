// SPDX-License-Identifier: MIT
// Playing the board from the keyboard: a cursor cell moved with the arrow keys, Space to
// lift and to drop, Backspace to put a hold back. Every action goes through the same rules
// as the mouse, at the cursor cell's pixel position, so the two can never disagree.
#pragma once

#include <cstdint>

#include "state/game.h"
#include "state/key_cursor.h"

namespace tesselka {

enum class BoardKey { Left, Right, Up, Down, Space, PutBack };

enum class KeyOutcome {
  Nothing,  // the key had nothing to act on: an edge, a free cell, nothing held
  Shown,    // the first key only shows the cursor, so that the player sees where it is
  Moved,
  Lifted,
  Dropped,  // a drop that went through, graded as a mouse drop is
  Refused,  // the cells under the hold are taken or off the board; the hold stays
  PutBack,
};

// Acts on a key pressed on the focused board. shift holds the modifier bits of the press
// (1 Shift, 2 Ctrl), which choose the lifting letter through the mouse configuration as they
// do for the left button.
KeyOutcome PlayKey(Game& g, KeyCursor& c, BoardKey key, int shift);

// A mouse press on the board takes the cursor away; it keeps its cell for the next key.
void HideCursor(Game& g, KeyCursor& c);

}  // namespace tesselka
