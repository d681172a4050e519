// SPDX-License-Identifier: MIT
#include "generator/new_puzzle.h"

#include "generator/phases.h"
#include "generator/piece_lengths.h"

#include <cstring>

namespace tesselka {

namespace {

// A back code is 0 for a group's root and d + 1 for any other cell, d being the direction
// from the cell to its parent. BoardLinks holds back codes until the links are built.
constexpr int16_t BackCode(int dirToParent) {
  return static_cast<int16_t>(dirToParent + 1);
}

// Growth works on flat copies of the grids, where a cell is one index and a step one
// addition: an attempt may be thrown away and redone several times per puzzle, so its inner
// loop is the generator's cost.
constexpr int kCells = kBoardSize * kBoardSize;
using FlatGrid = std::array<int16_t, kCells>;
static_assert(sizeof(FlatGrid) == sizeof(Grid), "grids are plain 16 x 16 arrays");
constexpr int kStep[kDirections] = {1, kBoardSize, -1, -kBoardSize};  // right, down, left, up

constexpr int Index(int x, int y) {
  return y * kBoardSize + x;
}

void CopyToGrid(const FlatGrid& from, Grid& to) {
  std::memcpy(&to, from.data(), sizeof to);
}

// The board every attempt starts from: the play area free, everything else blocked, so that
// growth never leaves the area.
FlatGrid EmptyArea(const GameState& s) {
  FlatGrid g;
  g.fill(kBlocked);
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) g[Index(x, y)] = kFree;
  return g;
}

struct Growth {
  FlatGrid Color;
  FlatGrid Back{};
};

// A free cell the growing group has listed as a candidate. A cell is listed at most once per
// group; marking it on the board itself makes that one load per neighbour instead of a second
// grid, and the group's leftover candidates are freed again when it is complete, so a later
// group sees them as the free cells they are.
constexpr int16_t kListed = -2;

// A random free cell of the area, or -1 when 256 random tries all miss.
int FindStartCell(const Growth& b, int first, int n, Random& rng) {
  for (int t = 0; t < kCells; ++t) {
    const int x = first + rng.Below(n);
    const int y = first + rng.Below(n);
    if (b.Color[Index(x, y)] == kFree) return Index(x, y);
  }
  return -1;
}

// Grows group `group` from start up to length target and returns its cell count.
// Candidates stay listed across steps, so the group grows from any of its cells: a
// randomised spanning tree.
int GrowGroup(Growth& b, Random& rng, int16_t group, int start, int target) {
  // Filled before they are read; clearing them for every group would cost more than growth.
  // Room for one spare write per direction, as the scan below writes before it counts.
  int16_t cand[kMaxTiles + kDirections];
  int16_t candBack[kMaxTiles + kDirections];
  int count = 0;
  int cur = start;
  int16_t back = 0;
  int k = 1;
  for (;; ++k) {
    b.Color[cur] = group;
    b.Back[cur] = back;
    if (k == target) break;
    for (int d = 0; d < kDirections; ++d) {
      // The area keeps three cells of margin, so neighbours are on the board; cells
      // outside the area are blocked and never listed. The test is random, so it is done
      // without branching: always write the entry, count it only when it is taken.
      const int n = cur + kStep[d];
      const bool take = b.Color[n] == kFree;
      cand[count] = static_cast<int16_t>(n);
      candBack[count] = BackCode(Opposite(d));
      count += take;
      b.Color[n] = take ? kListed : b.Color[n];
    }
    if (count == 0) break;
    const int r = rng.Below(count);
    cur = cand[r];
    back = candBack[r];
    --count;
    cand[r] = cand[count];
    candBack[r] = candBack[count];
  }
  for (int i = 0; i < count; ++i) b.Color[cand[i]] = kFree;
  return k;
}

// Phase 1. Returns false when the groups outnumber the colours and growth must start over;
// otherwise the groups are on the board, with back codes in BoardLinks.
bool GrowGroups(GameState& s, Random& rng, const PieceLengths& lengths, const FlatGrid& emptyArea,
                GroupSizes& groupSize) {
  Growth b{emptyArea};
  s.GroupCount = 0;
  const int cells = s.Level * s.Level;
  int cellsFilled = 0;
  while (cellsFilled < cells) {
    // Random tries that keep missing leave the few free cells to the absorption phase.
    const int start = FindStartCell(b, s.AreaFirst, s.Level, rng);
    if (start < 0) break;
    if (++s.GroupCount > kMaxColors) return false;
    const int k = GrowGroup(b, rng, s.GroupCount, start, DrawLength(lengths, rng));
    cellsFilled += k;
    if (k == 1) {
      // A start cell with no free neighbour makes no group; absorption takes it later.
      b.Color[start] = kBlocked;
      --s.GroupCount;
    } else {
      groupSize[s.GroupCount] = static_cast<int16_t>(k);
    }
  }
  CopyToGrid(b.Color, s.BoardColor);
  CopyToGrid(b.Back, s.BoardLinks);
  return true;
}

}  // namespace

bool GrowGroups(GameState& s, Random& rng, const Grid& start, GroupSizes& groupSize) {
  FlatGrid board;
  std::memcpy(board.data(), &start, sizeof start);
  return GrowGroups(s, rng, LengthsFor(s.PieceCode, s.Level), board, groupSize);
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

namespace {

// Phase 5: the arrangement becomes the solution and the board is emptied.
void StoreSolution(GameState& s) {
  s.SolColor = {};
  s.SolLinks = {};
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      s.SolColor[y][x] = s.BoardColor[y][x];
      s.SolLinks[y][x] = s.BoardLinks[y][x];
    }
  s.BoardColor = {};
  s.BoardLinks = {};
}

}  // namespace

void GenerateSolution(GameState& s, Random& rng, GroupSizes& groupSize) {
  const PieceLengths lengths = LengthsFor(s.PieceCode, s.Level);
  const FlatGrid emptyArea = EmptyArea(s);
  // More groups than colours throws the attempt away; small pieces on a large area need a
  // few attempts, each of them a few microseconds.
  while (!GrowGroups(s, rng, lengths, emptyArea, groupSize)) {
  }
  AbsorbLeftovers(s, rng, groupSize);
  LinksFromBackCodes(s);
  AddExtraLinks(s, rng);
  StoreSolution(s);
}

void MakePuzzleFromSeed(GameState& s, uint64_t seed) {
  // The puzzle's own generator: nothing else draws from it, so the seed alone makes it.
  Random rng(seed);
  GroupSizes groupSize{};
  GenerateSolution(s, rng, groupSize);
  LayOutTray(s, groupSize, rng);
  s.PuzzleSeed = seed;
}

void NewPuzzleFromSeed(Game& g, uint64_t seed) {
  GameState& s = g.State;
  SetResult(g, kNoResult);
  // Whatever was held leaves the game with the old puzzle; it is not put back.
  s.Hold.DragState = kHoldNothing;
  SetArea(s);
  if (s.Loading) return;  // start-up only needs the area; the state file brings the rest

  MakePuzzleFromSeed(s, seed);
  g.View->PaintBoard();
}

void NewPuzzle(Game& g) {
  // Start-up, which only needs the area, draws nothing from the game's source.
  const uint64_t seed = g.State.Loading ? 0 : g.Rng.Bits();
  NewPuzzleFromSeed(g, seed);
}

}  // namespace tesselka
