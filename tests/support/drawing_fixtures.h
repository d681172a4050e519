// SPDX-License-Identifier: MIT
// Sheets whose every pixel names where it came from, a board view drawing into a canvas, and
// where two pictures first differ.
#pragma once

#include <sstream>
#include <string>

#include "display/board_view.h"
#include "display/sheets.h"
#include "platform/canvas.h"
#include "state/game.h"

namespace tesselka {

// Empty when the two pictures are the same, else where they first differ, for a failure's
// message.
inline std::string FirstDifference(const PixelImage& a, const PixelImage& b) {
  if (a == b) return "";
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "the sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) {
        std::ostringstream out;
        out << "first difference at pixel (" << x << ", " << y << ") " << std::hex << a.At(x, y)
            << " against " << b.At(x, y);
        return out.str();
      }
  return "";
}

// Pixel (x, y) of a numbered sheet is 0xFF000000 | sheet << 20 | x << 10 | y.
inline PixelImage NumberedSheet(int w, int h, uint32_t sheet) {
  PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, 0xFF000000u | sheet << 20 | x << 10 | y);
  return img;
}

inline Sheets NumberedSheets() {
  return {NumberedSheet(256, 288, 1), NumberedSheet(640, 64, 2)};
}

struct DrawnBoard {
  explicit DrawnBoard(int cellSize = 32, uint64_t seed = 1)
      : game(seed), view(game, canvas, sheets) {
    game.State.CellSize = static_cast<int16_t>(cellSize);
    game.View = &view;
    canvas.Resize(16 * cellSize, 16 * cellSize);
  }
  uint32_t At(int x, int y) const { return canvas.Image().At(x, y); }

  Sheets sheets = NumberedSheets();
  Game game;
  Canvas canvas;
  BoardView view;
};

}  // namespace tesselka
