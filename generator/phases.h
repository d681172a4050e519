// SPDX-License-Identifier: MIT
// The generation phases one at a time, as GenerateSolution runs them, so that tests can look
// at what each phase does on its own: how groups grow, which group absorbs a leftover cell,
// how many extra pipes are laid.
#pragma once

#include "generator/tray.h"
#include "state/game_state.h"
#include "state/random.h"

namespace tesselka {

// Phase 1 on the board `start` (free cells 0 may be grown into, anything else is never
// entered), with the group lengths of s.PieceCode and s.Level. False when the groups
// outnumber the colours: the attempt is thrown away and growth starts over. Otherwise
// BoardColor holds the groups (blocked -1 for start cells that grew no group, free 0 for cells
// no random try found) and BoardLinks their back codes (0 a root, d + 1 towards the parent).
bool GrowGroups(GameState& s, Random& rng, const Grid& start, GroupSizes& groupSize);

// Phase 2: every free or blocked area cell joins a neighbouring group, smaller groups being
// likelier to win it.
void AbsorbLeftovers(GameState& s, Random& rng, GroupSizes& groupSize);

// Phase 3: back codes become pipes, each group a tree.
void LinksFromBackCodes(GameState& s);

// Phase 4: a pipe laid with a chance of 1 in 4 between every pair of same-coloured
// neighbours, turning some trees into networks with loops.
void AddExtraLinks(GameState& s, Random& rng);

}  // namespace tesselka
