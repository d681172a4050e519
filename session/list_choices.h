// SPDX-License-Identifier: MIT
// What choosing a tool-bar entry does to the game: a new background is only drawn, a new piece
// setting or level makes a new puzzle.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace tesselka {

void OnTypeClick(Game& g, int index);
void OnPieceClick(Game& g, int16_t pieceCode);
void OnLevelClick(Game& g, int16_t level);

}  // namespace tesselka
