// SPDX-License-Identifier: MIT
#include "generator/tray.h"

namespace tesselka {

namespace {

constexpr int kStripHeight = 3;
constexpr int kStripSlots = kStripHeight * kBoardSize;  // one strip spans the board's width

// Turns each group's size into its first slot. Runs start on a multiple of three so that
// every group begins in a fresh strip column. Returns the total number of slots.
int AssignSlotRuns(GroupSizes& groupSize, int groupCount) {
  int acc = 0;
  for (int g = 1; g <= groupCount; ++g) {
    const int size = groupSize[g];
    groupSize[g] = static_cast<int16_t>(acc);
    acc += (size + 2) / 3 * 3;
  }
  return acc;
}

}  // namespace

void LayOutTray(GameState& s, GroupSizes& groupSize, Random& rng) {
  const int n = s.Level;
  const int cells = n * n;
  const int acc = AssignSlotRuns(groupSize, s.GroupCount);
  // A layout that fits one strip is pushed right so that it ends at the last column.
  const int pad = acc / kStripHeight < kBoardSize ? kStripSlots - acc : 0;
  const int wrapHeight = kBoardSize - s.AreaFirst % kStripHeight;

  std::array<int16_t, kMaxTiles> listX{}, listY{};
  int k = 0;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x, ++k) {
      listX[k] = static_cast<int16_t>(x);
      listY[k] = static_cast<int16_t>(y);
    }

  for (int i = 0; i < cells; ++i) {
    // A partial shuffle: each play-area cell is visited once, in random order.
    const int j = i + rng.Below(cells - i);
    const int x = listX[j], y = listY[j];
    listX[j] = listX[i];
    listY[j] = listY[i];

    const int16_t g = s.SolColor[y][x];
    const int v = groupSize[g]++;
    int px = (v + pad) / kStripHeight;
    int py = v % kStripHeight - s.AreaFirst + kBoardSize;
    while (px >= kBoardSize) {
      px -= kBoardSize;
      py += kStripHeight;
      if (py >= wrapHeight) py -= wrapHeight;
    }
    s.BoardColor[py][px] = g;
    s.BoardLinks[py][px] = s.SolLinks[y][x];
  }
}

}  // namespace tesselka
