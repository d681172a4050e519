// SPDX-License-Identifier: MIT
#include "persist/state_file/saved_game.h"

#include "state/choices.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

bool ChoicesInLists(const StateFileData& d) {
  return HasEntry(kTypeNames, d.TypeIndex) && HasEntry(kPieceCodes, d.PieceIndex) &&
         HasEntry(kLevels, d.LevelIndex);
}

}  // namespace

SavedGame ReadSavedGame(std::string_view text) {
  const StateFileReading r = ParseStateFile(text);
  const StateFileData& d = r.Data;
  SavedGame saved;
  // The list choices come first in the file, so a damaged choice keeps nothing after it.
  if (r.LinesRead < kLineLevel || !ChoicesInLists(d)) return saved;
  if (r.LinesRead < kLineLeft) return saved;
  saved.WindowLeft = d.WindowLeft;
  if (r.LinesRead < kLineTop) return saved;
  saved.WindowTop = d.WindowTop;
  if (r.LinesRead < kLineCellSize) return saved;
  // The window clamps the size when it fits itself; clamping here already keeps any drawing
  // before that, such as a fresh puzzle's, to sizes the board can have.
  saved.CellSize = static_cast<int16_t>(ClampCellSize(d.CellSize));
  if (r.LinesRead < kLineMouse) return saved;
  saved.MouseConfig = d.MouseConfig;
  if (r.Complete()) saved.Whole = d;
  return saved;
}

std::string StateText(const GameState& s, WindowPlace place) {
  StateFileData d;
  d.TypeIndex = s.BackType;
  d.PieceIndex = static_cast<int16_t>(EntryOf(kPieceCodes, s.PieceCode));
  d.LevelIndex = static_cast<int16_t>(EntryOf(kLevels, s.Level));
  // The file keeps 16-bit twips, which end near 2184 pixels at 15 twips a pixel; a window
  // further right on a large screen is saved at the edge of that range rather than wrapped
  // into a number the next start cannot read.
  d.WindowLeft = Round16(place.Left);
  d.WindowTop = Round16(place.Top);
  StoreGame(s, d);
  return FormatStateFile(d);
}

}  // namespace tesselka
