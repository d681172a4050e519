// SPDX-License-Identifier: MIT
#include "session/list_choices.h"

#include "generator/new_puzzle.h"

namespace tesselka {

// Each handler writes its choice into State before the painting or NewPuzzle call, which is handed
// only the Game and no separate choice.
void OnTypeClick(Game& g, int index) {
  g.State.BackType = static_cast<int16_t>(index);
  g.View->PaintBoard();
}

void OnPieceClick(Game& g, int16_t pieceCode) {
  g.State.PieceCode = pieceCode;
  NewPuzzle(g);
}

void OnLevelClick(Game& g, int16_t level) {
  g.State.Level = level;
  NewPuzzle(g);
}

}  // namespace tesselka
