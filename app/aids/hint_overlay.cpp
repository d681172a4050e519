// SPDX-License-Identifier: MIT
#include "app/aids/hint_overlay.h"

#include <QPainter>
#include <QPainterPath>

#include "app/aids/overlay_cells.h"

namespace tesselka {

namespace {

// Gold with black edges: apart from the open-ends marks' white and red, and clear on every
// tile colour and on the black play area.
const QColor kHintInk(0, 0, 0);
const QColor kGold(255, 200, 0);

// The way from the tile to its cell, ending in a dot in the cell's middle.
void Way(QPainter& p, const QRectF& from, const QRectF& to, int s) {
  const qreal width = std::max(2, s / 12);
  const qreal r = std::max(3.0, s / 6.0);
  p.setBrush(Qt::NoBrush);
  if (from.isValid()) {
    p.setPen(QPen(kHintInk, width + 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from.center(), to.center());
    p.setPen(QPen(kGold, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from.center(), to.center());
  }
  p.setPen(QPen(kHintInk, 1));
  p.setBrush(kGold);
  p.drawEllipse(to.center(), r, r);
}

}  // namespace

HintOverlay::HintOverlay(BoardSurface* surface) : TimedOverlay(surface, Qt::Key_F4) {}

void HintOverlay::ShowHint(const HintMark& h, int cellSize) {
  hint_ = h;
  cellSize_ = cellSize;
  ShowForAMoment();
}

void HintOverlay::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int s = cellSize_;
  const Snap snap{devicePixelRatioF()};
  const QRectF to = CellRect(hint_.ToX, hint_.ToY, s, snap);
  // A held tile is in the hand, not on its cell of origin: only where it goes is marked.
  const QRectF from = hint_.Held ? QRectF() : CellRect(hint_.FromX, hint_.FromY, s, snap);
  Way(p, from, to, s);
  const qreal ring = snap(std::max(3, s / 8));
  if (from.isValid()) DrawRing(p, from, ring, snap, kHintInk, kGold);
  DrawRing(p, to, ring, snap, kHintInk, kGold);
}

}  // namespace tesselka
