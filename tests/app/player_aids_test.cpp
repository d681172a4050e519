// SPDX-License-Identifier: MIT
// The window's aids to the player, driven through the toolkit's own events on the offscreen
// platform: pointer shapes, putting a hold back, open ends, tips and help.
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest/QtTest>
#include <map>
#include <utility>

#include "app/aids/help_window.h"
#include "app/aids/open_ends_overlay.h"
#include "app/aids/player_aids.h"
#include "app/side/game_recording.h"
#include "app/side/statistics_window.h"
#include "app/window/main_window.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "window_fixture.h"

using namespace tesselka;

using fixtures::CellCentre;

namespace {

// The first tile of the tray, row by row, and a tile other than it.
std::pair<QPoint, QPoint> TwoTiles(const GameState& s) {
  std::vector<QPoint> found;
  for (int y = 0; y < 16 && found.size() < 2; ++y)
    for (int x = 0; x < 16 && found.size() < 2; ++x)
      if (s.BoardColor[y][x] > 0) found.emplace_back(x, y);
  return {found.at(0), found.at(1)};
}

// A tray tile moved to the play area's first cell with every pipe open, so that F2 rings it
// alone; the board is painted again. The cell's column and row.
int OpenTileInAreaCorner(Game& g) {
  GameState& s = g.State;
  const auto [tile, other] = TwoTiles(s);
  Q_UNUSED(other);
  const int a = s.AreaFirst;
  s.BoardColor[a][a] = s.BoardColor[tile.y()][tile.x()];
  s.BoardLinks[a][a] = 15;
  s.BoardColor[tile.y()][tile.x()] = 0;
  s.BoardLinks[tile.y()][tile.x()] = 0;
  g.View->PaintBoard();
  return a;
}

// Lifts the tray's first tile alone with a left press, as a player who plays on while some
// other window is open; the hold it leaves (-1 for the one tile).
int LiftFirstTile(Form1& w) {
  GameState& s = Probe(w).GameData().State;
  s.MouseConfig = "S";
  const QPoint tile = TwoTiles(s).first;
  QTest::mousePress(Probe(w).Pict, Qt::LeftButton, {}, CellCentre(w, tile.x(), tile.y()));
  return s.Hold.DragState;
}

using Tiles = std::map<std::pair<int, int>, int>;

// Every tile on the board and in the hand: carrying and putting back must keep them all.
Tiles AllTiles(const GameState& s) {
  Tiles t;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (s.BoardColor[y][x] > 0) ++t[{s.BoardColor[y][x], s.BoardLinks[y][x]}];
  const HoldState& h = s.Hold;
  if (h.DragState == -1) ++t[{h.DragColor, h.DragLinks}];
  for (int i = 0; h.DragState > 0 && i <= h.DragState; ++i)
    ++t[{h.DragGroup[i].Color, h.DragGroup[i].Links}];
  return t;
}

QImage BoardShot(Form1& w) {
  QApplication::processEvents();
  return Probe(w).Pict->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int HelpWindows() {
  int n = 0;
  for (QWidget* t : QApplication::topLevelWidgets()) n += qobject_cast<HelpWindow*>(t) != nullptr;
  return n;
}

QWidget* VisibleTip() {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == QLatin1String("qtooltip_label") && t->isVisible()) return t;
  return nullptr;
}

}  // namespace

class PlayerAidsTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 public:
  PlayerAidsTest() : WindowFixture({.Settle = true}) {}

 private:
  static Qt::CursorShape Shape(Form1& w) { return Probe(w).Pict->cursor().shape(); }

 private slots:
  void init() { QFile::remove(StatePath()); }

  void thePointerShowsWhatAPressOrAReleaseWouldDo() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    s.MouseConfig = "S-SS,SSSS,,SSSS";  // Shift with the left button lifts nothing
    const auto [tile, other] = TwoTiles(s);
    const QPoint free = CellCentre(*w, s.AreaFirst, s.AreaFirst);

    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, tile.x(), tile.y()));
    QCOMPARE(Shape(*w), Qt::OpenHandCursor);
    QTest::mouseMove(Probe(*w).Pict, free);
    QCOMPARE(Shape(*w), Qt::ArrowCursor);
    // Holding Shift over the tile: the left button's Shift letter is '-'.
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, tile.x(), tile.y()));
    QTest::keyPress(Probe(*w).Pict, Qt::Key_Shift);
    QCOMPARE(Shape(*w), Qt::ArrowCursor);
    QTest::keyRelease(Probe(*w).Pict, Qt::Key_Shift);
    QCOMPARE(Shape(*w), Qt::OpenHandCursor);

    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, tile.x(), tile.y()));
    QCOMPARE(int(s.Hold.DragState), -1);
    QCOMPARE(Shape(*w), Qt::ClosedHandCursor);  // its own cell is free again
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, other.x(), other.y()));
    QCOMPARE(Shape(*w), Qt::ForbiddenCursor);
    QTest::mouseMove(Probe(*w).Pict, free);
    QCOMPARE(Shape(*w), Qt::ClosedHandCursor);
    // Off the board: with the button down the board keeps getting the moves.
    QTest::mouseMove(Probe(*w).Pict, QPoint(-40, free.y()));
    QCOMPARE(Shape(*w), Qt::ForbiddenCursor);
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, other.x(), other.y()));
    // The refused release keeps the tile in the hand, and the sign with it.
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, other.x(), other.y()));
    QCOMPARE(int(s.Hold.DragState), -1);
    QCOMPARE(Shape(*w), Qt::ForbiddenCursor);
    QTest::mouseMove(Probe(*w).Pict, free);
    QCOMPARE(Shape(*w), Qt::ClosedHandCursor);
    QTest::mouseClick(Probe(*w).Pict, Qt::LeftButton, {}, free);
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(Shape(*w), Qt::OpenHandCursor);  // the dropped tile is under the pointer
  }

  void aClusterShowsTheSameSigns() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    s.MouseConfig = "AAAA";
    const auto [tile, other] = TwoTiles(s);
    Q_UNUSED(other);
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, tile.x(), tile.y()));
    QVERIFY(s.Hold.DragState > 0);
    QCOMPARE(Shape(*w), Qt::ClosedHandCursor);
    // The tray's first tile lies in its top row: one row up puts some tile off the board.
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, tile.x(), 0) - QPoint(0, 16 * s.CellSize));
    QCOMPARE(Shape(*w), Qt::ForbiddenCursor);
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, tile.x(), tile.y()));
    QCOMPARE(Shape(*w), Qt::ClosedHandCursor);
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, tile.x(), tile.y()));
    QCOMPARE(int(s.Hold.DragState), 0);
  }

  void thePointerLeavesTheBoardsPixelsAlone() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    const auto [tile, other] = TwoTiles(s);
    const QImage before = BoardShot(*w);
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, tile.x(), tile.y()));
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, other.x(), other.y()));
    QCOMPARE(Shape(*w), Qt::OpenHandCursor);
    QCOMPARE(BoardShot(*w), before);
  }

  void backspaceAndDeletePutTheHoldBack_data() {
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("fromList");  // the focus on a tool-bar list, not the board
    QTest::addColumn<bool>("refused");   // a refused release comes first
    QTest::newRow("single, Backspace") << "SSSS" << int(Qt::Key_Backspace) << false << false;
    QTest::newRow("single after a refused drop, Delete")
        << "SSSS" << int(Qt::Key_Delete) << false << true;
    QTest::newRow("cluster, Backspace") << "AAAA" << int(Qt::Key_Backspace) << false << false;
    QTest::newRow("cluster after a refused drop, Backspace, focus on a list")
        << "AAAA" << int(Qt::Key_Backspace) << true << true;
    QTest::newRow("cluster, Delete, focus on a list")
        << "AAAA" << int(Qt::Key_Delete) << true << false;
  }

  void backspaceAndDeletePutTheHoldBack() {
    QFETCH(QString, config);
    QFETCH(int, key);
    QFETCH(bool, fromList);
    QFETCH(bool, refused);
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    s.MouseConfig = config.toStdString();
    const auto [tile, other] = TwoTiles(s);
    const Grid color = s.BoardColor, links = s.BoardLinks;
    const Tiles tiles = AllTiles(s);
    const QImage before = BoardShot(*w);

    const QPoint from = CellCentre(*w, tile.x(), tile.y());
    const QPoint away = refused ? CellCentre(*w, 15, 15) - QPoint(0, 0)
                                : CellCentre(*w, s.AreaFirst + 1, s.AreaFirst + 1);
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, from);
    QVERIFY(s.Hold.DragState != 0);
    QVERIFY(config == "SSSS" ? s.Hold.DragState == -1 : s.Hold.DragState > 0);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(Probe(*w).Pict, from + (away - from) * i / 4);
    if (refused) {
      // A single tile onto another tile; a cluster anchored in the corner hangs off the board.
      const QPoint onto = config == "SSSS" ? CellCentre(*w, other.x(), other.y()) : away;
      QTest::mouseMove(Probe(*w).Pict, onto);
      QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, onto);
      QVERIFY(s.Hold.DragState != 0);
    }
    QCOMPARE(AllTiles(s), tiles);
    if (fromList) Probe(*w).CmPiece->setFocus();
    QWidget* target = fromList ? static_cast<QWidget*>(Probe(*w).CmPiece) : Probe(*w).Pict;
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(int(s.Hold.DragState), 0);
    QVERIFY(s.BoardColor == color);
    QVERIFY(s.BoardLinks == links);
    QCOMPARE(AllTiles(s), tiles);
    QCOMPARE(int(s.ResultState), 0);
    // No carried picture left behind: the board looks as it did before the lift.
    QCOMPARE(BoardShot(*w), before);
    if (fromList)
      QCOMPARE(Probe(*w).CmPiece->currentText(), QString("2B"));  // the list kept its entry
  }

  void f2MarksOpenEndsForAMomentAndTheBoardComesBackExactly() {
    auto w = Open();
    QVERIFY(w);
    Game& g = Probe(*w).GameData();
    GameState& s = g.State;
    // One tray tile with pipes moved into the play area's corner: its pipes meet nothing.
    int tx = -1, ty = -1;
    for (int y = 0; y < 16 && tx < 0; ++y)
      for (int x = 0; x < 16 && tx < 0; ++x)
        if (s.BoardColor[y][x] > 0 && s.BoardLinks[y][x] != 0) tx = x, ty = y;
    QVERIFY(tx >= 0);
    const int a = s.AreaFirst;
    std::swap(s.BoardColor[a][a], s.BoardColor[ty][tx]);
    std::swap(s.BoardLinks[a][a], s.BoardLinks[ty][tx]);
    g.View->PaintBoard();
    const QImage before = BoardShot(*w);
    const PixelImage canvas = Probe(*w).BoardCanvas().Image();

    Probe(*w).CmType->setFocus();  // window-wide: not only from the board
    QTest::keyClick(Probe(*w).CmType, Qt::Key_F2);
    OpenEndsOverlay* overlay = Probe(*w).Aids()->Overlay();
    QVERIFY(overlay->Showing());
    const QImage during = BoardShot(*w);
    // Marked: the one cell in the corner, and nothing outside it.
    const int cs = s.CellSize, f = Probe(*w).Pict->FrameThickness() / 2;
    const QRect cell(f + a * cs, f + a * cs, cs, cs);
    int changed = 0;
    for (int y = 0; y < during.height(); ++y)
      for (int x = 0; x < during.width(); ++x) {
        if (during.pixel(x, y) == before.pixel(x, y)) continue;
        QVERIFY2(cell.contains(x, y), qPrintable(QString("(%1, %2) changed").arg(x).arg(y)));
        ++changed;
      }
    QVERIFY(changed > cs);
    QVERIFY(Probe(*w).BoardCanvas().Image() == canvas);  // drawn over the board, not into it

    QTRY_VERIFY_WITH_TIMEOUT(!overlay->Showing(), 3000);
    QCOMPARE(BoardShot(*w), before);
    QVERIFY(Probe(*w).BoardCanvas().Image() == canvas);
  }

  // At the keyboard cursor's cell the F2 ring must still tell itself apart from the cursor's
  // white outline: it takes the red of its dots.
  void theF2RingLooksUnlikeTheKeyboardCursor() {
    auto w = Open();
    QVERIFY(w);
    Game& g = Probe(*w).GameData();
    GameState& s = g.State;
    const int a = OpenTileInAreaCorner(g);
    const QImage plain = BoardShot(*w);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Right);  // the cursor shows on the area's first cell
    const QImage cursor = BoardShot(*w);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F2);
    QVERIFY(Probe(*w).Aids()->Overlay()->Showing());
    const QImage both = BoardShot(*w);

    const int cs = s.CellSize, f = Probe(*w).Pict->FrameThickness() / 2;
    const int left = f + a * cs, top = f + a * cs;
    const QPoint outline(left, top + cs / 4);   // the cursor's light ring, on the cell's edge
    const QPoint band(left + 2, top + cs / 4);  // the middle of the F2 ring, clear of the dots
    QVERIFY(cursor.pixel(outline) != plain.pixel(outline));
    QCOMPARE(QColor(both.pixel(band)), QColor(255, 32, 32));
    QVERIFY(QColor(both.pixel(band)) != QColor(cursor.pixel(outline)));
    QVERIFY(QColor(both.pixel(band)) != QColor(Qt::white));
  }

  void theMarksGoAtTheNextPressAndAnEmptyAreaShowsNone() {
    auto w = Open();
    QVERIFY(w);
    OpenEndsOverlay* overlay = Probe(*w).Aids()->Overlay();
    // A fresh puzzle: the play area is empty, nothing to mark.
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F2);
    QVERIFY(!overlay->Showing());

    OpenTileInAreaCorner(Probe(*w).GameData());
    const QImage before = BoardShot(*w);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F2);
    QVERIFY(overlay->Showing());
    QTest::mouseClick(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 15));
    QVERIFY(!overlay->Showing());
    QCOMPARE(BoardShot(*w), before);
  }

  void f1OpensOneNonModalHelpWindow() {
    auto w = Open();
    QVERIFY(w);
    QCOMPARE(Probe(*w).Aids()->Help(), static_cast<HelpWindow*>(nullptr));  // not made at start-up
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F1);
    HelpWindow* help = Probe(*w).Aids()->Help();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(nullptr));
    QCOMPARE(HelpWindows(), 1);

    // A second F1, from elsewhere in the window, brings the same window forward.
    Probe(*w).CmLevel->setFocus();
    QTest::keyClick(Probe(*w).CmLevel, Qt::Key_F1);
    QCOMPARE(Probe(*w).Aids()->Help(), help);
    QCOMPARE(HelpWindows(), 1);
    help->close();
    QVERIFY(!help->isVisible());
    QTest::keyClick(w.get(), Qt::Key_F1);
    QCOMPARE(Probe(*w).Aids()->Help(), help);
    QVERIFY(help->isVisible());
    QCOMPARE(HelpWindows(), 1);

    // The board still plays while help is open.
    QCOMPARE(LiftFirstTile(*w), -1);
  }

  // Help and statistics are plain windows of their own: neither a dialog's type nor a
  // transient parent, either of which lets the window manager keep them above the game, where
  // they hide the board. They open beside the game, clear of the board where there is room.
  void helpAndStatisticsAreNeverKeptAboveTheGame() {
    auto w = Open();
    QVERIFY(w);
    const QRect room = w->screen()->availableGeometry();
    w->move(room.topLeft());
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F1);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F3);
    const QWidget* windows[] = {Probe(*w).Aids()->Help(), Probe(*w).Recording().Window()};
    for (const QWidget* side : windows) {
      QVERIFY(side);
      QTRY_VERIFY(side->isVisible());
      QCOMPARE(side->windowType(), Qt::Window);
      QVERIFY(!(side->windowFlags() & Qt::WindowStaysOnTopHint));
      QVERIFY(side->windowHandle());
      QCOMPARE(side->windowHandle()->transientParent(), static_cast<QWindow*>(nullptr));
      const QRect board(Probe(*w).Pict->mapToGlobal(QPoint(0, 0)), Probe(*w).Pict->size());
      if (w->frameGeometry().right() + side->frameGeometry().width() + 8 <= room.right())
        QVERIFY(!side->frameGeometry().intersects(board));
    }
  }

  void theHelpCoversWhatAPlayerNeeds() {
    auto w = Open();
    QVERIFY(w);
    Probe(*w).GameData().State.MouseConfig = "SSSS,JJJJ";
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F1);
    const QString text = Probe(*w).Aids()->Help()->Text()->toPlainText();
    const char* needed[] = {
        // every key, the old ones and the new ones
        "F1", "F2", "F3", "F5", "F6", "Backspace", "Delete", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y",
        "Arrow keys", "Space", "Shift+Space", "Ctrl+Space", "Enter", "Esc", "Alt+T", "Alt+P",
        "Alt+L", "Alt+S", "Alt+E",
        // the mouse letters, the default setting and the player's own
        "JSCA,SSCA,CSCA,CSCA", "SSSS,JJJJ", "left button", "right button", "middle button",
        // the dialog's warning as it stands, the banners, the file
        "設定内容に誤りがあります", "banner", "Double-click", "Tesselka.dat", "--user-data",
        "--folder"};
    for (const char* n : needed) QVERIFY2(text.contains(QString::fromUtf8(n)), n);
    QVERIFY(text.contains(QFileInfo(StatePath()).absoluteFilePath()));
  }

  void aboutShowsTheVersionAndTheLicence() {
    auto w = Open();
    QVERIFY(w);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F1);
    HelpWindow* help = Probe(*w).Aids()->Help();
    help->AboutButton()->click();
    QMessageBox* box = help->About();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral(TESSELKA_VERSION)));
    QVERIFY(box->text().contains("MIT"));
    // The game plays on while the box is open, and a second click shows the same box.
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(nullptr));
    QCOMPARE(LiftFirstTile(*w), -1);
    QTest::keyClick(w.get(), Qt::Key_Backspace);
    QCOMPARE(int(Probe(*w).GameData().State.Hold.DragState), 0);
    help->AboutButton()->click();
    QCOMPARE(help->About(), box);
    box->accept();
  }

  void everyToolBarControlHasATip() {
    auto w = Open();
    QVERIFY(w);
    const QWidget* controls[] = {Probe(*w).LbType,  Probe(*w).CmType,  Probe(*w).LbPiece,
                                 Probe(*w).CmPiece, Probe(*w).LbLevel, Probe(*w).CmLevel,
                                 Probe(*w).CbStart, Probe(*w).CbEnd};
    for (const QWidget* c : controls) QVERIFY(!c->toolTip().isEmpty());
    const QString piece = Probe(*w).CmPiece->toolTip();
    // 1B on 4 x 4 draws 2 or 3 tiles a group; 5B on 10 x 10 from 7 to 34; 3A on 10 x 10 13.
    QVERIFY(piece.contains(QString::fromUtf8("2–3")));
    QVERIFY(piece.contains(QString::fromUtf8("7–34")));
    QVERIFY(piece.contains(">13<"));
    QVERIFY(Probe(*w).CbStart->toolTip().contains("Enter"));
    QVERIFY(Probe(*w).CbEnd->toolTip().contains("Esc"));
  }

  void tipsKeepOffTheBoard() {
    auto w = Open();
    QVERIFY(w);
    w->move(60, 300);  // room above the window for a short tip
    QApplication::processEvents();
    const QRect board(Probe(*w).Pict->mapToGlobal(QPoint(0, 0)), Probe(*w).Pict->size());
    const QPoint at = Probe(*w).CmType->mapToGlobal(QPoint(10, 10));
    QHelpEvent e(QEvent::ToolTip, QPoint(10, 10), at);
    QApplication::sendEvent(Probe(*w).CmType, &e);
    QWidget* tip = VisibleTip();
    QVERIFY(tip);
    QVERIFY2(!tip->geometry().intersects(board),
             qPrintable(QString("tip at %1,%2").arg(tip->x()).arg(tip->y())));
  }
};

QTEST_MAIN(PlayerAidsTest)
#include "player_aids_test.moc"
