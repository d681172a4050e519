// SPDX-License-Identifier: MIT
// What a step and its undo must keep, for comparing a game before and after: the board, the
// result and the puzzle.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace tesselka::fixtures {

struct PlayedBoard {
  Grid Color, Links;
  int16_t Result;
  PuzzleRecord Puzzle;
  bool operator==(const PlayedBoard&) const = default;
};

inline PlayedBoard PlayedBoardOf(const GameState& s) {
  return {s.BoardColor, s.BoardLinks, s.ResultState, s.Puzzle()};
}

}  // namespace tesselka::fixtures
