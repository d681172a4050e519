// SPDX-License-Identifier: MIT
// What keeps a full board from being accepted, found on demand: pipe ends in the play area
// that meet no partner of their own colour, and colours whose tiles there are more than one
// network.
#pragma once

#include <array>

#include "state/game_state.h"

namespace tesselka {

struct OpenEnds {
  // Per play-area cell, the link bits of its pipe ends that meet no pipe end back, meet one
  // of another colour, or lead out of the play area; 0 everywhere else.
  Grid Ends{};
  // Indexed by colour 1..18: its tiles in the play area form two or more networks.
  std::array<bool, kMaxColors + 1> Split{};

  bool Marked(int x, int y) const { return Ends[y][x] != 0; }
  bool Any() const;
};

OpenEnds FindOpenEnds(const GameState& s);

}  // namespace tesselka
