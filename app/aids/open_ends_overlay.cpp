// SPDX-License-Identifier: MIT
#include "app/aids/open_ends_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/aids/overlay_cells.h"

namespace tesselka {

namespace {

// Two-tone marks stay visible on every tile colour and on the black play area alike.
const QColor kOpenEndInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kAlarm(255, 32, 32);

// A colour in pieces: its tiles are striped across, black and white, the tile still showing
// between the stripes.
void DrawSplit(QPainter& p, const QRectF& cell, int s, const Snap& snap) {
  p.save();
  p.setClipRect(cell);
  const qreal step = std::max(8, s / 3);
  const qreal width = snap(std::max(1, s / 16));
  const qreal edge = snap(1);
  for (qreal d = -cell.height(); d < cell.width() + cell.height(); d += step) {
    const QPointF a(cell.left() + d, cell.bottom() + 1),
        b(cell.left() + d + cell.height() + 1, cell.top());
    p.setPen(QPen(kOpenEndInk, width + 2 * edge, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.setPen(QPen(kPaper, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
  }
  p.restore();
}

// A tile with a loose end: ringed in the red of its dots, so that the ring never looks like the
// keyboard cursor's white outline on the same cell, and a red dot with a white and a black edge
// on each loose end, where the pipe leaves the tile.
void DrawOpenCell(QPainter& p, const QRectF& cell, int s, int16_t ends, const Snap& snap) {
  // Smoothed edges would spill onto the neighbours, which are not marked.
  p.save();
  p.setClipRect(cell);
  DrawRing(p, cell, snap(std::max(2, s / 10)), snap, kOpenEndInk, kAlarm);
  const qreal edge = snap(1);

  const qreal r = std::max(2.5, s / 7.0);
  const QPointF c = cell.center();
  const QPointF at[kDirections] = {{cell.right() - r - 1, c.y()},
                                   {c.x(), cell.bottom() - r - 1},
                                   {cell.left() + r + 1, c.y()},
                                   {c.x(), cell.top() + r + 1}};
  for (int d = 0; d < kDirections; ++d) {
    if (!(ends & LinkBit(d))) continue;
    p.setPen(QPen(kOpenEndInk, edge));
    p.setBrush(kOpenEndInk);
    p.drawEllipse(at[d], r + 1, r + 1);
    p.setPen(QPen(kPaper, std::max(1.0, r / 3)));
    p.setBrush(kAlarm);
    p.drawEllipse(at[d], r - r / 6, r - r / 6);
  }
  p.restore();
}

}  // namespace

OpenEndsOverlay::OpenEndsOverlay(const GameState& state, BoardSurface* surface)
    : TimedOverlay(surface, Qt::Key_F2), state_(state) {}

void OpenEndsOverlay::ShowMarks() {
  marks_ = FindOpenEnds(state_);
  colors_ = state_.BoardColor;
  cellSize_ = state_.CellSize;
  if (!marks_.Any()) {
    HideMarks();
    return;
  }
  ShowForAMoment();
}

void OpenEndsOverlay::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int s = cellSize_;
  const Snap snap{devicePixelRatioF()};
  for (int y = state_.AreaFirst; y <= state_.AreaLast; ++y)
    for (int x = state_.AreaFirst; x <= state_.AreaLast; ++x) {
      const int16_t c = colors_[y][x];
      if (c >= 1 && c <= kMaxColors && marks_.Split[c])
        DrawSplit(p, CellRect(x, y, s, snap), s, snap);
    }
  for (int y = state_.AreaFirst; y <= state_.AreaLast; ++y)
    for (int x = state_.AreaFirst; x <= state_.AreaLast; ++x)
      if (marks_.Marked(x, y)) DrawOpenCell(p, CellRect(x, y, s, snap), s, marks_.Ends[y][x], snap);
}

}  // namespace tesselka
