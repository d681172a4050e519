// SPDX-License-Identifier: MIT
// Mouse and key input through the real toolkit, on the offscreen platform: what the board
// surface passes on to the game and what it keeps to itself, the window's keys and focus
// order, and how the window meets the screen.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/window/main_window.h"
#include "geometry/window_fit.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "window_fixture.h"

using namespace tesselka;

using fixtures::CellCentre;
using fixtures::JoinCrLf;
using fixtures::ReadFile;
using fixtures::SplitCrLf;
using fixtures::WriteFile;

namespace {

// Row 0 of the margin: two colour-1 tiles joined by a pipe, a third colour-1 tile touching the
// second without one, then a colour-2 tile. From the first tile "S" lifts 1 tile, "J" 2, "C" 3
// and "A" 4; DragState counts the tiles besides the anchor, -1 for a single one.
void LayRow(GameState& s) {
  s.BoardColor = {};
  s.BoardLinks = {};
  s.BoardColor[0][0] = 1;
  s.BoardLinks[0][0] = 1;
  s.BoardColor[0][1] = 1;
  s.BoardLinks[0][1] = 4;
  s.BoardColor[0][2] = 1;
  s.BoardColor[0][3] = 2;
}

constexpr int kSingle = -1, kJoined = 1, kSameColour = 2, kTouching = 3;

// Waits until every call queued before it has run: those the window queued as it was shown
// (the sizer's look at the screen it landed on among them) run in the order they were queued.
bool QueuedCallsRan(QObject* w) {
  bool ran = false;
  QMetaObject::invokeMethod(w, [&ran] { ran = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&ran] { return ran; });
}

}  // namespace

class WindowInputTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 public:
  WindowInputTest() : WindowFixture({.Activate = true}) {}

 private:
  // A first start's state file, with some of its lines replaced.
  void SaveFileWith(const std::vector<std::pair<int, std::string>>& lines) {
    {
      auto w = Open();
      QVERIFY(w);
      w->close();
    }
    std::vector<std::string> l = SplitCrLf(ReadFile(StatePath()));
    QCOMPARE(int(l.size()), 73);
    for (const auto& [number, text] : lines) l[number - 1] = text;
    WriteFile(StatePath(), JoinCrLf(l));
  }

 private slots:
  void init() { QFile::remove(StatePath()); }

  void eachButtonAndModifierLiftsByTheDefaultMouseText_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("held");
    const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    // "JSCA,SSCA,CSCA,CSCA": left the first group, right the second, middle the fourth.
    QTest::newRow("left") << int(Qt::LeftButton) << 0 << kJoined;
    QTest::newRow("left Shift") << int(Qt::LeftButton) << shift << kSingle;
    QTest::newRow("left Ctrl") << int(Qt::LeftButton) << ctrl << kSameColour;
    QTest::newRow("left Shift+Ctrl") << int(Qt::LeftButton) << (shift | ctrl) << kTouching;
    QTest::newRow("right") << int(Qt::RightButton) << 0 << kSingle;
    QTest::newRow("right Shift") << int(Qt::RightButton) << shift << kSingle;
    QTest::newRow("right Ctrl") << int(Qt::RightButton) << ctrl << kSameColour;
    QTest::newRow("right Shift+Ctrl") << int(Qt::RightButton) << (shift | ctrl) << kTouching;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << kSameColour;
    QTest::newRow("middle Shift") << int(Qt::MiddleButton) << shift << kSingle;
    QTest::newRow("middle Ctrl") << int(Qt::MiddleButton) << ctrl << kSameColour;
    QTest::newRow("middle Shift+Ctrl") << int(Qt::MiddleButton) << (shift | ctrl) << kTouching;
    // Alt is no modifier of the mouse text.
    QTest::newRow("left Alt") << int(Qt::LeftButton) << alt << kJoined;
    QTest::newRow("right Alt+Ctrl") << int(Qt::RightButton) << (alt | ctrl) << kSameColour;
  }

  void eachButtonAndModifierLiftsByTheDefaultMouseText() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, held);
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    LayRow(s);
    const Grid before = s.BoardColor;
    const auto b = static_cast<Qt::MouseButton>(button);
    const auto m = static_cast<Qt::KeyboardModifiers>(modifiers);
    QTest::mousePress(Probe(*w).Pict, b, m, CellCentre(*w, 0, 0));
    QCOMPARE(int(s.Hold.DragState), held);
    QCOMPARE(int(s.BoardColor[0][0]), 0);
    // Let go where it was taken: every tile back in its cell.
    QTest::mouseRelease(Probe(*w).Pict, b, m, CellCentre(*w, 0, 0));
    QCOMPARE(int(s.Hold.DragState), 0);
    QVERIFY(s.BoardColor == before);
  }

  void aSecondButtonLiftsEverythingTouchingEvenAfterAResize() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    LayRow(s);
    const Grid colors = s.BoardColor, links = s.BoardLinks;
    const QPoint at = CellCentre(*w, 0, 0) - QPoint(4, 4);
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, at);
    QCOMPARE(int(s.Hold.DragState), kJoined);
    // The window made smaller while the cluster is held: the cell under the unmoved pointer
    // is still the first tile's, now at 24 pixels.
    const int frame = Probe(*w).Pict->FrameThickness();
    w->resize(16 * 24 + frame, kBoardTop + 16 * 24 + frame);
    QTRY_COMPARE(int(s.CellSize), 24);
    QTest::mousePress(Probe(*w).Pict, Qt::RightButton, {}, at);
    // The joined pair went back to its own cells, and all four touching tiles are held.
    QCOMPARE(int(s.Hold.DragState), kTouching);
    for (int x = 0; x < 4; ++x) QCOMPARE(int(s.BoardColor[0][x]), 0);
    QTest::mouseRelease(Probe(*w).Pict, Qt::RightButton, {}, at);
    QCOMPARE(int(s.Hold.DragState), 0);
    QVERIFY(s.BoardColor == colors);
    QVERIFY(s.BoardLinks == links);
  }

  void pressesOnTheFrameAreNoPresses_data() {
    QTest::addColumn<QPoint>("at");  // in the surface's widget coordinates
    QTest::addColumn<bool>("lifts");
    const int f = 2;  // the frame's width on each side
    // (0, 0) is no place for QTest: a null point means the widget's centre.
    QTest::newRow("outer edge of the frame") << QPoint(0, 1) << false;
    QTest::newRow("inner corner of the frame") << QPoint(f - 1, f - 1) << false;
    QTest::newRow("left frame beside the tile") << QPoint(f - 1, f + 10) << false;
    QTest::newRow("top frame above the tile") << QPoint(f + 10, 0) << false;
    QTest::newRow("the picture's first pixel") << QPoint(f, f) << true;
  }

  void pressesOnTheFrameAreNoPresses() {
    QFETCH(QPoint, at);
    QFETCH(bool, lifts);
    auto w = Open();
    QVERIFY(w);
    QCOMPARE(Probe(*w).Pict->FrameThickness(), 4);
    GameState& s = Probe(*w).GameData().State;
    LayRow(s);
    QTest::mousePress(Probe(*w).Pict, Qt::RightButton, {}, at);
    QCOMPARE(int(s.Hold.DragState), lifts ? kSingle : 0);
    QCOMPARE(int(s.BoardColor[0][0]), lifts ? 0 : 1);
    QTest::mouseRelease(Probe(*w).Pict, Qt::RightButton, {}, at);
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(int(s.BoardColor[0][0]), 1);
  }

  void aDoubleClickOnTheFrameKeepsTheResult() {
    auto w = Open();
    QVERIFY(w);
    Game& g = Probe(*w).GameData();
    SetResult(g, 2);
    const Grid before = g.State.SolColor;
    QTest::mouseDClick(Probe(*w).Pict, Qt::LeftButton, {}, QPoint(1, 40));
    QCOMPARE(int(g.State.ResultState), 2);
    QVERIFY(g.State.SolColor == before);
  }

  void aReleaseOnTheFrameStillDrops() {
    // Only presses are kept from the game: a held tile let go over the frame lands in the
    // cell nearest to it, column 0.
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    LayRow(s);
    QTest::mousePress(Probe(*w).Pict, Qt::RightButton, {}, CellCentre(*w, 1, 2));
    QCOMPARE(int(s.Hold.DragState), 0);  // a free cell
    QTest::mousePress(Probe(*w).Pict, Qt::RightButton, {}, CellCentre(*w, 2, 0));
    QCOMPARE(int(s.Hold.DragState), kSingle);
    const QPoint over(1, CellCentre(*w, 0, 3).y());
    QTest::mouseMove(Probe(*w).Pict, over);
    QTest::mouseRelease(Probe(*w).Pict, Qt::RightButton, {}, over);
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(int(s.BoardColor[3][0]), 1);
  }

  void sideButtonsAreNotTheGames_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("back") << int(Qt::BackButton);
    QTest::newRow("forward") << int(Qt::ForwardButton);
    QTest::newRow("extra button 5") << int(Qt::ExtraButton3);
  }

  void sideButtonsAreNotTheGames() {
    QFETCH(int, button);
    const auto side = static_cast<Qt::MouseButton>(button);
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    LayRow(s);
    // No lift of its own.
    QTest::mousePress(Probe(*w).Pict, side, {}, CellCentre(*w, 0, 0));
    QCOMPARE(int(s.Hold.DragState), 0);
    QTest::mouseRelease(Probe(*w).Pict, side, {}, CellCentre(*w, 0, 0));
    // Pressed while a cluster is held at the unmoved press point: no "A" lift; released: no
    // drop.
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 0));
    QCOMPARE(int(s.Hold.DragState), kJoined);
    QTest::mousePress(Probe(*w).Pict, side, {}, CellCentre(*w, 0, 0));
    QCOMPARE(int(s.Hold.DragState), kJoined);
    QCOMPARE(int(s.BoardColor[0][3]), 2);
    QTest::mouseRelease(Probe(*w).Pict, side, {}, CellCentre(*w, 0, 0));
    QCOMPARE(int(s.Hold.DragState), kJoined);
    // The hold still follows the pointer and the left button drops it.
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, 0, 2));
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 2));
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(int(s.BoardColor[2][0]), 1);
    QCOMPARE(int(s.BoardColor[2][1]), 1);
    // A double click with it does not start the next puzzle over a result.
    Game& g = Probe(*w).GameData();
    SetResult(g, 1);
    QTest::mouseDClick(Probe(*w).Pict, side, {}, CellCentre(*w, 5, 0));
    QCOMPARE(int(g.State.ResultState), 1);
  }

  void accessKeysReachTheirControls_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");  // the control that gets the focus, if any
    QTest::newRow("Alt+T") << int(Qt::Key_T) << "CmType";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "CmPiece";
    QTest::newRow("Alt+L") << int(Qt::Key_L) << "CmLevel";
  }

  void accessKeysReachTheirControls() {
    QFETCH(int, key);
    QFETCH(QString, focused);
    auto w = Open();
    QVERIFY(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Probe(*w).Pict));
    QTest::keyClick(w.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
    const QWidget* want = focused == "CmType"    ? static_cast<QWidget*>(Probe(*w).CmType)
                          : focused == "CmPiece" ? static_cast<QWidget*>(Probe(*w).CmPiece)
                                                 : static_cast<QWidget*>(Probe(*w).CmLevel);
    QTRY_COMPARE(QApplication::focusWidget(), want);
    QVERIFY(w->isVisible());
  }

  void altSMakesANewPuzzleAndAltEClosesAndSaves() {
    auto w = Open();
    QVERIFY(w);
    const Grid before = Probe(*w).GameData().State.SolColor;
    QTest::keyClick(w.get(), Qt::Key_S, Qt::AltModifier);
    // An access key presses its button visibly, clicking it a moment later.
    QTRY_VERIFY(Probe(*w).GameData().State.SolColor != before);
    QVERIFY(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(int(SplitCrLf(ReadFile(StatePath())).size()), 73);
  }

  void tabWalksTheFocusOrder() {
    auto w = Open();
    QVERIFY(w);
    const std::vector<QWidget*> order = {Probe(*w).Pict,    Probe(*w).CmType,  Probe(*w).CmPiece,
                                         Probe(*w).CmLevel, Probe(*w).CbStart, Probe(*w).CbEnd,
                                         Probe(*w).Pict};
    QCOMPARE(QApplication::focusWidget(), order[0]);
    for (size_t i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    for (size_t i = order.size() - 1; i-- > 0;) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), order[i]);
    }
  }

  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
      const QString k = key == Qt::Key_Return ? " Return" : " keypad Enter";
      QTest::newRow(qPrintable("End" + k)) << "CbEnd" << key << true;
      QTest::newRow(qPrintable("Start" + k)) << "CbStart" << key << false;
      QTest::newRow(qPrintable("board" + k)) << "Pict" << key << false;
      QTest::newRow(qPrintable("level list" + k)) << "CmLevel" << key << false;
    }
  }

  void enterPressesTheFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    auto w = Open();
    QVERIFY(w);
    QWidget* target = focus == "CbEnd"     ? static_cast<QWidget*>(Probe(*w).CbEnd)
                      : focus == "CbStart" ? static_cast<QWidget*>(Probe(*w).CbStart)
                      : focus == "CmLevel" ? static_cast<QWidget*>(Probe(*w).CmLevel)
                                           : static_cast<QWidget*>(Probe(*w).Pict);
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const Grid before = Probe(*w).GameData().State.SolColor;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    if (closes) {
      QTRY_VERIFY(!w->isVisible());
      // Closed as End closes: the puzzle saved as it was.
      QCOMPARE(int(SplitCrLf(ReadFile(StatePath())).size()), 73);
      QVERIFY(Probe(*w).GameData().State.SolColor == before);
    } else {
      QVERIFY(w->isVisible());
      QVERIFY(Probe(*w).GameData().State.SolColor != before);
      QVERIFY(!QFile::exists(StatePath()));
    }
  }

  void aMinimisedWindowKeepsItsCellSize() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    QCOMPARE(int(s.CellSize), 32);
    w->showMinimized();
    QTRY_VERIFY(w->isMinimized());
    w->resize(200, 200);
    Probe(*w).FitCellSize();
    QCOMPARE(int(s.CellSize), 32);
    w->showNormal();
    QTRY_VERIFY(!w->isMinimized());
    QCOMPARE(int(s.CellSize), 32);
  }

  void theWindowCannotGrowBeyondTheLargestBoard() {
    auto w = Open();
    QVERIFY(w);
    const int frame = Probe(*w).Pict->FrameThickness();
    const WindowLayout l = LayoutFor(kMaxCellSize, {frame, frame});
    QCOMPARE(w->maximumSize(), QSize(l.ClientWidth, l.ClientHeight));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  void aCellSizeTooLargeForTheScreenIsLowered() {
    // The offscreen platform's screen: too low for 48-pixel cells.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    int fits = 48;
    while (fits > 16 && kBoardTop + 16 * fits + 4 > avail.height()) fits -= 2;
    QVERIFY2(fits < 48, "the screen fits the largest board; nothing to lower");
    SaveFileWith({{4, " 0 "}, {5, " 0 "}, {6, " 48 "}});
    auto w = Open();
    QVERIFY(w);
    QTRY_COMPARE(int(Probe(*w).GameData().State.CellSize), fits);
    QVERIFY(w->frameGeometry().height() <= avail.height());
    QCOMPARE(Probe(*w).BoardCanvas().Image().Width(), 16 * fits);
  }

  void aCellSizeThatFitsIsKept() {
    SaveFileWith({{4, " 0 "}, {5, " 0 "}, {6, " 20 "}});
    auto w = Open();
    QVERIFY(w);
    QVERIFY(QueuedCallsRan(w.get()));
    QCOMPARE(int(Probe(*w).GameData().State.CellSize), 20);
  }

  void aWindowPartlyOffTheScreenComesWhollyOntoIt_data() {
    QTest::addColumn<int>("left");  // pixels, as the file has them in twips at 15 a pixel
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("moved");
    QTest::newRow("beyond the right edge") << 2000 << 10 << true;
    QTest::newRow("below the bottom") << 10 << 1500 << true;
    QTest::newRow("above and left") << -1000 << -800 << true;
    QTest::newRow("on the screen") << 30 << 20 << false;
    // Any part off the screen could hide a row of the tray: the whole window comes onto it.
    QTest::newRow("partly over the right edge") << 700 << 20 << true;
    QTest::newRow("partly below the bottom") << 30 << 400 << true;
  }

  void aWindowPartlyOffTheScreenComesWhollyOntoIt() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, moved);
    SaveFileWith({{4, " " + std::to_string(left * 15) + " "},
                  {5, " " + std::to_string(top * 15) + " "},
                  {6, " 16 "}});
    auto w = Open();
    QVERIFY(w);
    QVERIFY(QueuedCallsRan(w.get()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (moved) {
      QTRY_VERIFY(screen.contains(w->frameGeometry()));
      QVERIFY2(screen.contains(w->frameGeometry()), "the window is not wholly on the screen");
      // Only as far as it must: against the edge it was beyond.
      const QRect frame = w->frameGeometry();
      if (left + frame.width() > screen.right() + 1) QCOMPARE(frame.right(), screen.right());
      if (top + frame.height() > screen.bottom() + 1) QCOMPARE(frame.bottom(), screen.bottom());
      if (left < 0) QCOMPARE(frame.left(), screen.left());
      if (top < 0) QCOMPARE(frame.top(), screen.top());
      // And along an edge it was within, not at all.
      if (left >= 0 && left + frame.width() <= screen.right() + 1) QCOMPARE(w->pos().x(), left);
      if (top >= 0 && top + frame.height() <= screen.bottom() + 1) QCOMPARE(w->pos().y(), top);
    } else {
      QCOMPARE(w->pos(), QPoint(left, top));
    }
  }
};

QTEST_MAIN(WindowInputTest)
#include "window_input_test.moc"
