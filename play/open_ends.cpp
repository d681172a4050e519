// SPDX-License-Identifier: MIT
#include "play/open_ends.h"

#include "play/network_walk.h"

namespace tesselka {

namespace {

// Joined as a finished board needs it: both tiles in the play area, the same colour, and a
// pipe on each side of the joint.
bool Joined(const GameState& s, int x, int y, int d) {
  int nx, ny;
  StepCell(x, y, d, nx, ny);
  if (!InArea(s, nx, ny)) return false;
  return s.BoardColor[ny][nx] == s.BoardColor[y][x] && (s.BoardLinks[y][x] & LinkBit(d)) &&
         (s.BoardLinks[ny][nx] & LinkBit(Opposite(d)));
}

bool HasTile(const GameState& s, int x, int y) {
  const int16_t c = s.BoardColor[y][x];
  return c >= 1 && c <= kMaxColors;
}

}  // namespace

bool OpenEnds::Any() const {
  for (const auto& row : Ends)
    for (int16_t m : row)
      if (m != 0) return true;
  for (bool b : Split)
    if (b) return true;
  return false;
}

OpenEnds FindOpenEnds(const GameState& s) {
  OpenEnds out;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      if (!HasTile(s, x, y)) continue;
      for (int d = 0; d < kDirections; ++d)
        if ((s.BoardLinks[y][x] & LinkBit(d)) && !Joined(s, x, y, d))
          out.Ends[y][x] = static_cast<int16_t>(out.Ends[y][x] | LinkBit(d));
    }

  // Networks per colour, walked through joined pipes only: a tile whose pipes meet nothing
  // is a network of its own.
  std::array<int, kMaxColors + 1> networks{};
  WalkNetworks(
      s, [&s](int x, int y) { return HasTile(s, x, y); },
      [&s](int x, int y, int d) { return Joined(s, x, y, d); },
      [&](int x, int y) { ++networks[s.BoardColor[y][x]]; });
  for (size_t c = 1; c < networks.size(); ++c) out.Split[c] = networks[c] > 1;
  return out;
}

}  // namespace tesselka
