#include "generator/new_puzzle.h"

#include "generator/piece_lengths.h"

namespace tesselka {

namespace {

struct Cell {
  int16_t X = 0, Y = 0;
};

// A back code is 0 for a group's root and d + 1 for any other cell, d being the direction
// from the cell to its parent. BoardLinks holds back codes until the links are built.
constexpr int16_t BackCode(int dirToParent) {
  return static_cast<int16_t>(dirToParent + 1);
}

void ResetForGrowth(GameState& s, Grid& claim) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      s.BoardColor[y][x] = InArea(s, x, y) ? kFree : kBlocked;
      s.BoardLinks[y][x] = 0;
      claim[y][x] = 0;
    }
  s.GroupCount = 0;
}

bool FindStartCell(const GameState& s, Random& rng, Cell& start) {
  const int n = s.Level;
  for (int t = 0; t < kBoardSize * kBoardSize; ++t) {
    const int x = s.AreaFirst + rng.Below(n);
    const int y = s.AreaFirst + rng.Below(n);
    if (s.BoardColor[y][x] == kFree) {
      start = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
      return true;
    }
  }
  return false;
}

// Grows group GroupCount from start up to length target and returns its cell count.
// Candidates stay listed across steps, so the group grows from any of its cells: a
// randomised spanning tree. Claim keeps a cell from being listed twice by one group; it
// never stops a later group, whose number is higher.
int GrowGroup(GameState& s, Random& rng, Grid& claim, Cell start, int target) {
  const int16_t group = s.GroupCount;
  std::array<Cell, kMaxTiles> cand;
  std::array<int16_t, kMaxTiles> candBack;
  int count = 0;
  claim[start.Y][start.X] = group;
  Cell cur = start;
  int16_t back = 0;
  int k = 1;
  for (;; ++k) {
    s.BoardColor[cur.Y][cur.X] = group;
    s.BoardLinks[cur.Y][cur.X] = back;
    if (k == target) break;
    for (int d = 0; d < kDirections; ++d) {
      int nx, ny;
      StepCell(cur.X, cur.Y, d, nx, ny);
      // The area keeps three cells of margin, so neighbours are on the board; cells
      // outside the area are blocked and never listed.
      if (s.BoardColor[ny][nx] == kFree && claim[ny][nx] < group) {
        cand[count] = {static_cast<int16_t>(nx), static_cast<int16_t>(ny)};
        candBack[count] = BackCode(Opposite(d));
        ++count;
        claim[ny][nx] = group;
      }
    }
    if (count == 0) break;
    const int r = rng.Below(count);
    cur = cand[r];
    back = candBack[r];
    --count;
    cand[r] = cand[count];
    candBack[r] = candBack[count];
  }
  return k;
}

// Phase 1. Returns false when the groups outnumber the colours and growth must start over.
bool GrowGroups(GameState& s, Random& rng, const PieceLengths& lengths, GroupSizes& groupSize) {
  Grid claim;
  ResetForGrowth(s, claim);
  const int cells = s.Level * s.Level;
  int cellsFilled = 0;
  while (cellsFilled < cells) {
    Cell start;
    // Random tries that keep missing leave the few free cells to the absorption phase.
    if (!FindStartCell(s, rng, start)) return true;
    if (++s.GroupCount > kMaxColors) return false;
    const int k = GrowGroup(s, rng, claim, start, DrawLength(lengths, rng));
    cellsFilled += k;
    if (k == 1) {
      // A start cell with no free neighbour makes no group; absorption takes it later.
      s.BoardColor[start.Y][start.X] = kBlocked;
      --s.GroupCount;
    } else {
      groupSize[s.GroupCount] = static_cast<int16_t>(k);
    }
  }
  return true;
}

