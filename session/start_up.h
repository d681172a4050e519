// SPDX-License-Identifier: MIT
// Start-up's one apply step: a state file's checked record, or none, becomes the game.
#pragma once

#include <cstdint>
#include <optional>

#include "persist/state_file/saved_game.h"
#include "state/game.h"

namespace tesselka {

// What the window does with a start: where it goes, and whether the file it read was used.
struct StartResult {
  bool Restored = false;                         // the saved game was used whole
  std::optional<int16_t> WindowLeft, WindowTop;  // twips; the top only with the left
};

// Resets the game for a start on a screen of twipsX × twipsY twips a pixel and applies saved,
// which is null when there was no file to read. Never fails: without a whole saved game the
// game begins a fresh puzzle with the default choices, keeping the window's place, the cell
// size and the mouse text that came before the damage.
StartResult StartGame(Game& g, const SavedGame* saved, int16_t twipsX, int16_t twipsY);

}  // namespace tesselka
