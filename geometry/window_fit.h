// SPDX-License-Identifier: MIT
// How the window follows the cell size: the board is always 16 cells of CellSize pixels,
// and the window snaps to fit the board and the tool bar. Pure arithmetic, in pixels.
#pragma once

#include "state/game_state.h"

namespace tesselka {

constexpr int kToolBarWidth = 305;  // 4575 twips at 15 twips per pixel
constexpr int kToolBarHeight = 49;
constexpr int kBoardTop = 48;  // the board surface's top in the client area

struct SurfaceFrame {
  int Width = 4;  // outer minus interior width of the board surface
  int Height = 4;
};

// The cell size a client area fits: the smaller of the two directions, raised to even.
// Not yet clamped: FitWindow clamps.
int CellSizeForClient(int clientWidth, int clientHeight, SurfaceFrame frame);

struct WindowLayout {
  int ClientWidth = 0, ClientHeight = 0;
  int BoardLeft = 0, BoardOuter = 0;  // the surface's left and outer edge length
  int ToolBarLeft = 0;
};

// Whichever is wider, the board or the tool bar, sets the width; the other is centred.
WindowLayout LayoutFor(int cellSize, SurfaceFrame frame);

// The cell size the window settles on once its first Resize has run, for a cell size read
// from the state file: clamped, and an odd size raised to even, as the Resize handler does
// with the window FitWindow makes. Fitting to it before the window is shown spares the
// window manager a resize while it is still placing and framing the window.
int SettledCellSize(int cellSize, SurfaceFrame frame);

}  // namespace tesselka
