// SPDX-License-Identifier: MIT
// Marks shown over the board for a moment (F2, F4) rather than in it: the board's own drawing
// is never touched, so when the marks go the board is exactly as it was. Anything the player
// does next may change the board under the marks, so a press, a key or a resize takes them
// away at once; only the key that showed them shows them afresh.
#pragma once

#include <QTimer>
#include <QWidget>

namespace tesselka {

class BoardSurface;

class TimedOverlay : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShownMs = 1500;

  // own: the key that shows these marks, which leaves them up.
  TimedOverlay(BoardSurface* surface, int ownKey);

  void HideMarks();
  bool Showing() const { return isVisible(); }

 protected:
  // Over the whole board for kShownMs; a second call starts over.
  void ShowForAMoment();
  bool eventFilter(QObject* watched, QEvent* e) override;

  BoardSurface* surface_;

 private:
  int ownKey_;
  QTimer timer_;
};

}  // namespace tesselka
