// SPDX-License-Identifier: MIT
// Drawing the board into the board surface: tiles, the black play area, the background
// pattern, the held tile and the result banner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/sheets.h"
#include "platform/canvas.h"
#include "state/game.h"
#include "state/key_cursor.h"

namespace tesselka {

class BoardView : public Screen {
 public:
  BoardView(Game& game, Canvas& canvas, const Sheets& sheets)
      : game_(game), canvas_(canvas), sheets_(sheets) {
    ForgetShown();
  }

  void PaintBoard() override;
  void RepaintChanged() override;
  void DrawCell(int x, int y) override;
  void DrawHeldTile(double x, double y) override;
  void TickBanner() override;

  // Each colour's symbol on every tile drawn from now on: board cells, the held tile and a
  // cluster shown under the pointer. The banner keeps its plain tiles. The caller repaints.
  void SetSymbols(bool on) { symbols_ = on; }
  bool Symbols() const { return symbols_; }

  // The keyboard cursor, drawn over its cell while shown; unset, nothing is drawn for it.
  const KeyCursor* Cursor = nullptr;

 private:
  // A tile of the sheet scaled to the cell size, made once per tile and size: every cell
  // then costs one unscaled copy, which keeps a full repaint close to the cost of copying
  // its bytes.
  const PixelImage& ScaledTile(int16_t color, int16_t links);
  // The same tile with its colour's symbol stamped on, made once per tile and size likewise.
  const PixelImage& SymbolTile(int16_t color, int16_t links);
  void DrawTile(int16_t color, int16_t links, int x, int y);
  void DrawCellPixels(int x, int y);

  // What DrawCell would put on cell (x, y) now, as one number: equal numbers mean equal
  // pixels at the same cell size.
  uint32_t CellLook(int x, int y) const;
  uint32_t CellPicture(int x, int y) const;  // the look without the keyboard cursor
  bool CursorOn(int x, int y) const;
  // Before drawing: forgets what the image shows if anyone else has drawn on it since, or
  // the cell size has changed. After drawing: notes that the image is as this view left it.
  void TakeOverCanvas();
  void CanvasIsOurs() { revision_ = canvas_.Revision(); }
  void ForgetShown() { shown_.fill(kUnknownLook); }
  void ForgetCellsUnder(int px, int py, int w, int h);

  static constexpr uint32_t kUnknownLook = 0xFFFFFFFFu;
  void DrawCursor();

  Game& game_;
  Canvas& canvas_;
  const Sheets& sheets_;
  std::array<PixelImage, std::size_t{kMaxColors} * 16> scaled_;  // row = colour - 1, by mask
  int scaledSize_ = 0;
  std::array<PixelImage, std::size_t{kMaxColors} * 16> symbolTiles_;
  int symbolSize_ = 0;
  bool symbols_ = false;
  // The look of each cell as last drawn by this view, kUnknownLook where something else has
  // drawn over it since (the held tile, the banner) or nothing is known.
  std::array<uint32_t, std::size_t{kBoardSize} * kBoardSize> shown_{};
  uint64_t revision_ = 0;  // the canvas's revision when this view last drew
  int shownSize_ = 0;      // the cell size shown_ belongs to
};

}  // namespace tesselka
