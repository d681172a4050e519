// SPDX-License-Identifier: MIT
// The real window on a screen with more pixels than the board (QT_SCALE_FACTOR, set for each
// run by the test's registration): the board shown one to one at the screen's pixels, the
// window's sizes and the mouse still in board pixels.
#include <QApplication>
#include <QtTest/QtTest>
#include <cmath>

#include "app/window/main_window.h"
#include "platform/qt/board_surface.h"
#include "window_fixture.h"

using namespace tesselka;

using fixtures::CellCentre;

class ScreenRatioWidgetTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 private slots:
  void init() { QFile::remove(StatePath()); }

  void theCanvasHasTheScreensPixelsAndTheWindowKeepsItsSizes() {
    auto w = Open();
    QVERIFY(w);
    const double ratio = Probe(*w).Pict->devicePixelRatioF();
    QVERIFY2(ratio > 1, "the test runs with QT_SCALE_FACTOR above 1");
    // The board fits the (small) offscreen screen in board pixels, as on any screen.
    const int s = Probe(*w).GameData().State.CellSize;
    QVERIFY(s >= 16 && s <= 32 && s % 2 == 0);
    QCOMPARE(Probe(*w).Pict->width(), 16 * s + Probe(*w).Pict->FrameThickness());
    QCOMPARE(Probe(*w).BoardCanvas().Image().Width(), int(std::lround(16 * s * ratio)));
    QCOMPARE(Probe(*w).BoardCanvas().Ratio(), ratio);
  }

  // Every screen pixel of the board is a pixel of the canvas: nothing scaled or smoothed on
  // the way to the screen.
  void theBoardOnScreenIsTheCanvasPixelForPixel() {
    auto w = Open();
    QVERIFY(w);
    QApplication::processEvents();
    const QImage shot = Probe(*w).Pict->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const PixelImage& img = Probe(*w).BoardCanvas().Image();
    const double ratio = Probe(*w).Pict->devicePixelRatioF();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    const int f = int(std::lround(Probe(*w).Pict->FrameThickness() / 2 * ratio));
    for (int y = 0; y < img.Height(); y += 3)
      for (int x = 0; x < img.Width(); x += 2)
        if (shot.pixel(x + f, y + f) != img.At(x, y))
          QFAIL(qPrintable(QString("screen pixel %1,%2 differs").arg(x).arg(y)));
  }

  void aPressLiftsTheTileUnderItInBoardPixels() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    s.MouseConfig = "SSSS,SSSS,SSSS,SSSS";
    int tx = -1, ty = -1;
    for (int y = 15; y >= 0 && tx < 0; --y)
      for (int x = 15; x >= 0 && tx < 0; --x)
        if (s.BoardColor[y][x] > 0) tx = x, ty = y;
    QVERIFY(tx >= 0);
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, tx, ty));
    QCOMPARE(int(s.Hold.DragState), -1);
    QCOMPARE(int(s.BoardColor[ty][tx]), 0);
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, tx, ty));
    QCOMPARE(int(s.BoardColor[ty][tx]) > 0, true);
  }
};

QTEST_MAIN(ScreenRatioWidgetTest)
#include "screen_ratio_widget_test.moc"
