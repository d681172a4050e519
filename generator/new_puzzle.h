// SPDX-License-Identifier: MIT
// Making a new puzzle: coloured groups grown as random trees over the play area, their pipe
// links, the stored solution, and the tiles laid out in the margin.
#pragma once

#include "generator/tray.h"
#include "state/game.h"

namespace tesselka {

// The handler of Start, of the piece and level lists and of a double click on a result.
void NewPuzzle(Game& g);

// The generation phases alone: fills SolColor, SolLinks and GroupCount, leaves the board empty
// and the final group sizes in groupSize. Exposed for tests and benchmarks.
void GenerateSolution(GameState& s, Random& rng, GroupSizes& groupSize);

}  // namespace tesselka
