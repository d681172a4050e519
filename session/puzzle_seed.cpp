// SPDX-License-Identifier: MIT
#include "session/puzzle_seed.h"

#include "generator/puzzle_code.h"
#include "persist/state_file/puzzle_seed_file.h"

namespace tesselka {

void RecoverPuzzleSeed(const std::string& statePath, GameState& s) {
  s.PuzzleSeed = ReadPuzzleSeed(statePath);
  if (!s.PuzzleSeed) return;
  // PuzzleOf keeps a seed only while it makes the solution in play.
  const std::optional<CodedPuzzle> p = PuzzleOf(s);
  if (!p || !p->Seed) s.PuzzleSeed.reset();
}

}  // namespace tesselka
