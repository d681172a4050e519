// SPDX-License-Identifier: MIT
// F2: the open pipe ends and split colours of the play area, shown over the board for a
// moment.
#pragma once

#include "app/aids/timed_overlay.h"
#include "session/rules.h"
#include "state/game_state.h"

namespace tesselka {

class OpenEndsOverlay : public TimedOverlay {
  Q_OBJECT

 public:
  OpenEndsOverlay(const GameState& state, BoardSurface* surface);

  // Finds the marks on the board as it is now and shows them for kShownMs; a second call
  // starts over. With nothing to mark nothing is shown.
  void ShowMarks();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const GameState& state_;
  OpenEnds marks_;
  Grid colors_{};     // the board the marks were found on
  int cellSize_ = 0;  // the cell size the marks were found at
};

}  // namespace tesselka
