// Drawing the board into the board surface: tiles, the black play area, the background
// pattern, the held tile and the result banner.
#pragma once

#include <functional>

#include "display/sheets.h"
#include "platform/canvas.h"
#include "play/keyboard_play.h"
#include "state/game.h"

namespace tesselka {

class BoardView : public Display {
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

  // The keyboard cursor, drawn over its cell while shown; unset, nothing is drawn for it.
  const KeyCursor* Cursor = nullptr;
  // Told after every full repaint: every change of the puzzle ends in one.
  std::function<void()> AfterPaint;

 private:
  // The tile sheet scaled to the cell size, made once per size: every cell then costs one
  // unscaled copy, which keeps a full repaint close to the cost of copying its bytes.
  const PixelImage& ScaledTiles();
  void DrawTile(int16_t color, int16_t links, int x, int y);
  void DrawCursor();

  Game& game_;
  Canvas& canvas_;
  const Sheets& sheets_;
  PixelImage scaled_;
  int scaledSize_ = 0;
};

}  // namespace tesselka
