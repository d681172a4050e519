// SPDX-License-Identifier: MIT
// What one input did to the game, so that nothing after it has to guess by comparing.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace tesselka {

struct StepOutcome {
  bool Lifted = false;     // tiles went into the hand
  bool Dropped = false;    // the hand's tiles went down on the board (not a put-back)
  bool Refused = false;    // a drop that did not fit: the tiles stay in the hand
  bool PutBack = false;    // the hand's tiles went back where they were lifted from
  bool NewPuzzle = false;  // a new puzzle was made
  bool Restored = false;   // undo or redo brought another step back
  bool Step = false;       // kept for undo
  bool Changed = false;    // what the state file keeps has changed: save soon
  bool FromCode = false;   // the puzzle came from a code: the lists must show its choices
  bool Declined = false;   // the input could not be followed and changed nothing
  int16_t ResultBefore = kNoResult, ResultAfter = kNoResult;

  // The result came with this input: its banner is news to the player.
  bool Solved() const { return ResultBefore == kNoResult && ResultAfter != kNoResult; }
  // The record looks at the puzzle again: the input may have changed the puzzle or its result.
  bool RecordLooks() const { return NewPuzzle || Restored || ResultBefore != ResultAfter; }
  bool operator==(const StepOutcome&) const = default;
};

}  // namespace tesselka
