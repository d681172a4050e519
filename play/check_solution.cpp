#include "play/check_solution.h"

namespace tesselka {

namespace {

bool AreaFull(const GameState& s) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x)
      if (s.BoardColor[y][x] < 1) return false;
  return true;
}

// Every pipe end meets a pipe end of the same colour. For the puzzle's own tiles it would be
// enough to look right and down, since they carry as many left pipes as right ones; all four
// sides are checked so that a hand-edited board with a pipe leaving the area's left or top
// edge is refused too, and the network walk below never leaves the area.
bool LinksAgree(const GameState& s) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      const int16_t c = s.BoardColor[y][x];
      const int16_t m = s.BoardLinks[y][x];
      for (int d = 0; d < kDirections; ++d) {
        int nx, ny;
        StepCell(x, y, d, nx, ny);
        const bool out = (m & LinkBit(d)) != 0;
        const bool in = InArea(s, nx, ny) && (s.BoardLinks[ny][nx] & LinkBit(Opposite(d))) != 0;
        if (out != in) return false;
        if (out && s.BoardColor[ny][nx] != c) return false;
      }
    }
  return true;
}

// Connected pipe networks in the area. Links join only cells of one colour and every colour
// is present, so the count equals GroupCount exactly when each colour is one network.
int CountNetworks(const GameState& s) {
  Grid visited{};
  std::array<int16_t, kMaxTiles> qx, qy;  // each area cell enters once per walk
  int parts = 0;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      if (visited[y][x]) continue;
      ++parts;
      int head = 0, tail = 0;
      visited[y][x] = 1;
      qx[tail] = static_cast<int16_t>(x);
      qy[tail++] = static_cast<int16_t>(y);
      while (head < tail) {
        const int cx = qx[head], cy = qy[head++];
        const int16_t m = s.BoardLinks[cy][cx];
        for (int d = 0; d < kDirections; ++d) {
          if (!(m & LinkBit(d))) continue;
          int nx, ny;
          StepCell(cx, cy, d, nx, ny);
          if (visited[ny][nx]) continue;
          visited[ny][nx] = 1;
          qx[tail] = static_cast<int16_t>(nx);
          qy[tail++] = static_cast<int16_t>(ny);
        }
      }
    }
  return parts;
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
  if (!AreaFull(s) || !LinksAgree(s) || CountNetworks(s) != s.GroupCount) return 0;
  return EqualsSolution(s) ? 2 : 1;
}

void CheckSolution(Game& g) {
  const int grade = GradeBoard(g.State);
  if (grade != 0) SetResult(g, static_cast<int16_t>(grade));
}

}  // namespace tesselka
