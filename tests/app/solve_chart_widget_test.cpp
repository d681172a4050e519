// SPDX-License-Identifier: MIT
// The chart of solve times: drawn on whole screen pixels (run at QT_SCALE_FACTOR 1 and 2 by
// the test's registration), the best marked, read out to a screen reader, and fed by the
// statistics window from the record for the setting in play or the row clicked.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QtTest/QtTest>
#include <cmath>

#include "app/side/solve_chart.h"
#include "app/side/statistics_window.h"

using namespace tesselka;

namespace {

struct Shot {
  QImage Image;
  QPalette Palette;
  int Ratio;
};

Shot Draw(const std::vector<int64_t>& times, std::optional<size_t> best) {
  SolveChart chart;
  chart.resize(360, 150);
  chart.SetTimes(times, best, QStringLiteral("level 6, piece 2B"));
  chart.show();
  QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
  return {image, chart.palette(), static_cast<int>(std::lround(chart.devicePixelRatioF()))};
}

// Lines (rows, or columns when `columns`) of the image of which at least half the pixels are
// exactly `colour`.
int LinesOf(const QImage& image, QRgb colour, bool columns) {
  const int lines = columns ? image.width() : image.height();
  const int along = columns ? image.height() : image.width();
  int found = 0;
  for (int i = 0; i < lines; ++i) {
    int same = 0;
    for (int j = 0; j < along; ++j)
      same += (columns ? image.pixel(i, j) : image.pixel(j, i)) == colour ? 1 : 0;
    found += same * 2 >= along ? 1 : 0;
  }
  return found;
}

SolveEntry Solve(int16_t level, int16_t piece, int64_t ms, uint64_t key) {
  SolveEntry e;
  e.Key = key;
  e.Level = level;
  e.PieceCode = piece;
  e.TimeMs = ms;
  e.Generated = true;
  return e;
}

}  // namespace

class SolveChartWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void theAxisStepsAreRoundAndAboveTheLongestTime() {
    struct Case {
      std::vector<int64_t> Times;
      SolveChart::Axis Axis;
    };
    const Case cases[] = {
        {{}, {1'000, 1'000}},
        {{56'000, 72'000, 48'000}, {75'000, 15'000}},
        {{4'000}, {5'000, 1'000}},
        {{60'000}, {75'000, 15'000}},
        {{599'000}, {600'000, 120'000}},
        {{3 * 3'600'000}, {4 * 3'600'000, 3'600'000}},
        {{12 * 3'600'000}, {15 * 3'600'000, 3 * 3'600'000}},
    };
    for (const Case& c : cases) {
      const SolveChart::Axis a = SolveChart::AxisFor(c.Times);
      QCOMPARE(a.TopMs, c.Axis.TopMs);
      QCOMPARE(a.StepMs, c.Axis.StepMs);
      QVERIFY(a.TopMs / a.StepMs <= 5);
    }
  }

  // Every line along the axes is exactly as many screen pixels wide as the ratio, in its own
  // colour: none is smeared over a neighbouring row as a line between pixels would be.
  void theAxesAndGridLieOnWholeScreenPixels() {
    const Shot s = Draw({56'000, 72'000, 48'000}, 2);
    QCOMPARE(s.Image.width(), 360 * s.Ratio);
    const QRgb text = s.Palette.color(QPalette::Text).rgb();
    const QRgb grid = s.Palette.color(QPalette::Mid).rgb();
    QCOMPARE(LinesOf(s.Image, text, false), s.Ratio);      // the time axis's foot
    QCOMPARE(LinesOf(s.Image, grid, false), 5 * s.Ratio);  // 0:15 to 1:15
    // The upright axis, at least half the chart's height.
    int upright = 0;
    for (int x = 0; x < s.Image.width(); ++x) {
      int same = 0;
      for (int y = 0; y < s.Image.height(); ++y) same += s.Image.pixel(x, y) == text ? 1 : 0;
      upright += same * 2 >= s.Image.height() ? 1 : 0;
    }
    QCOMPARE(upright, s.Ratio);
  }

  void theBestIsMarkedWhereItIs() {
    const Shot s = Draw({56'000, 72'000, 48'000}, 2);
    const QRgb mark = s.Palette.color(QPalette::Highlight).rgb();
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < s.Image.height(); ++y)
      for (int x = 0; x < s.Image.width(); ++x)
        if (s.Image.pixel(x, y) == mark) {
          sumX += x;
          sumY += y;
          ++count;
        }
    QVERIFY2(count > 20 * s.Ratio * s.Ratio, "the mark and its label are drawn");
    // The newest of three, the fastest: right, and low on the time axis.
    QVERIFY(sumX / count > s.Image.width() * 0.6);
    QVERIFY(sumY / count > s.Image.height() * 0.2);

    const Shot none = Draw({56'000, 72'000, 48'000}, std::nullopt);
    QCOMPARE(none.Image.height(), s.Image.height());
    for (int y = 0; y < none.Image.height(); ++y)
      for (int x = 0; x < none.Image.width(); ++x)
        if (none.Image.pixel(x, y) == mark) QFAIL("no best, no mark");
  }

  void anEmptyChartSaysSoAndDrawsNoAxes() {
    const Shot s = Draw({}, std::nullopt);
    QCOMPARE(LinesOf(s.Image, s.Palette.color(QPalette::Text).rgb(), false), 0);
    QCOMPARE(LinesOf(s.Image, s.Palette.color(QPalette::Mid).rgb(), false), 0);
    QVERIFY(s.Image != Draw({1000}, 0).Image);
  }

  void aScreenReaderFindsAChartThatReadsTheValues() {
    SolveChart chart;
    chart.SetTimes({56'000, 72'000, 48'000}, 2, QStringLiteral("level 6, piece 2B"));
    chart.show();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&chart);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Chart);
    QCOMPARE(a->text(QAccessible::Description),
             QStringLiteral("solve times, level 6, piece 2B: 0:56, 1:12, 0:48 best"));
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Solve times"));
    chart.SetTimes({}, std::nullopt, QStringLiteral("level 4, piece 1A"));
    QCOMPARE(a->text(QAccessible::Description),
             QStringLiteral("solve times, level 4, piece 1A: none yet"));
    chart.SetTimes({61'000}, 5, QStringLiteral("level 4, piece 1A"));
    QCOMPARE(chart.Best(), std::nullopt);  // a best beyond the times marks nothing
  }

  // The window charts the setting in play from the record's history of solves, and the
  // setting of a row the player clicks.
  void theStatisticsWindowChartsTheSettingInPlayOrTheClickedRow() {
    Statistics record;
    record.Solves = {Solve(6, 11, 56'000, 1), Solve(7, 0, 30'000, 2), Solve(6, 11, 72'000, 3),
                     Solve(6, 11, 48'000, 4)};
    const StatisticsKeeper keeper(record);
    SettingKey inPlay{6, 11};
    StatisticsWindow w(
        keeper, [] { return int64_t{0}; }, [&inPlay] { return inPlay; }, nullptr);
    w.show();
    QCOMPARE(w.Chart()->Times(), (std::vector<int64_t>{56'000, 72'000, 48'000}));
    QCOMPARE(w.Chart()->Best(), std::optional<size_t>(2));
    QCOMPARE(w.Chart()->Description(),
             QStringLiteral("solve times, level 6, piece 2B: 0:56, 1:12, 0:48 best"));

    QTableWidget* t = w.Table();
    const int row = StatisticsWindow::RowOf({7, 0});
    t->scrollToItem(t->item(row, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      t->visualItemRect(t->item(row, 3)).center());
    QCOMPARE(w.ChartedSetting(), (SettingKey{7, 0}));
    QCOMPARE(w.Chart()->Times(), (std::vector<int64_t>{30'000}));
    // The pick holds while the puzzle in play changes setting.
    inPlay = {4, 0};
    w.Refresh();
    QCOMPARE(w.ChartedSetting(), (SettingKey{7, 0}));
    w.PickSetting(std::nullopt);
    QCOMPARE(w.ChartedSetting(), (SettingKey{4, 0}));
    QVERIFY(w.Chart()->Times().empty());

    // The streak of today's puzzle shows once something feeds it.
    QVERIFY(!w.StreakLabel()->isVisibleTo(&w));
    w.DailyStreakDays = [] { return std::optional<int>(3); };
    w.Refresh();
    QVERIFY(w.StreakLabel()->isVisibleTo(&w));
    QCOMPARE(w.StreakLabel()->text(), QStringLiteral("Today's puzzle: 3 days in a row."));
  }
};

QTEST_MAIN(SolveChartWidgetTest)
#include "solve_chart_widget_test.moc"
