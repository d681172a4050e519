// SPDX-License-Identifier: MIT
// What the rules ask of the screen. The session relays it to the drawing it was given (the
// window's board view) and to the banner's clock; rule tests and tools use this base class as
// it is, which draws nothing.
#pragma once

namespace tesselka {

class Screen {
 public:
  virtual ~Screen() = default;

  virtual void PaintBoard() {}
  // Leaves the surface as PaintBoard would, but may skip cells that already show what
  // PaintBoard would draw there. For a carried cluster, most moves change nothing on screen.
  virtual void RepaintChanged() { PaintBoard(); }
  virtual void DrawCell(int /*x*/, int /*y*/) {}
  // The held cluster with its anchor on cell (cx, cy), laid over whatever those cells hold,
  // the rest of the board as RepaintChanged leaves it. The board itself stays as it is: the
  // preview is the drawing's, and the next repaint of those cells shows them as they are.
  virtual void ShowCluster(int /*cx*/, int /*cy*/) { RepaintChanged(); }
  // The one held tile, top-left corner at a pixel position that need not be on the grid.
  virtual void DrawHeldTile(double /*x*/, double /*y*/) {}
  virtual void SetBannerTimer(bool /*on*/) {}
  virtual void TickBanner() {}
};

}  // namespace tesselka
