// SPDX-License-Identifier: MIT
// The saved puzzle's seed, taken back at start-up so that its code stays the short one.
#pragma once

#include <string>

#include "state/game_state.h"

namespace tesselka {

// After the state file is read: s.PuzzleSeed from the seed file when that seed still makes
// s's solution at s's level and piece setting, else not known. A seed file from another
// game, a board edited by hand or an older state file thus never lend a puzzle a wrong seed.
void RecoverPuzzleSeed(const std::string& statePath, GameState& s);

}  // namespace tesselka
