// Drawing the board into the board surface: tiles, the black play area, the background
// pattern, the held tile and the result banner.
#pragma once

#include <functional>

#include "display/sheets.h"
#include "platform/canvas.h"
#include "state/game.h"

namespace tesselka {

class BoardView : public Screen {
 public:
  BoardView(Game& game, Canvas& canvas, const Sheets& sheets)
      : game_(game), canvas_(canvas), sheets_(sheets) {}

  void PaintBoard() override;
  void DrawCell(int x, int y) override;
  void DrawHeldTile(double x, double y) override;
  void SetBannerTimer(bool on) override {
    if (TimerSwitch) TimerSwitch(on);
  }
  void TickBanner() override;

  // The window's banner timer; unset in tests, where ticks are called by hand.
  std::function<void(bool)> TimerSwitch;

  // Each colour's symbol on every tile drawn from now on: board cells, the held tile and a
  // cluster shown under the pointer. The banner keeps its plain tiles. The caller repaints.
  void SetSymbols(bool on) { symbols_ = on; }
  bool Symbols() const { return symbols_; }

 private:
  // The tile sheet scaled to the cell size, made once per size: every cell then costs one
  // unscaled copy, which keeps a full repaint close to the cost of copying its bytes.
  const PixelImage& ScaledTiles();
  // The scaled sheet with every tile's symbol stamped on, made once per size in the same way.
  const PixelImage& SymbolTiles();
  void DrawTile(int16_t color, int16_t links, int x, int y);

  Game& game_;
  Canvas& canvas_;
  const Sheets& sheets_;
  PixelImage scaled_;
  int scaledSize_ = 0;
  PixelImage symbolScaled_;
  int symbolSize_ = 0;
  bool symbols_ = false;
};

}  // namespace tesselka
