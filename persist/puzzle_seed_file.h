// SPDX-License-Identifier: MIT
// The seed of the saved puzzle, kept in a small file beside the state file, which has no line
// for it: with it a puzzle read back at start-up keeps its short code.
#pragma once

#include <string>

#include "state/game_state.h"

namespace tesselka {

// Beside the state file: Tesselka.seed for Tesselka.dat.
std::string PuzzleSeedPath(const std::string& statePath);

// Writes s's puzzle seed, or removes the file when the seed is not known; called once the
// state file is saved. False when that failed; nothing depends on it but the length of the
// puzzle's code after the next start.
bool SavePuzzleSeed(const std::string& statePath, const GameState& s);

// After the state file is read: s.PuzzleSeed from the seed file when that seed still makes
// s's solution at s's level and piece setting, else not known. A seed file from another
// game, a board edited by hand or an older state file thus never lend a puzzle a wrong seed.
void RecoverPuzzleSeed(const std::string& statePath, GameState& s);

}  // namespace tesselka
