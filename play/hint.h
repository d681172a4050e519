// SPDX-License-Identifier: MIT
// F4: one tile and the cell the generated arrangement gives it, for a player who is stuck.
// Only a choice: the board is not touched.
#pragma once

#include <optional>

#include "state/game_state.h"

namespace tesselka {

struct HintMark {
  bool Held = false;         // the tile is in the hand; From is then its cell of origin
  int FromX = 0, FromY = 0;  // where the tile lies now (a held tile: where it was lifted)
  int ToX = 0, ToY = 0;      // its cell in the generated arrangement

  bool operator==(const HintMark&) const = default;
};

// A tile that is out of place and a cell of the play area that the generated arrangement
// fills with a tile just like it, where the board has no such tile yet. Held tiles come
// first, then board tiles in reading order; a tile whose cell is free comes before one whose
// cell is taken by a wrong tile, so the hint can be followed at once where it can. Nothing
// while a result is shown, and nothing when no tile has such a cell (a board from a
// hand-edited file).
std::optional<HintMark> FindHint(const GameState& s);

}  // namespace tesselka
