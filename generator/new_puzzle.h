// SPDX-License-Identifier: MIT
// Making a new puzzle: coloured groups grown as random trees over the play area, their pipe
// links, the stored solution, and the tiles laid out in the margin.
#pragma once

#include "generator/tray.h"
#include "state/game.h"

namespace tesselka {

// The handler of Start, of the piece and level lists and of a double click on a result. The
// puzzle gets a seed of its own, drawn from the game's random source, so that its code can
// make it again.
void NewPuzzle(Game& g);

// NewPuzzle with the puzzle's seed given: the same seed, level and piece setting always make
// the same solution and tray.
void NewPuzzleFromSeed(Game& g, uint64_t seed);

// The puzzle of `seed` at s.Level and s.PieceCode (the area already set from the level):
// solution, group count and tray on an otherwise empty board, and PuzzleSeed. Leaves the
// result and the hold alone and draws nothing.
void MakePuzzleFromSeed(GameState& s, uint64_t seed);

// The generation phases alone: fills SolColor, SolLinks and GroupCount, leaves the board empty
// and the final group sizes in groupSize. Exposed for tests and benchmarks.
void GenerateSolution(GameState& s, Random& rng, GroupSizes& groupSize);

}  // namespace tesselka
