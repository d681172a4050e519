// SPDX-License-Identifier: MIT
#include "geometry/window_fit.h"

#include <algorithm>

#include "state/game_state.h"
#include "state/numeric.h"

namespace tesselka {

// Turns a cell size into a window layout (LayoutFor) and a client area back into a cell size
// (CellSizeForClient); SettledCellSize chains the two.
int CellSizeForClient(int clientWidth, int clientHeight, SurfaceFrame frame) {
  const int w = Div(clientWidth - frame.Width, kBoardSize);
  const int h = Div(clientHeight - frame.Height - kBoardTop, kBoardSize);
  const int v = std::min(w, h);
  return Div(v + 1, 2) * 2;
}

WindowLayout LayoutFor(int cellSize, SurfaceFrame frame) {
  WindowLayout l;
  l.BoardOuter = kBoardSize * cellSize + frame.Width;
  if (l.BoardOuter > kToolBarWidth) {
    l.ClientWidth = l.BoardOuter;
    l.ToolBarLeft = Div(l.BoardOuter - kToolBarWidth, 2);
    l.BoardLeft = 0;
  } else {
    l.ClientWidth = kToolBarWidth;
    l.BoardLeft = Div(kToolBarWidth - l.BoardOuter, 2);
    l.ToolBarLeft = 0;
  }
  l.ClientHeight = kBoardTop + kBoardSize * cellSize + frame.Height;
  return l;
}

int SettledCellSize(int cellSize, SurfaceFrame frame) {
  const WindowLayout l = LayoutFor(ClampCellSize(cellSize), frame);
  // With cell size 15 and a 4 pixel frame the client height is 292, which gives back 15, the
  // smaller direction, raised to 16. That raise follows the first clamp, hence the second.
  return ClampCellSize(CellSizeForClient(l.ClientWidth, l.ClientHeight, frame));
}

}  // namespace tesselka
