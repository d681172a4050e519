// SPDX-License-Identifier: MIT
// Start-up: the folder's state file, or none, becomes the game. Reading, checking, applying,
// taking back the puzzle's seed and keeping a damaged file all happen here, in that order, so
// that whatever hears of the puzzle afterwards hears of it as it will stay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "persist/state_file/saved_game.h"
#include "state/game.h"

namespace tesselka {

// What the window does with a start: where it goes, and whether the file it read was used.
struct StartResult {
  bool Restored = false;                         // the saved game was used whole
  std::optional<int16_t> WindowLeft, WindowTop;  // twips; the top only with the left
  std::string DamagedCopy;  // where a file that could not be used was kept, if one was
};

// The window as start-up sees it, once the game has begun.
class StartingWindow {
 public:
  virtual ~StartingWindow() = default;
  // The lists show the game's choices without running their handlers: no puzzle is made.
  virtual void ShowChoices() = 0;
  // The saved place, in twips; without a top the window keeps the one it has.
  virtual void PlaceAt(int16_t left, std::optional<int16_t> top) = 0;
  // The window fits itself to the board, settling the cell size.
  virtual void FitToBoard() = 0;
};

// Resets the game for a start on a screen of twipsX × twipsY twips a pixel and applies saved,
// which is null when there was no file to read. Never fails: without a whole saved game the
// game begins a fresh puzzle with the default choices, keeping the window's place, the cell
// size and the mouse text that came before the damage.
StartResult StartGame(Game& g, const SavedGame* saved, int16_t twipsX, int16_t twipsY);

// StartGame from the state file at statePath: what an interrupted save left beside it is
// removed, the file read and checked whole and applied; a restored puzzle takes its seed back
// from the seed file (RecoverPuzzleSeed), and a file that could not be used is kept aside
// before the next save replaces it.
StartResult StartFromFile(Game& g, const std::string& statePath, int16_t twipsX, int16_t twipsY);

}  // namespace tesselka
