// SPDX-License-Identifier: MIT
// Walking the play area's pipe networks breadth first, for the solution check and for the
// open-ends marks, which differ only in which steps they follow and which cells they start
// from.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"

namespace tesselka {

// Calls onNetwork(x, y) once for the first cell of every network and counts the networks.
// starts(x, y) picks the area cells a network may begin at; follows(x, y, d) whether a walk
// steps from (x, y) in direction d, which must only lead to area cells. Each cell joins the
// queue at most once, so an area of at most 100 cells never overruns it.
template <typename Starts, typename Follows, typename OnNetwork>
int WalkNetworks(const GameState& s, Starts starts, Follows follows, OnNetwork onNetwork) {
  Grid seen{};
  std::array<int16_t, kMaxTiles> qx{}, qy{};
  int networks = 0;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      if (seen[y][x] || !starts(x, y)) continue;
      ++networks;
      onNetwork(x, y);
      int head = 0, tail = 0;
      seen[y][x] = 1;
      qx[tail] = static_cast<int16_t>(x);
      qy[tail++] = static_cast<int16_t>(y);
      while (head < tail) {
        const int cx = qx[head], cy = qy[head++];
        for (int d = 0; d < kDirections; ++d) {
          if (!follows(cx, cy, d)) continue;
          int nx, ny;
          StepCell(cx, cy, d, nx, ny);
          if (seen[ny][nx]) continue;
          seen[ny][nx] = 1;
          qx[tail] = static_cast<int16_t>(nx);
          qy[tail++] = static_cast<int16_t>(ny);
        }
      }
    }
  return networks;
}

}  // namespace tesselka
