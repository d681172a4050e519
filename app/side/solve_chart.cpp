// SPDX-License-Identifier: MIT
#include "app/side/solve_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "session/statistics_keeper.h"

namespace tesselka {

namespace {

QString Duration(int64_t ms) {
  return QString::fromStdString(FormatDuration(ms));
}

// Lines along the axes land on whole screen pixels: `width` device pixels wide, the line's
// edge on the device pixel at or before the logical coordinate v.
struct Pixels {
  double Ratio;
  int LineWidth() const { return std::max(1, static_cast<int>(std::lround(Ratio))); }
  double Pen() const { return LineWidth() / Ratio; }
  // The logical coordinate of the centre of a line whose first device pixel holds v.
  double Line(double v) const { return (std::floor(v * Ratio) + LineWidth() / 2.0) / Ratio; }
  // v on a device pixel's edge.
  double Edge(double v) const { return std::round(v * Ratio) / Ratio; }
};

// Found by screen readers as a chart, not as an anonymous pane; the values are its
// description.
class SolveChartAccessible : public QAccessibleWidget {
 public:
  explicit SolveChartAccessible(SolveChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
  QString text(QAccessible::Text t) const override {
    const auto* chart = static_cast<const SolveChart*>(widget());
    if (t == QAccessible::Description) return chart->Description();
    if (t == QAccessible::Name) return SolveChart::tr("Solve times");
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ChartAccessible(const QString& /*key*/, QObject* object) {
  if (auto* chart = qobject_cast<SolveChart*>(object)) return new SolveChartAccessible(chart);
  return nullptr;
}

}  // namespace

SolveChart::SolveChart(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(ChartAccessible);
    return true;
  }();
  (void)installed;
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SolveChart::SetTimes(std::vector<int64_t> timesMs, std::optional<size_t> best,
                          const QString& title) {
  if (best && *best >= timesMs.size()) best.reset();
  const bool same = timesMs == times_ && best == best_ && title == title_;
  times_ = std::move(timesMs);
  best_ = best;
  title_ = title;
  if (same) return;
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent e(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
  }
}

QString SolveChart::Description() const {
  QStringList values;
  for (size_t i = 0; i < times_.size(); ++i) {
    values << (best_ && *best_ == i ? tr("%1 best").arg(Duration(times_[i])) : Duration(times_[i]));
  }
  const QString list = values.isEmpty() ? tr("none yet") : values.join(QStringLiteral(", "));
  return tr("solve times, %1: %2").arg(title_, list);
}

SolveChart::Axis SolveChart::AxisFor(const std::vector<int64_t>& timesMs) {
  const int64_t longest = timesMs.empty() ? 0 : *std::max_element(timesMs.begin(), timesMs.end());
  // Steps a reader takes in at a glance, at most five of them up to a step above the longest.
  constexpr std::array<int64_t, 13> kSteps = {1'000,     2'000,     5'000,    10'000,  15'000,
                                              30'000,    60'000,    120'000,  300'000, 600'000,
                                              1'200'000, 1'800'000, 3'600'000};
  for (const int64_t step : kSteps)
    if (longest / step + 1 <= 5) return {(longest / step + 1) * step, step};
  // Past five hours, a step of whole hours.
  const int64_t hour = kSteps.back();
  const int64_t step = (longest / hour + 5) / 5 * hour;
  return {(longest / step + 1) * step, step};
}

QSize SolveChart::sizeHint() const {
  return {360, 9 * fontMetrics().height()};
}

QSize SolveChart::minimumSizeHint() const {
  return {200, 7 * fontMetrics().height()};
}

void SolveChart::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  const Pixels px{devicePixelRatioF()};
  const QPalette pal = palette();
  p.fillRect(rect(), pal.base());
  const QFontMetrics fm = fontMetrics();

  if (times_.empty()) {
    p.setPen(pal.color(QPalette::PlaceholderText));
    p.drawText(rect(), Qt::AlignCenter, tr("No solves at this setting yet"));
    return;
  }

  const Axis scale = AxisFor(times_);
  const int64_t top = scale.TopMs, step = scale.StepMs;
  const int labelWidth = fm.horizontalAdvance(Duration(top)) + fm.horizontalAdvance(' ');
  const double left = px.Edge(labelWidth + 4), right = px.Edge(width() - 10);
  const double plotTop = px.Edge(fm.height()), bottom = px.Edge(height() - fm.height() / 2.0);
  auto yOf = [&](int64_t ms) {
    return bottom - (bottom - plotTop) * static_cast<double>(ms) / static_cast<double>(top);
  };

  // The grid and its labels: thin lines on whole pixels, in the colour of the frame.
  p.setRenderHint(QPainter::Antialiasing, false);
  QPen grid(pal.color(QPalette::Mid), px.Pen());
  grid.setCapStyle(Qt::FlatCap);
  for (int64_t ms = step; ms <= top; ms += step) {
    const double y = px.Line(yOf(ms));
    p.setPen(grid);
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.setPen(pal.color(QPalette::Text));
    p.drawText(QRectF(0, y - fm.height() / 2.0, left - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, Duration(ms));
  }
  QPen axis(pal.color(QPalette::Text), px.Pen());
  axis.setCapStyle(Qt::FlatCap);
  p.setPen(axis);
  const double axisX = px.Line(left), axisY = px.Line(bottom);
  p.drawLine(QPointF(axisX, plotTop), QPointF(axisX, axisY + px.Pen() / 2));
  p.drawLine(QPointF(axisX - px.Pen() / 2, axisY), QPointF(right, axisY));
  p.drawText(QRectF(0, bottom - fm.height() / 2.0, left - 4, fm.height()),
             Qt::AlignRight | Qt::AlignVCenter, Duration(0));

  // The solves, evenly spaced from the oldest on the left, joined in order.
  const double gap = (right - left) / static_cast<double>(times_.size());
  std::vector<QPointF> points;
  for (size_t i = 0; i < times_.size(); ++i)
    points.emplace_back(left + gap * (static_cast<double>(i) + 0.5), yOf(times_[i]));
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor line = pal.color(QPalette::Text);
  p.setPen(QPen(line, px.Pen()));
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
  const double dot = px.Edge(3);
  p.setPen(Qt::NoPen);
  p.setBrush(line);
  for (const QPointF& at : points) p.drawEllipse(at, dot, dot);

  // The best: a larger dot in the highlight colour, its time beside it.
  if (best_) {
    const QPointF at = points[*best_];
    const QColor mark = pal.color(QPalette::Highlight);
    p.setBrush(mark);
    p.setPen(QPen(pal.color(QPalette::Base), px.Pen()));
    p.drawEllipse(at, 2 * dot, 2 * dot);
    const QString label = tr("best %1").arg(Duration(times_[*best_]));
    const int w = fm.horizontalAdvance(label);
    double x = at.x() + 3 * dot;
    if (x + w > right) x = at.x() - 3 * dot - w;
    const double y = std::clamp(at.y() - fm.height(), 0.0, bottom - fm.height());
    p.setPen(mark);
    p.drawText(QRectF(x, y, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}

}  // namespace tesselka
