// SPDX-License-Identifier: MIT
#include "geometry/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace tesselka {

// Works out where a window goes and how large its cells may be. WhollyOnScreen takes a screen from
// NearestScreen, which ranks screens by Overlap and then by Gap, and slides the window into that
// screen's available area with Clamp. CellSizeForScreen stands apart, shrinking the cell size
// until LayoutFor's window fits.
int64_t Overlap(ScreenRect a, ScreenRect b) {
  const int64_t w = std::min(a.X + a.W, b.X + b.W) - std::max(a.X, b.X);
  const int64_t h = std::min(a.Y + a.H, b.Y + b.H) - std::max(a.Y, b.Y);
  return w > 0 && h > 0 ? w * h : 0;
}

namespace {

// Squared distance between the nearest points of two rectangles; 0 when they touch.
int64_t Gap(ScreenRect a, ScreenRect b) {
  const int64_t dx = std::max({0, b.X - (a.X + a.W), a.X - (b.X + b.W)});
  const int64_t dy = std::max({0, b.Y - (a.Y + a.H), a.Y - (b.Y + b.H)});
  return dx * dx + dy * dy;
}

// The start of a span of length n moved into [lo, lo + room), its start first.
int Clamp(int start, int n, int lo, int room) {
  // The outer max wins when the span is longer than the room. With lo 0 and room 1920, start 1900
  // and n 300 give 1620, but n 2000 gives -80 and so 0.
  return std::max(lo, std::min(start, lo + room - n));
}

}  // namespace

int CellSizeForScreen(int cellSize, SurfaceFrame frame, int decorW, int decorH,
                      ScreenRect available) {
  int c = cellSize;
  while (c - 2 >= kMinCellSize) {
    const WindowLayout l = LayoutFor(c, frame);
    if (l.ClientWidth + decorW <= available.W && l.ClientHeight + decorH <= available.H) break;
    c -= 2;
  }
  return c;
}

int NearestScreen(ScreenRect window, const std::vector<ScreenArea>& screens) {
  int best = -1;
  int64_t bestOverlap = 0, bestGap = 0;
  for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
    const int64_t o = Overlap(window, screens[i].Whole);
    const int64_t g = Gap(window, screens[i].Whole);
    // The gap counts only while no screen so far overlaps the window; on a tie the earlier screen
    // stays.
    const bool better = best < 0 || (o > 0 ? o > bestOverlap : bestOverlap == 0 && g < bestGap);
    if (!better) continue;
    best = i;
    bestOverlap = o;
    bestGap = g;
  }
  return best;
}

ScreenRect WhollyOnScreen(ScreenRect window, const std::vector<ScreenArea>& screens) {
  const int i = NearestScreen(window, screens);
  if (i < 0) return window;
  const ScreenRect a = screens[static_cast<size_t>(i)].Available;
  window.X = Clamp(window.X, window.W, a.X, a.W);
  window.Y = Clamp(window.Y, window.H, a.Y, a.H);
  return window;
}

}  // namespace tesselka
