// SPDX-License-Identifier: MIT
// The pointer over the board shows what a press or a release would do there: an open hand
// over a tile a press would lift, a closed hand while carrying over a place that takes the
// tiles, the forbidden sign where a release would be refused, the arrow elsewhere.
#pragma once

#include <QObject>
#include <Qt>

#include "session/rules.h"
#include "state/game.h"

namespace tesselka {

class BoardSurface;

class PointerShapes : public QObject {
  Q_OBJECT

 public:
  // Follows the surface's mouse handlers, which must be set already: each runs first, then
  // the pointer is shaped for the state it left.
  PointerShapes(Game& game, BoardSurface* surface);

  static Qt::CursorShape ShapeFor(PointerHint h);

  // Reshapes for the last pointer position over the board, after something other than the
  // mouse changed what lies there.
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Show(int button, int shift, double x, double y);

  Game& game_;
  BoardSurface* surface_;
  bool over_ = false;  // the pointer is over the board, or the board holds the mouse
  int button_ = 0, shift_ = 0;
  double x_ = 0, y_ = 0;
  bool refreshQueued_ = false;
};

}  // namespace tesselka
