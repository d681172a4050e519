// SPDX-License-Identifier: MIT
#include "session/start_up.h"

#include "display/banner.h"
#include "generator/new_puzzle.h"
#include "persist/files/damaged_copy.h"
#include "persist/files/file_io.h"
#include "play/check_solution.h"
#include "session/puzzle_seed.h"
#include "state/choices.h"

namespace tesselka {

namespace {

// Builds the start in layers: defaults first, then the loose settings the saved record holds, then
// either its whole puzzle or a new one with the default choices. The order matters, because the
// reset overwrites CellSize and MouseConfig, and a restored result is set only after the board it
// belongs to is back.
void ResetForStart(Game& g, int16_t twipsX, int16_t twipsY) {
  GameState& s = g.State;
  s.CellSize = 32;
  s.TwipsX = twipsX;
  s.TwipsY = twipsY;
  SeedWaveColors(s.Banner, g.Rng);
  s.Banner.BannerPhase = static_cast<int16_t>(g.Rng.Below(12));
  s.MouseConfig = kDefaultMouseConfig;
}

// The indexes must already be valid entries, since the tables are read without a bounds test.
// Piece index 3 gives code 11, and level index 1 gives level 5, for which SetArea yields cells 5
// to 9.
void SetChoices(GameState& s, int typeIndex, int pieceIndex, int levelIndex) {
  s.BackType = static_cast<int16_t>(typeIndex);
  s.PieceCode = kPieceCodes[static_cast<size_t>(pieceIndex)];
  s.Level = kLevels[static_cast<size_t>(levelIndex)];
  SetArea(s);
}

void RestoreSavedPuzzle(Game& g, const StateFileData& d) {
  SetChoices(g.State, d.TypeIndex, d.PieceIndex, d.LevelIndex);
  RestorePuzzle(d, g.State);
  if (!SolutionWithinTiles(d)) {
    // No board can equal such a solution, so no result of the file's can stand.
    SetResult(g, kNoResult);
  } else if (ResultKnown(d.ResultState)) {
    SetResult(g, d.ResultState);
  } else {
    // An unknown result costs only itself: the board is graded afresh.
    SetResult(g, kNoResult);
    CheckSolution(g);
  }
}

}  // namespace

StartResult StartGame(Game& g, const SavedGame* saved, int16_t twipsX, int16_t twipsY) {
  ResetForStart(g, twipsX, twipsY);
  GameState& s = g.State;
  StartResult r;
  if (saved) {
    r.WindowLeft = saved->WindowLeft;
    r.WindowTop = saved->WindowTop;
    if (saved->CellSize) s.CellSize = *saved->CellSize;
    if (saved->MouseConfig) s.MouseConfig = *saved->MouseConfig;
  }
  if (saved && saved->Whole) {
    RestoreSavedPuzzle(g, *saved->Whole);
    r.Restored = true;
  } else {
    SetChoices(s, kDefaultTypeIndex, kDefaultPieceIndex, kDefaultLevelIndex);
    NewPuzzle(g);
  }
  return r;
}

StartResult StartFromFile(Game& g, const std::string& statePath, int16_t twipsX, int16_t twipsY) {
  RemoveStaleTemporaries(statePath);
  std::string text;
  const bool read = ReadWholeFile(statePath, text);
  const SavedGame saved = read ? ReadSavedGame(text) : SavedGame{};
  StartResult r = StartGame(g, read ? &saved : nullptr, twipsX, twipsY);
  if (r.Restored) {
    RecoverPuzzleSeed(statePath, g.State);
  } else {
    // The next save replaces a file that could not be used, and it may be the only copy of
    // a game: it is kept aside first.
    KeepDamagedCopy(statePath, read ? &text : nullptr, &r.DamagedCopy);
  }
  return r;
}

}  // namespace tesselka
