// SPDX-License-Identifier: MIT
// The real window, driven through the toolkit's own events on the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

#include "app/window/main_window.h"
#include "geometry/window_fit.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "window_fixture.h"

using namespace tesselka;

using fixtures::CellCentre;
using fixtures::OnNextModal;
using fixtures::PaintLog;

// Drives the main window as a player would: each test opens one through the fixture, sends it
// mouse, key and resize events, and then compares the game state, the widget geometry or the
// pixels. Probe reaches the window's inner widgets and the live GameState, so a reference taken
// once shows what later events did, while a value needed for comparison is copied first. Slots
// ending in _data supply rows to the test of the same name. Tests that need a solved board or a
// result write it straight into the state instead of playing for it.
class WidgetTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test and each data row, so a board saved by one window cannot
  // turn up in the next test's first window.
  void init() { QFile::remove(StatePath()); }

  void firstStartHasTheDefaultChoices() {
    auto w = Open();
    QVERIFY(w);
    QCOMPARE(Probe(*w).CmType->currentText(), QString("A"));
    QCOMPARE(Probe(*w).CmPiece->currentText(), QString("2B"));
    QCOMPARE(Probe(*w).CmLevel->currentText(), QString("5"));
    const GameState& s = Probe(*w).GameData().State;
    QCOMPARE(int(s.CellSize), 32);
    QCOMPARE(int(s.Level), 5);
    // 16 cells of 32 pixels make 512. The widget is larger by the frame, whose thickness counts
    // both sides together, which is why other tests halve it to find the board's left and top
    // edge.
    QCOMPARE(Probe(*w).BoardCanvas().Image().Width(), 512);
    QCOMPARE(Probe(*w).Pict->width(), 512 + Probe(*w).Pict->FrameThickness());
    QCOMPARE(w->windowTitle(), QString("Tesselka"));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Probe(*w).Pict->hasFocus());
  }

  void captionsUseAJapaneseGothicFace() {
    auto w = Open();
    QVERIFY(w);
    // QFontInfo tells which face was really found, where the font itself would only repeat the
    // family asked for.
    const QString family = QFontInfo(Probe(*w).LbType->font()).family();
    QVERIFY2(family.contains("Gothic", Qt::CaseInsensitive) || family.contains("CJK"),
             qPrintable(family));
    QVERIFY(Probe(*w).CbStart->font().bold());
  }

  void resizingSnapsTheBoardToAnEvenCellSize_data() {
    QTest::addColumn<int>("cells");  // client area fitting cells of this many pixels
    QTest::addColumn<int>("expect");
    QTest::newRow("31 becomes 32") << 31 << 32;
    QTest::newRow("below 16 snaps back to 16") << 5 << 16;
    QTest::newRow("beyond 48 snaps back to 48") << 70 << 48;
    QTest::newRow("24 stays") << 24 << 24;
  }

  void resizingSnapsTheBoardToAnEvenCellSize() {
    QFETCH(int, cells);
    QFETCH(int, expect);
    auto w = Open();
    QVERIFY(w);
    const int frame = Probe(*w).Pict->FrameThickness();
    // Works back from a cell size to a client area: the 31 row asks for 496 pixels plus the frame
    // across, and kBoardTop more than that down.
    w->resize(16 * cells + frame, kBoardTop + 16 * cells + frame);
    // Polled, because the window may correct its own size in events that come after the resize.
    QTRY_COMPARE(int(Probe(*w).GameData().State.CellSize), expect);
    const WindowLayout l = LayoutFor(expect, {frame, frame});
    QTRY_COMPARE(w->width(), l.ClientWidth);
    QTRY_COMPARE(w->height(), l.ClientHeight);
    QCOMPARE(Probe(*w).Pict->x(), l.BoardLeft);
    QCOMPARE(Probe(*w).FrmMain->x(), l.ToolBarLeft);
    QCOMPARE(Probe(*w).BoardCanvas().Image().Width(), 16 * expect);
  }

  void theBoardIsCentredUnderTheToolBarAtSixteen() {
    auto w = Open();
    QVERIFY(w);
    w->resize(10, 10);
    QTRY_COMPARE(int(Probe(*w).GameData().State.CellSize), 16);
    // At 16 the board is 256 pixels plus its frame, narrower than the tool bar, so the tool bar
    // sets the width and the board gets half of what is left on each side.
    QCOMPARE(w->width(), kToolBarWidth);
    QCOMPARE(Probe(*w).Pict->x(), (kToolBarWidth - Probe(*w).Pict->width()) / 2);
    QCOMPARE(Probe(*w).FrmMain->x(), 0);
  }

  void choosingALevelMakesANewPuzzle() {
    auto w = Open();
    QVERIFY(w);
    QVERIFY(Probe(*w).CmLevel->Select(6));
    const GameState& s = Probe(*w).GameData().State;
    QCOMPARE(int(s.Level), 10);
    // A level 10 area is ten cells wide, which leaves 6 of the 16 free, 3 on each side. Its 10 x
    // 10 cells need the 100 tiles counted below.
    QCOMPARE(int(s.AreaFirst), 3);
    int tiles = 0;
    for (const auto& row : s.BoardColor)
      for (int16_t c : row) tiles += c > 0;
    QCOMPARE(tiles, 100);
    QVERIFY(!Probe(*w).CmLevel->Select(7));  // no eighth entry
  }

  void theBoardOnScreenIsTheCanvas() {
    auto w = Open();
    QVERIFY(w);
    QApplication::processEvents();
    const QImage shot = Probe(*w).Pict->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const PixelImage& img = Probe(*w).BoardCanvas().Image();
    const int f = Probe(*w).Pict->FrameThickness() / 2;
    // Steps of 7 and 5 share no factor with the cell size of 32, so the samples fall at different
    // places within the cells instead of repeating one spot.
    for (int y = 0; y < img.Height(); y += 7)
      for (int x = 0; x < img.Width(); x += 5) QCOMPARE(shot.pixel(x + f, y + f), img.At(x, y));
  }

  void aRealDragCarriesATileIntoThePlayArea() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    // With this setting a press lifts the one tile under it, so the test has a single cell to
    // follow at each end.
    s.MouseConfig = "SSSS,SSSS,SSSS,SSSS";
    // Any tile of the tray, and the area's top-left cell, which starts free.
    int tx = -1, ty = -1;
    for (int y = 0; y < 16 && tx < 0; ++y)
      for (int x = 0; x < 16 && tx < 0; ++x)
        if (s.BoardColor[y][x] > 0) tx = x, ty = y;
    QVERIFY(tx >= 0);
    // Taken before the press, which empties the cell.
    const int16_t color = s.BoardColor[ty][tx], links = s.BoardLinks[ty][tx];
    const int ax = s.AreaFirst, ay = s.AreaFirst;

    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, tx, ty));
    // -1 stands for a single tile in the hand; a cluster gives a value above 0. The tile has left
    // the board's grid while it is carried.
    QCOMPARE(int(s.Hold.DragState), -1);
    QCOMPARE(int(s.BoardColor[ty][tx]), 0);
    // The drop is 5 pixels right of and 6 above the cell's centre, less than half a cell of 32, so
    // the tile has to snap into place.
    const QPoint from = CellCentre(*w, tx, ty), to = CellCentre(*w, ax, ay) + QPoint(5, -6);
    // The eighth step is exactly `to`, so the release comes where the last move ended.
    for (int i = 1; i <= 8; ++i) QTest::mouseMove(Probe(*w).Pict, from + (to - from) * i / 8);
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, to);
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(s.BoardColor[ay][ax], color);
    QCOMPARE(s.BoardLinks[ay][ax], links);
  }

  void aCarriedClusterRepaintsOnlyWhatChangesOnScreen() {
    auto w = Open();
    QVERIFY(w);
    Game& g = Probe(*w).GameData();
    GameState& s = g.State;
    s.BoardColor = s.SolColor;
    s.BoardLinks = s.SolLinks;
    s.MouseConfig = "AAAA,AAAA,AAAA,AAAA";
    // The grids were assigned directly, so the canvas must be redrawn before the drag starts from
    // it.
    g.View->PaintBoard();
    QApplication::processEvents();
    const QPoint at = CellCentre(*w, s.AreaFirst, s.AreaFirst);
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, at);
    QVERIFY(s.Hold.DragState > 0);
    QTest::mouseMove(Probe(*w).Pict, at + QPoint(1, 0));  // shown where it was lifted
    QApplication::processEvents();

    PaintLog log;
    // Installed only after the first move has been painted, so that paint is not counted.
    Probe(*w).Pict->installEventFilter(&log);
    // Moves within the snapped cell change nothing on screen.
    for (const QPoint step : {QPoint(3, 2), QPoint(-5, 4), QPoint(0, -7)}) {
      // Each offset is from `at`, not from the last position, and stays under half a cell. Running
      // the events delivers any waiting paint, without which a count of 0 would prove nothing.
      QTest::mouseMove(Probe(*w).Pict, at + step);
      QApplication::processEvents();
    }
    QCOMPARE(log.Paints, 0);
    // One cell right: the area's columns and the one after it, the area's rows.
    const int S = s.CellSize, f = Probe(*w).Pict->FrameThickness() / 2;
    QTest::mouseMove(Probe(*w).Pict, at + QPoint(S, 0));
    QTRY_VERIFY(log.Paints > 0);
    const int cells = s.AreaLast - s.AreaFirst + 1;
    // The old and new places overlap, so together they are one column wider than the area: 5 cells
    // of 32 pixels would give 192 by 160.
    QCOMPARE(log.Painted.boundingRect(),
             QRect(f + s.AreaFirst * S, f + s.AreaFirst * S, (cells + 1) * S, cells * S));
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, at);
  }

  void enterMakesANewPuzzleAndEscClosesAndSaves() {
    auto w = Open();
    QVERIFY(w);
    const Grid before = Probe(*w).GameData().State.SolColor;
    QTest::keyClick(w.get(), Qt::Key_Return);
    QVERIFY(Probe(*w).GameData().State.SolColor != before);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
    const std::string text = fixtures::ReadFile(StatePath());
    // std::count returns a long here, and QCOMPARE wants both sides of one type, hence 73L.
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 73L);
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // these three lines.
    QVERIFY(text.rfind(" 0 \r\n 3 \r\n 1 \r\n", 0) == 0);
  }

  void f5EditsTheMouseConfigurationThroughTheRealDialog() {
    // Set in the innermost path, since the checks inside a handler would pass unnoticed if its
    // dialog never came.
    auto w = Open();
    QVERIFY(w);
    QApplication::processEvents();
    const PixelImage board = Probe(*w).BoardCanvas().Image();
    bool warned = false;
    // First answer is refused with the warning, the second accepted.
    OnNextModal([&](QWidget* dlg) {
      auto* input = qobject_cast<QInputDialog*>(dlg);
      QVERIFY(input);
      QCOMPARE(input->windowTitle(), QString::fromUtf8("マウスコンフィグ"));
      QCOMPARE(input->textValue(), QString("JSCA,SSCA,CSCA,CSCA"));
      input->setTextValue("JSCAS");
      // The next handler is registered before the present dialog is accepted, because the
      // following dialog opens as soon as this one is done.
      OnNextModal([&](QWidget* box) {
        auto* msg = qobject_cast<QMessageBox*>(box);
        QVERIFY(msg);
        QCOMPARE(msg->text(), QString::fromUtf8("設定内容に誤りがあります"));
        QCOMPARE(msg->icon(), QMessageBox::Warning);
        warned = true;
        OnNextModal([&](QWidget* again) {
          auto* input2 = qobject_cast<QInputDialog*>(again);
          QVERIFY(input2);
          // The refused text is offered again for correction. The new answer is then trimmed and
          // put in capitals: "  s  " is stored as "S".
          QCOMPARE(input2->textValue(), QString("JSCAS"));
          input2->setTextValue("  s  ");
          input2->accept();
        });
        msg->accept();
      });
      input->accept();
    });
    // Returns only when the whole chain of dialogs has closed, so the result can be checked right
    // after it.
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F5);
    QVERIFY(warned);
    QCOMPARE(QString::fromStdString(Probe(*w).GameData().State.MouseConfig), QString("S"));
    // The dialogs covered the board; it is back on screen as it was, with no paint by the game.
    QApplication::processEvents();
    const QImage shot = Probe(*w).Pict->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int f = Probe(*w).Pict->FrameThickness() / 2;
    for (int y = 0; y < board.Height(); y += 3)
      for (int x = 0; x < board.Width(); x += 3) QCOMPARE(shot.pixel(x + f, y + f), board.At(x, y));
  }

  void aResultStartsTheBannerTimerAndADoubleClickStartsTheNextPuzzle() {
    auto w = Open();
    QVERIFY(w);
    Game& g = Probe(*w).GameData();
    SetResult(g, 2);
    QVERIFY(Probe(*w).Timer1.isActive());
    QCOMPARE(Probe(*w).Timer1.interval(), 200);
    const Grid before = g.State.SolColor;
    // The banner lies over free margin cells: double-click one of them.
    QTest::mouseDClick(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 0));
    QCOMPARE(int(g.State.ResultState), 0);
    QVERIFY(!Probe(*w).Timer1.isActive());
    QVERIFY(g.State.SolColor != before);
  }

  // A double click begun with the banner shown makes the next puzzle wherever it lands and
  // whichever button makes it. On a tile its first click lifts the tile, which takes the
  // banner away, and lays it back, which shows it again: that first click did not show the
  // result, the board already was solved.
  void aDoubleClickOnASolvedBoardStartsTheNextPuzzle_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onTile");
    QTest::addColumn<bool>("fromFile");  // the result read from the state file at start
    const std::pair<const char*, int> buttons[] = {
        {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
    // 3 buttons, 2 places and 2 sources of the result make 12 rows, named like "left on a tile,
    // result from the file".
    for (const auto& [name, button] : buttons)
      for (const bool onTile : {true, false})
        for (const bool fromFile : {false, true})
          QTest::addRow("%s on a %s, result %s", name, onTile ? "tile" : "free cell",
                        fromFile ? "from the file" : "shown in play")
              << button << onTile << fromFile;
  }

  void aDoubleClickOnASolvedBoardStartsTheNextPuzzle() {
    QFETCH(int, button);
    QFETCH(bool, onTile);
    QFETCH(bool, fromFile);
    const auto b = static_cast<Qt::MouseButton>(button);
    auto solve = [](Form1& w) {
      GameState& s = Probe(w).GameData().State;
      s.BoardColor = s.SolColor;
      s.BoardLinks = s.SolLinks;
      SetResult(Probe(w).GameData(), 2);
    };
    // Closing the first window saves the solved board, and the block destroys that window before
    // the second one opens and reads the file.
    if (fromFile) {
      auto first = Open();
      QVERIFY(first);
      solve(*first);
      first->close();
    }
    auto w = Open();
    QVERIFY(w);
    Game& g = Probe(*w).GameData();
    if (!fromFile) solve(*w);
    QCOMPARE(int(g.State.ResultState), 2);
    const Grid puzzle = g.State.SolColor;
    const int first = g.State.AreaFirst;
    // On a solved board the area's first cell holds a tile, while the corner cell lies in the free
    // margin.
    const QPoint at = onTile ? CellCentre(*w, first, first) : CellCentre(*w, 0, 0);
    // The first click is sent by itself so that the result can be checked between the two clicks.
    QTest::mousePress(Probe(*w).Pict, b, {}, at);
    QTest::mouseRelease(Probe(*w).Pict, b, {}, at);
    QCOMPARE(int(g.State.ResultState), 2);  // laid back where it was: still solved
    QTest::mouseDClick(Probe(*w).Pict, b, {}, at);
    QTest::mouseRelease(Probe(*w).Pict, b, {}, at);
    QCOMPARE(int(g.State.ResultState), 0);
    QVERIFY(!Probe(*w).Timer1.isActive());
    // The double click must not leave a tile of the old puzzle in the hand.
    QVERIFY(!g.State.Hold.Holding());
    // A new puzzle's play area is empty. (The same seed in both windows can make the same
    // solution again, so the solution is no sign.)
    for (int y = g.State.AreaFirst; y <= g.State.AreaLast; ++y)
      for (int x = g.State.AreaFirst; x <= g.State.AreaLast; ++x)
        QCOMPARE(int(g.State.BoardColor[y][x]), 0);
    // The solutions are compared only when one window made both puzzles.
    QVERIFY(fromFile || g.State.SolColor != puzzle);
  }
};

// Supplies main with a QApplication. The moc include after it is needed because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_MAIN(WidgetTest)
#include "widget_test.moc"
