// SPDX-License-Identifier: MIT
// Ctrl+R, Ctrl+C, Ctrl+V and F4 in the real window on the offscreen platform: what each does
// to the board, the lists, the clipboard and the record, and that F4's marks leave the board's
// pixels as they were.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

#include "app/aids/hint_overlay.h"
#include "app/aids/player_aids.h"
#include "app/aids/puzzle_codes.h"
#include "app/side/game_recording.h"
#include "app/side/statistics_window.h"
#include "app/window/main_window.h"
#include "generator/new_puzzle.h"
#include "generator/puzzle_code.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "play/hint.h"
#include "played_board.h"
#include "state/choices.h"
#include "window_fixture.h"

using namespace tesselka;

using fixtures::CellCentre;

namespace {

QImage BoardShot(Form1& w) {
  QApplication::processEvents();
  return Probe(w).Pict->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

using fixtures::PlayedBoard;
using fixtures::PlayedBoardOf;

// Carries the hinted tile to its cell with the mouse, as the player would after F4.
void FollowHint(Form1& w) {
  GameState& s = Probe(w).GameData().State;
  s.MouseConfig = "SSSS,SSSS,SSSS,SSSS";  // the tile alone, whatever the button
  const std::optional<HintMark> h = FindHint(s);
  QVERIFY(h && !h->Held);
  QTest::mousePress(Probe(w).Pict, Qt::LeftButton, {}, CellCentre(w, h->FromX, h->FromY));
  QTest::mouseMove(Probe(w).Pict, CellCentre(w, h->ToX, h->ToY));
  QTest::mouseRelease(Probe(w).Pict, Qt::LeftButton, {}, CellCentre(w, h->ToX, h->ToY));
  QCOMPARE(s.BoardColor[h->ToY][h->ToX], s.SolColor[h->ToY][h->ToX]);
}

void Key(Form1& w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  QTest::keyClick(Probe(w).Pict, key, mods);
}

// A window titled as the game's own, other than the game: tests find the game by its title.
int WindowsTitledTesselka() {
  int n = 0;
  for (QWidget* t : QApplication::topLevelWidgets())
    n += t->isVisible() && t->windowTitle() == QLatin1String("Tesselka");
  return n;
}

CodedPuzzle OtherPuzzle() {
  GameState made;
  made.Level = 8;
  made.PieceCode = 30;
  SetArea(made);
  MakePuzzleFromSeed(made, 987654321);
  return *PuzzleOf(made);
}

}  // namespace

class RestartCodeWidgetTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 public:
  RestartCodeWidgetTest() : WindowFixture({.Settle = true}) {}

 private slots:
  // Each test begins with no saved game and an empty record.
  void init() {
    QFile::remove(StatePath());
    QFile::remove(QString::fromStdString(GameRecording::DefaultStatisticsPath()));
    QFile::remove(QString::fromStdString(GameRecording::DefaultStatisticsPath() + ".journal"));
  }

  void ctrlRLaysTheStartOutAgainAndCtrlZTakesItBack() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    const PlayedBoard start = PlayedBoardOf(s);
    FollowHint(*w);
    FollowHint(*w);
    const PlayedBoard played = PlayedBoardOf(s);
    const size_t steps = Probe(*w).History().UndoSteps();

    Key(*w, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(PlayedBoardOf(s) == start, true);
    QCOMPARE(Probe(*w).History().UndoSteps(), steps + 1);
    Key(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(PlayedBoardOf(s) == played, true);
    // The record sees one puzzle throughout.
    QCOMPARE(int(Probe(*w).Recording().Keeper().Record().Recent.size()), 1);
    QCOMPARE(Probe(*w).Recording().Keeper().Current(0)->Drops, 2);
  }

  void ctrlCCopiesTheCodeAndCtrlVPlaysACodeAsANewPuzzle() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    Key(*w, Qt::Key_C, Qt::ControlModifier);
    const std::optional<std::string> code = PuzzleCode(s);
    QVERIFY(code);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(*code));
    QCOMPARE(int(code->size()), kShortCodeLength);

