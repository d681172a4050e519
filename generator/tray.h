// SPDX-License-Identifier: MIT
// Packing a new puzzle's tiles, group by group, into strips of the board's margin.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"
#include "state/random.h"

namespace tesselka {

// Cells per group, indexed by colour 1..18 (0 unused); the tray turns it into slot numbers.
using GroupSizes = std::array<int16_t, kMaxTiles>;

// Places every solution tile of the play area on the (empty) board, away from its solution
// cell. Reads SolColor, SolLinks, GroupCount, Level and AreaFirst.
void LayOutTray(GameState& s, GroupSizes& groupSize, Random& rng);

}  // namespace tesselka
