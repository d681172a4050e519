// SPDX-License-Identifier: MIT
// Boards the benchmarks start from, made by the generator with fixed seeds so that every run
// measures the same positions.
#pragma once

#include <cstdint>

#include "generator/new_puzzle.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "state/game.h"

namespace tesselka::bench {

constexpr uint64_t kSeed = 20240601;
constexpr int16_t kPiece5B = 41;

// Configurations whose left button without modifiers lifts every touching tile, or one tile.
inline constexpr char kLiftAllConfig[] = "AAAA,AAAA,AAAA,AAAA";
inline constexpr char kLiftOneConfig[] = "SSSS,SSSS,SSSS,SSSS";

// A fresh puzzle: the play area empty, its tiles packed in the margin.
inline void FreshPuzzle(Game& g, int level, int16_t pieceCode = kPiece5B) {
  g.State.Level = static_cast<int16_t>(level);
  g.State.PieceCode = pieceCode;
  NewPuzzle(g);
}

// Every tile back on its solution cell: the play area is one full block of touching tiles
// and the margin is empty.
inline void SolvedPuzzle(Game& g, int level, int16_t pieceCode = kPiece5B) {
  FreshPuzzle(g, level, pieceCode);
  g.State.BoardColor = g.State.SolColor;
  g.State.BoardLinks = g.State.SolLinks;
  g.State.ResultState = 0;
}

// Pixel centre of cell (x, y).
inline double CellCentre(const GameState& s, int c) {
  return c * s.CellSize + s.CellSize / 2.0;
}

// Lifts, with a left press at the centre of the play area's first cell, either the whole
// touching block (every tile of a solved board) or that one tile. Returns the number of
// tiles now held.
inline int LiftFromSolved(Game& g, bool cluster) {
  GameState& s = g.State;
  s.MouseConfig = cluster ? kLiftAllConfig : kLiftOneConfig;
  const double p = CellCentre(s, s.AreaFirst);
  PickUp(g, kButtonLeft, 0, p, p);
  return s.Hold.DragState == -1 ? 1 : s.Hold.DragState + 1;
}

}  // namespace tesselka::bench