    FollowHint(*w);
    const PlayedBoard before = PlayedBoardOf(s);
    const CodedPuzzle other = OtherPuzzle();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("  %1\n").arg(QString::fromStdString(EncodePuzzleCode(other))));
    Key(*w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(int(s.Level), 8);
    QCOMPARE(int(s.PieceCode), 30);
    GameState expected = s;
    MakeCodedPuzzle(expected, other);
    QCOMPARE(PlayedBoardOf(s) == PlayedBoardOf(expected), true);
    // The lists show the code's choices, and no other puzzle was made for them.
    QCOMPARE(Probe(*w).CmLevel->currentIndex(), EntryOf(kLevels, int16_t(8)));
    QCOMPARE(Probe(*w).CmPiece->currentIndex(), EntryOf(kPieceCodes, int16_t(30)));
    QCOMPARE(PlayedBoardOf(s) == PlayedBoardOf(expected), true);

    Key(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(PlayedBoardOf(s) == before, true);
    QCOMPARE(Probe(*w).CmLevel->currentIndex(), EntryOf(kLevels, s.Level));
    // And the first puzzle's code makes it again.
    QGuiApplication::clipboard()->setText(QString::fromStdString(*code));
    Key(*w, Qt::Key_V, Qt::ControlModifier);
    Key(*w, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(*code));
  }

  void textThatIsNoCodeChangesNothingAndSaysSoWithoutStoppingPlay() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    for (const QString& text :
         {QStringLiteral("hello"), QStringLiteral(""), QStringLiteral("23456789ABCDEFGH")}) {
      if (QLabel* old = VisibleNote(*w)) old->hide();
      QGuiApplication::clipboard()->setText(text);
      const GameState before = s;
      const size_t steps = Probe(*w).History().UndoSteps();
      Key(*w, Qt::Key_V, Qt::ControlModifier);
      QVERIFY(s == before);
      QCOMPARE(Probe(*w).History().UndoSteps(), steps);
      QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(nullptr));
      QLabel* note = VisibleNote(*w);
      QVERIFY(note);
      QVERIFY(!note->text().isEmpty());
      // Beside the game, not over its board.
      QVERIFY(!note->frameGeometry().intersects(
          QRect(Probe(*w).Pict->mapToGlobal(QPoint(0, 0)), Probe(*w).Pict->size())));
      QCOMPARE(WindowsTitledTesselka(), 1);
    }
  }

  void f4MarksOneTileAndItsCellForAMomentOverTheBoard() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    const QImage before = BoardShot(*w);
    const PixelImage canvas = Probe(*w).BoardCanvas().Image();
    const std::optional<HintMark> h = FindHint(s);
    QVERIFY(h);

    Key(*w, Qt::Key_F4);
    HintOverlay* marks = Probe(*w).Aids()->HintMarks();
    QVERIFY(marks->Showing());
    QVERIFY(marks->Shown() == *h);
    const QImage during = BoardShot(*w);
    const int cs = s.CellSize, f = Probe(*w).Pict->FrameThickness() / 2;
    for (const QPoint cell : {QPoint(h->FromX, h->FromY), QPoint(h->ToX, h->ToY)}) {
      int changed = 0;
      for (int y = 0; y < cs; ++y)
        for (int x = 0; x < cs; ++x) {
          const QPoint at(f + cell.x() * cs + x, f + cell.y() * cs + y);
          changed += during.pixel(at) != before.pixel(at);
        }
      QVERIFY2(changed > cs, qPrintable(QString("cell (%1, %2)").arg(cell.x()).arg(cell.y())));
    }
    QVERIFY(Probe(*w).BoardCanvas().Image() == canvas);  // drawn over the board, not into it
    QVERIFY(Probe(*w).Recording().Keeper().Current(0)->Hinted);

    QTRY_VERIFY_WITH_TIMEOUT(!marks->Showing(), 3000);
    QCOMPARE(BoardShot(*w), before);
    QVERIFY(Probe(*w).BoardCanvas().Image() == canvas);

    // A press takes the marks away at once; a solved board has nothing to mark.
    Key(*w, Qt::Key_F4);
    QVERIFY(marks->Showing());
    QTest::mouseClick(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 15));
    QVERIFY(!marks->Showing());
    QCOMPARE(BoardShot(*w), before);
    // So does a key bound to a shortcut, which the board never sees pressed.
    Key(*w, Qt::Key_F4);
    QVERIFY(marks->Showing());
    Key(*w, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!marks->Showing());
  }

  void aSolveAfterAHintShowsInTheStatisticsWindowWithTheCode() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    Key(*w, Qt::Key_F4);
    while (s.ResultState == kNoResult) {
      FollowHint(*w);
      if (QTest::currentTestFailed()) return;
    }
    Key(*w, Qt::Key_F4);
    QVERIFY(!Probe(*w).Aids()->HintMarks()->Showing());  // solved: nothing to hint
    Key(*w, Qt::Key_F3);
    StatisticsWindow* sw = Probe(*w).Recording().Window();
    QVERIFY(sw && sw->isVisible());
    const int row = StatisticsWindow::RowOf({s.Level, s.PieceCode});
    QTableWidget* t = sw->Table();
    QCOMPARE(t->item(row, 3)->text(), QString("1"));                 // solved
    QCOMPARE(t->item(row, 5)->text(), QString::fromUtf8("\u2013"));  // no best time
    QCOMPARE(t->item(row, 6)->text(), QString::fromUtf8("\u2013"));  // no fewest drops
    QCOMPARE(t->item(row, 7)->text(), QString("1"));                 // with hints
    QCOMPARE(sw->CodeLabel()->text(), QString::fromStdString(*PuzzleCode(s)));
    QVERIFY(sw->CodeLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);

    // Another puzzle: another code, and no hint on it.
    Probe(*w).CbStart->click();
    QCOMPARE(sw->CodeLabel()->text(), QString::fromStdString(*PuzzleCode(s)));
    QVERIFY(!Probe(*w).Recording().Keeper().Current(0)->Hinted);
    sw->close();
  }
};

QTEST_MAIN(RestartCodeWidgetTest)
#include "restart_code_widget_test.moc"
