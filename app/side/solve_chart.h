// SPDX-License-Identifier: MIT
// A chart of solve times: the last solves of one setting, oldest on the left, each a point on
// a time axis in m:ss, the best one marked. Drawn with QPainter on whole pixels of the screen,
// so at a ratio of 2 its lines are as sharp as the text beside them. A screen reader finds
// it as a chart whose description reads the values out.
//
// It knows nothing of where the times come from: it is handed a plain list.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace tesselka {

class SolveChart : public QWidget {
  Q_OBJECT

 public:
  explicit SolveChart(QWidget* parent = nullptr);

  // The times in milliseconds, oldest first; best indexes the one to mark, if any. title
  // names the setting ("level 6, piece 2B") in what a screen reader reads of the chart.
  void SetTimes(std::vector<int64_t> timesMs, std::optional<size_t> best, const QString& title);

  const std::vector<int64_t>& Times() const { return times_; }
  std::optional<size_t> Best() const { return best_; }

  // What a screen reader reads: "solve times, level 6, piece 2B: 0:56, 1:12, 0:48 best".
  QString Description() const;

  // The time axis for these times: its top, a round step above the longest, and the step
  // between its lines.
  struct Axis {
    int64_t TopMs, StepMs;
    bool operator==(const Axis&) const = default;
  };
  static Axis AxisFor(const std::vector<int64_t>& timesMs);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::vector<int64_t> times_;
  std::optional<size_t> best_;
  QString title_;
};

}  // namespace tesselka
