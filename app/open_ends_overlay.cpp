// SPDX-License-Identifier: MIT
#include "app/open_ends_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/qt/board_surface.h"

namespace tesselka {

namespace {

// Two-tone marks stay visible on every tile colour and on the black play area alike.
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kAlarm(255, 32, 32);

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
QRectF CellRect(int x, int y, int s, const Snap& snap) {
  const qreal left = snap.Edge(x * s), top = snap.Edge(y * s);
  return QRectF(left, top, snap.Edge((x + 1) * s) - left, snap.Edge((y + 1) * s) - top);
}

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
    p.setPen(QPen(kInk, width + 2 * edge, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.setPen(QPen(kPaper, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
  }
  p.restore();
}

// A tile with a loose end: ringed, and a red dot with a white and a black edge on each loose
// end, where the pipe leaves the tile.
void DrawOpenCell(QPainter& p, const QRectF& cell, int s, int16_t ends, const Snap& snap) {
  // Smoothed edges would spill onto the neighbours, which are not marked.
  p.save();
  p.setClipRect(cell);
  const qreal ring = snap(std::max(2, s / 10));
  const qreal edge = snap(1);
  const QRectF inner =
      cell.adjusted(ring / 2 + edge, ring / 2 + edge, -ring / 2 - edge, -ring / 2 - edge);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, ring + 2 * edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(inner);
  p.setPen(QPen(kPaper, ring, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(inner);

  const qreal r = std::max(2.5, s / 7.0);
  const QPointF c = cell.center();
  const QPointF at[kDirections] = {{cell.right() - r - 1, c.y()},
                                   {c.x(), cell.bottom() - r - 1},
                                   {cell.left() + r + 1, c.y()},
                                   {c.x(), cell.top() + r + 1}};
  for (int d = 0; d < kDirections; ++d) {
    if (!(ends & LinkBit(d))) continue;
    p.setPen(QPen(kInk, edge));
    p.setBrush(kInk);
    p.drawEllipse(at[d], r + 1, r + 1);
    p.setPen(QPen(kPaper, std::max(1.0, r / 3)));
    p.setBrush(kAlarm);
    p.drawEllipse(at[d], r - r / 6, r - r / 6);
  }
  p.restore();
}

}  // namespace

OpenEndsOverlay::OpenEndsOverlay(const GameState& state, BoardSurface* surface)
    : QWidget(surface), state_(state), surface_(surface) {
  // Marks only: the board shows through, and the mouse goes to the board as before.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  timer_.setSingleShot(true);
  timer_.setInterval(kShownMs);
  connect(&timer_, &QTimer::timeout, this, &OpenEndsOverlay::HideMarks);
  surface->installEventFilter(this);
}

void OpenEndsOverlay::ShowMarks() {
  marks_ = FindOpenEnds(state_);
  colors_ = state_.BoardColor;
  cellSize_ = state_.CellSize;
  if (!marks_.Any()) {
    HideMarks();
    return;
  }
  setGeometry(surface_->contentsRect());
  raise();
  show();
  update();
  timer_.start();
  // Anything the player does next may change the board under the marks: they go at once.
  qApp->installEventFilter(this);
}

void OpenEndsOverlay::HideMarks() {
  timer_.stop();
  qApp->removeEventFilter(this);
  hide();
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

bool OpenEndsOverlay::eventFilter(QObject* watched, QEvent* e) {
  if (!isVisible()) return false;
  switch (e->type()) {
    case QEvent::Resize:
      if (watched == surface_) HideMarks();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      HideMarks();
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                            key == Qt::Key_Meta;
      if (!modifier && key != Qt::Key_F2) HideMarks();
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace tesselka
