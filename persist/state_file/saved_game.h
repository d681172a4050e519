// SPDX-License-Identifier: MIT
// The state file read in stages: its text becomes a checked record of what start-up may keep,
// and nothing of the game changes until that record is whole. Start-up applies it in one step
// (session/start_up.h); closing and the autosave make the text from plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persist/state_file/state_file.h"
#include "state/game_state.h"

namespace tesselka {

// What a state file gives a start. A file is used whole or not at all; what comes before the
// first unusable line is kept even so, since it costs the player nothing to keep: the window's
// place and size and the mouse configuration. The list choices are not among those: a start
// without a usable file begins a fresh puzzle with the default choices.
struct SavedGame {
  std::optional<int16_t> WindowLeft;  // twips
  std::optional<int16_t> WindowTop;   // only with the left: a damaged top keeps the left
  std::optional<int16_t> CellSize;    // clamped to the sizes the board can have
  std::optional<std::string> MouseConfig;
  std::optional<StateFileData> Whole;  // every line usable, list indexes within their lists

  bool operator==(const SavedGame&) const = default;
};

// Pure: any text at all gives a record, never a crash.
SavedGame ReadSavedGame(std::string_view text);

// Where the window is, in twips, as the shell reports it for saving.
struct WindowPlace {
  int Left = 0, Top = 0;
};

// The state file's text for the game as it stands, without the closing's put-back: what the
// autosave writes between steps, when nothing is held.
std::string StateText(const GameState& s, WindowPlace place);

}  // namespace tesselka
