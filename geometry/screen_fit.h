// SPDX-License-Identifier: MIT
// Keeping the window on a screen: a saved position from another arrangement of screens, and
// a cell size too large for the screen the window opens on. Pure arithmetic, in pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/window_fit.h"

namespace tesselka {

struct ScreenRect {
  int X = 0, Y = 0, W = 0, H = 0;
};

struct ScreenArea {
  ScreenRect Whole;      // the screen itself
  ScreenRect Available;  // without panels and docks
};

// The area two rectangles share, in square pixels; 0 when they do not meet.
int64_t Overlap(ScreenRect a, ScreenRect b);

// The largest cell size from cellSize down, in steps of 2, whose window fits the available
// area: the client area of LayoutFor plus the window manager's decoration (decorW, decorH).
// Never below the smallest cell size, even when that does not fit either.
int CellSizeForScreen(int cellSize, SurfaceFrame frame, int decorW, int decorH,
                      ScreenRect available);

// The window's outer rectangle moved so that the whole of it is on the available area of the
// screen it belongs to (NearestScreen), by the smallest move: unchanged when it is already
// there. A window larger than the area keeps its top left corner on it.
ScreenRect WhollyOnScreen(ScreenRect window, const std::vector<ScreenArea>& screens);

// The screen a window belongs to: the one it overlaps most, else the nearest. -1 without
// screens.
int NearestScreen(ScreenRect window, const std::vector<ScreenArea>& screens);

}  // namespace tesselka