// Phase 2. Every free or blocked cell joins a neighbouring group. Smaller groups are more
// likely to win a cell (weights inverse to size), which evens out the group sizes. A cell
// with no coloured neighbour waits for a later pass; each pass colours at least the cells
// next to an existing group, so the passes end.
void AbsorbLeftovers(GameState& s, Random& rng, GroupSizes& groupSize) {
  bool stuck = true;
  while (stuck) {
    stuck = false;
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        if (s.BoardColor[y][x] >= 1) continue;
        std::array<double, kDirections> cumulative;
        std::array<int, kDirections> direction;
        int n = 0;
        double sum = 0;
        for (int d = 0; d < kDirections; ++d) {
          int nx, ny;
          StepCell(x, y, d, nx, ny);
          const int16_t g = s.BoardColor[ny][nx];
          if (g > 0) {
            sum += 100.0 / groupSize[g];
            cumulative[n] = sum;
            direction[n] = d;
            ++n;
          }
        }
        if (n == 0) {
          stuck = true;
          continue;
        }
        const double r = rng.Next() * sum;
        int k = 0;
        while (k < n - 1 && !(cumulative[k] > r)) ++k;
        int nx, ny;
        StepCell(x, y, direction[k], nx, ny);
        const int16_t g = s.BoardColor[ny][nx];
        s.BoardColor[y][x] = g;
        s.BoardLinks[y][x] = BackCode(direction[k]);
        ++groupSize[g];
      }
  }
}

// Phase 3: every cell's back code becomes a pipe to its parent, so each group is a tree.
void LinksFromBackCodes(GameState& s) {
  Grid code{};
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      code[y][x] = s.BoardLinks[y][x];
      s.BoardLinks[y][x] = 0;
    }
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      const int c = code[y][x];
      if (c < 1 || c > kDirections) continue;
      const int d = c - 1;
      int px, py;
      StepCell(x, y, d, px, py);
      s.BoardLinks[y][x] |= LinkBit(d);
      s.BoardLinks[py][px] |= LinkBit(Opposite(d));
    }
}

// Phase 4: a few extra pipes between same-coloured neighbours turn some trees into
// networks with loops. The cells just beyond the area are blocked, so no pipe leaves it.
void AddExtraLinks(GameState& s, Random& rng) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      const int16_t c = s.BoardColor[y][x];
      if (s.BoardColor[y][x + 1] == c && rng.Below(4) == 0) {
        s.BoardLinks[y][x] |= LinkBit(0);
        s.BoardLinks[y][x + 1] |= LinkBit(2);
      }
      if (s.BoardColor[y + 1][x] == c && rng.Below(4) == 0) {
        s.BoardLinks[y][x] |= LinkBit(1);
        s.BoardLinks[y + 1][x] |= LinkBit(3);
      }
    }
}

// Phase 5: the arrangement becomes the solution and the board is emptied.
void StoreSolution(GameState& s) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      const bool in = InArea(s, x, y);
      s.SolColor[y][x] = in ? s.BoardColor[y][x] : kFree;
      s.SolLinks[y][x] = in ? s.BoardLinks[y][x] : 0;
      s.BoardColor[y][x] = kFree;
      s.BoardLinks[y][x] = 0;
    }
}

}  // namespace

void GenerateSolution(GameState& s, Random& rng, GroupSizes& groupSize) {
  const PieceLengths lengths = LengthsFor(s.PieceCode, s.Level);
  // More groups than colours throws the attempt away; small pieces on a large area need a
  // few attempts, each of them a few microseconds.
  while (!GrowGroups(s, rng, lengths, groupSize)) {
  }
  AbsorbLeftovers(s, rng, groupSize);
  LinksFromBackCodes(s);
  AddExtraLinks(s, rng);
  StoreSolution(s);
}

void NewPuzzle(Game& g) {
  GameState& s = g.State;
  SetResult(g, 0);
  // Whatever was held leaves the game with the old puzzle; it is not put back.
  s.Hold.DragState = 0;
  SetArea(s);
  if (s.Loading) return;  // start-up only needs the area; the state file brings the rest

  GroupSizes groupSize{};
  GenerateSolution(s, g.Rng, groupSize);
  LayOutTray(s, groupSize, g.Rng);
  g.View->PaintBoard();
}

}  // namespace tesselka
