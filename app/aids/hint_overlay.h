// SPDX-License-Identifier: MIT
// F4: one tile and the cell it belongs on, shown over the board for a moment.
#pragma once

#include "app/aids/timed_overlay.h"
#include "session/rules.h"

namespace tesselka {

class HintOverlay : public TimedOverlay {
  Q_OBJECT

 public:
  explicit HintOverlay(BoardSurface* surface);

  // Marks h's tile (unless it is in the hand) and its cell at this cell size.
  void ShowHint(const HintMark& h, int cellSize);
  const HintMark& Shown() const { return hint_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  HintMark hint_;
  int cellSize_ = 0;
};

}  // namespace tesselka
