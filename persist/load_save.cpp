// SPDX-License-Identifier: MIT
#include "persist/load_save.h"

#include "display/banner.h"
#include "display/toolbar.h"
#include "display/window_fit.h"
#include "generator/new_puzzle.h"
#include "persist/damaged_copy.h"
#include "persist/file_io.h"
#include "persist/puzzle_seed_file.h"
#include "persist/state_file.h"
#include "play/check_solution.h"
#include "play/drag_drop.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

void ResetForStart(Game& g, StartupHost& host) {
  GameState& s = g.State;
  s.CellSize = 32;
  host.ScreenTwips(s.TwipsX, s.TwipsY);
  SeedWaveColors(s.Banner, g.Rng);
  s.Banner.BannerPhase = static_cast<int16_t>(g.Rng.Below(12));
  s.MouseConfig = kDefaultMouseConfig;
  s.Loading = true;
}

// Applies a reading line by line as far as it goes; true when the whole file was applied.
// The list choices run their handlers, which only set the play area while Loading.
bool Apply(Game& g, StartupHost& host, const StateFileReading& r) {
  GameState& s = g.State;
  const StateFileData& d = r.Data;
  if (r.LinesRead < kLineType || !host.SelectType(d.TypeIndex)) return false;
  if (r.LinesRead < kLinePiece || !host.SelectPiece(d.PieceIndex)) return false;
  if (r.LinesRead < kLineLevel || !host.SelectLevel(d.LevelIndex)) return false;
  if (r.LinesRead < kLineLeft) return false;
  if (r.LinesRead < kLineTop) {
    // The left is in place before the top is read: a damaged top keeps where it was.
    host.MoveWindow(d.WindowLeft, Round16(host.WindowTop()));
    return false;
  }
  host.MoveWindow(d.WindowLeft, d.WindowTop);
  if (r.LinesRead < kLineCellSize) return false;
  // The window clamps the size when it fits itself; clamping here already keeps any drawing
  // before that, such as a fresh puzzle's, to sizes the board can have.
  s.CellSize = static_cast<int16_t>(ClampCellSize(d.CellSize));
  if (r.LinesRead < kLineMouse) return false;
  s.MouseConfig = d.MouseConfig;
  if (!r.Complete()) return false;
  RestorePuzzle(d, s);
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
  return true;
}

}  // namespace

void LoadState(Game& g, StartupHost& host, const std::string& path) {
  ResetForStart(g, host);
  std::string text;
  // Any failure falls back silently: a missing or damaged file is not the player's problem,
  // and the fallback is a playable game. The file is kept aside first, though, since the
  // next save replaces it and it may be the only copy of a game.
  const bool read = ReadWholeFile(path, text);
  const bool loaded = read && Apply(g, host, ParseStateFile(text));
  if (!loaded) {
    KeepDamagedCopy(path, read ? &text : nullptr);
    host.SelectType(kDefaultTypeIndex);
    host.SelectPiece(kDefaultPieceIndex);
    host.SelectLevel(kDefaultLevelIndex);
  }
  g.State.Loading = false;
  if (!loaded) NewPuzzle(g);
  if (loaded) RecoverPuzzleSeed(path, g.State);
  host.FitWindow();
}

std::string StateText(const Game& g, const StartupHost& host) {
  const GameState& s = g.State;
  StateFileData d;
  d.TypeIndex = static_cast<int16_t>(host.TypeIndex());
  d.PieceIndex = static_cast<int16_t>(host.PieceIndex());
  d.LevelIndex = static_cast<int16_t>(host.LevelIndex());
  // The file keeps 16-bit twips, which end near 2184 pixels at 15 twips a pixel; a window
  // further right on a large screen is saved at the edge of that range rather than wrapped
  // into a number the next start cannot read.
  d.WindowLeft = Round16(host.WindowLeft());
  d.WindowTop = Round16(host.WindowTop());
  StoreGame(s, d);
  return FormatStateFile(d);
}

bool SaveState(Game& g, StartupHost& host, const std::string& path, int* error) {
  const GameState& s = g.State;
  if (s.Hold.Holding()) {
    // Back where it came from, and graded as any drop is.
    PutBack(g);
    CheckSolution(g);
  }
  host.RestoreIfMinimised();
  if (!ReplaceFile(path, StateText(g, host), error)) return false;
  SavePuzzleSeed(path, s);  // only the puzzle code's length after the next start needs it
  return true;
}

}  // namespace tesselka
