// SPDX-License-Identifier: MIT
// Shows the open pipe ends and split colours of the play area for a moment, over the board
// rather than in it: the board's own drawing is never touched, so when the marks go the
// board is exactly as it was.
#pragma once

#include <QTimer>
#include <QWidget>

#include "play/open_ends.h"
#include "state/game_state.h"

namespace tesselka {

class BoardSurface;

class OpenEndsOverlay : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShownMs = 1500;

  OpenEndsOverlay(const GameState& state, BoardSurface* surface);

  // Finds the marks on the board as it is now and shows them for kShownMs; a second call
  // starts over. With nothing to mark nothing is shown.
  void ShowMarks();
  void HideMarks();
  bool Showing() const { return isVisible(); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const GameState& state_;
  BoardSurface* surface_;
  OpenEnds marks_;
  Grid colors_{};     // the board the marks were found on
  int cellSize_ = 0;  // the cell size the marks were found at
  QTimer timer_;
};

}  // namespace tesselka
