// SPDX-License-Identifier: MIT
#include "play/check_solution.h"

#include "play/network_walk.h"

namespace tesselka {

namespace {

bool AreaFull(const GameState& s) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x)
      if (s.BoardColor[y][x] < 1) return false;
  return true;
}

// Every pipe end meets a pipe end of the same colour. Each pair of neighbours inside the area
// is looked at once, from its left or upper cell; a pipe through the area's border meets no
// partner. For the puzzle's own tiles the left and top borders could be left out, since the
// tiles carry as many left pipes as right ones; they are checked so that a hand-edited board
// is refused too, and the network walk below never leaves the area.
bool LinksAgree(const GameState& s) {
  const int first = s.AreaFirst, last = s.AreaLast;
  for (int y = first; y <= last; ++y)
    for (int x = first; x <= last; ++x) {
      const int16_t c = s.BoardColor[y][x];
      const int16_t m = s.BoardLinks[y][x];
      const bool right = m & LinkBit(0), down = m & LinkBit(1);
      if (x < last) {
        if (right != ((s.BoardLinks[y][x + 1] & LinkBit(2)) != 0)) return false;
        if (right && s.BoardColor[y][x + 1] != c) return false;
      } else if (right || (s.BoardLinks[y][x + 1] & LinkBit(2))) {
        // The margin cell beyond the last column is looked at like any right neighbour:
        // a pipe of its own into the area meets nothing there.
        return false;
      }
      if (y < last) {
        if (down != ((s.BoardLinks[y + 1][x] & LinkBit(3)) != 0)) return false;
        if (down && s.BoardColor[y + 1][x] != c) return false;
      } else if (down || (s.BoardLinks[y + 1][x] & LinkBit(3))) {
        return false;
      }
      if ((x == first && (m & LinkBit(2))) || (y == first && (m & LinkBit(3)))) return false;
    }
  return true;
}

// Connected pipe networks in the area. Links join only cells of one colour and every colour
// is present, so the count equals GroupCount exactly when each colour is one network.
int CountNetworks(const GameState& s) {
  return WalkNetworks(
      s, [](int, int) { return true; },
      [&s](int x, int y, int d) { return (s.BoardLinks[y][x] & LinkBit(d)) != 0; },
      [](int, int) {});
}

bool EqualsSolution(const GameState& s) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x)
      if (s.BoardColor[y][x] != s.SolColor[y][x] || s.BoardLinks[y][x] != s.SolLinks[y][x])
        return false;
  return true;
}

}  // namespace

int GradeBoard(const GameState& s) {
  if (!AreaFull(s) || !LinksAgree(s) || CountNetworks(s) != s.GroupCount) return kNoResult;
  return EqualsSolution(s) ? kResultGenerated : kResultValid;
}

void CheckSolution(Game& g) {
  const int grade = GradeBoard(g.State);
  if (grade != kNoResult) SetResult(g, static_cast<int16_t>(grade));
}

}  // namespace tesselka
