// SPDX-License-Identifier: MIT
// The seed of the saved puzzle, kept in a small file beside the state file, which has no line
// for it: with it a puzzle read back at start-up keeps its short code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/game_state.h"

namespace tesselka {

// Beside the state file: Tesselka.seed for Tesselka.dat.
std::string PuzzleSeedPath(const std::string& statePath);

// Writes s's puzzle seed, or removes the file when the seed is not known; called once the
// state file is saved. False when that failed; nothing depends on it but the length of the
// puzzle's code after the next start.
bool SavePuzzleSeed(const std::string& statePath, const GameState& s);

// The seed the file holds, if it holds one and nothing else; whether it still makes the
// puzzle in play is for the caller to find (session/puzzle_seed.h).
std::optional<uint64_t> ReadPuzzleSeed(const std::string& statePath);

}  // namespace tesselka
