// SPDX-License-Identifier: MIT
// Where the board's cells lie on the screen, for the marks drawn over the board (F2, F4).
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace tesselka {

// Lengths in board pixels put on whole screen pixels: at a fractional ratio a line of one
// board pixel would otherwise be smeared over two screen pixels. At ratio 1 nothing moves.
struct Snap {
  qreal Ratio = 1;
  qreal operator()(qreal v) const {
    return Ratio == 1 ? v : std::max<qreal>(1, std::round(v * Ratio)) / Ratio;
  }
  qreal Edge(qreal v) const { return Ratio == 1 ? v : std::round(v * Ratio) / Ratio; }
};

// The cell's edges where the board's own drawing puts them on the screen.
inline QRectF CellRect(int x, int y, int s, const Snap& snap) {
  const qreal left = snap.Edge(x * s), top = snap.Edge(y * s);
  return QRectF(left, top, snap.Edge((x + 1) * s) - left, snap.Edge((y + 1) * s) - top);
}

// A ring `ring` wide just inside the cell, in paper with an edge of ink on both sides, so that
// it shows on every tile colour and on the black play area alike.
inline void DrawRing(QPainter& p, const QRectF& cell, qreal ring, const Snap& snap,
                     const QColor& ink, const QColor& paper) {
  const qreal edge = snap(1);
  const QRectF inner =
      cell.adjusted(ring / 2 + edge, ring / 2 + edge, -ring / 2 - edge, -ring / 2 - edge);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, ring + 2 * edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(inner);
  p.setPen(QPen(paper, ring, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(inner);
}

}  // namespace tesselka
