// SPDX-License-Identifier: MIT
// Keyboard play and the record of games in the real window, on the offscreen platform.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QtTest/QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/side/statistics_window.h"
#include "app/window/main_window.h"
#include "persist/record/record_file.h"
#include "persist/record/statistics.h"
#include "platform/qt/board_surface.h"
#include "session/statistics_keeper.h"
#include "window_fixture.h"

using namespace tesselka;

using fixtures::Key;
using fixtures::ReadFile;
using fixtures::WalkTo;
using fixtures::WriteFile;

namespace {

// Compares one s by s block of canvas pixels. Canvas coordinates leave out the widget's frame:
// with s = 20, cell (5, 6) is x 100 to 119 and y 120 to 139. Both images must reach (cx + 1) * s
// by (cy + 1) * s.
bool SameCell(const PixelImage& a, const PixelImage& b, int cx, int cy, int s) {
  for (int y = cy * s; y < cy * s + s; ++y)
    for (int x = cx * s; x < cx * s + s; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// Cells whose pixels differ between two pictures of the board.
QList<QPoint> ChangedCells(const PixelImage& a, const PixelImage& b, int s) {
  // Filled row by row, so a list it is compared with must be in the same order. An empty list
  // means that no pixel of the 16 x 16 cells differs.
  QList<QPoint> out;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (!SameCell(a, b, x, y, s)) out << QPoint(x, y);
  return out;
}

}  // namespace

// QtTest runs initTestCase once and init before each test function. The tests share the fixture's
// folder on disk, while each opens a window of its own.
class PlayRecordWidgetTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 public:
  PlayRecordWidgetTest() : WindowFixture({.Seed = 7, .Activate = true, .Settle = true}) {}

 private:
  QString StatisticsPath() const { return Folder().filePath("config/tesselka/statistics"); }
  // The record as a game reads it: the summary with the journal beside it folded in.
  bool ReadTheRecord(Statistics& out) const {
    // Anything but KeptAside counts as read, so true does not prove that a file exists. Use
    // RecordOnDisk for that.
    return ReadRecord(StatisticsPath().toStdString(), out) != StatisticsLoad::KeptAside;
  }
  bool RecordOnDisk() const {
    // Either file alone is a record: a drop may so far be only in the journal.
    return QFileInfo::exists(StatisticsPath()) || QFileInfo::exists(StatisticsPath() + ".journal");
  }

  // Scans row by row for the first tile outside the play area, so the same board gives the same
  // tile. With none it returns (-1, -1), which is no valid index into the grids.
  static std::pair<int, int> SomeTrayTile(const GameState& s) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (s.BoardColor[y][x] > 0 && !InArea(s, x, y)) return {x, y};
    return {-1, -1};
  }

 private slots:
  void initTestCase() {
    QVERIFY(Folder().isValid());
    // The record goes where the user's configuration would, here inside the test's folder.
    qputenv("XDG_CONFIG_HOME", Folder().filePath("config").toUtf8());
    // If the game looked elsewhere, the later tests would delete and read files it does not use. A
    // failure here makes QtTest skip them all.
    QCOMPARE(QString::fromStdString(GameRecording::DefaultStatisticsPath()), StatisticsPath());
  }

  void init() {
    // Without the state and record of the previous test, each window starts at level 5 with pieces
    // 2B and counts its first puzzle as 1 started.
    QFile::remove(StatePath());
    QDir(Folder().filePath("config")).removeRecursively();
  }

  void arrowsShowTheCursorAndAMousePressTakesItAway() {
    auto w = Open();
    QVERIFY(w);
    const int s = Probe(*w).GameData().State.CellSize;
    const PixelImage before = Probe(*w).BoardCanvas().Image();
    Key(*w, Qt::Key_Down);
    // The first arrow only brings up the cursor, on the area's first cell (5, 5), without moving
    // it.
    QCOMPARE(ChangedCells(before, Probe(*w).BoardCanvas().Image(), s), QList<QPoint>{QPoint(5, 5)});
    Key(*w, Qt::Key_Down);
    // Compared with the picture from before any key, so (5, 6) alone also proves that (5, 5) was
    // painted back.
    QCOMPARE(ChangedCells(before, Probe(*w).BoardCanvas().Image(), s), QList<QPoint>{QPoint(5, 6)});
    // A press on a free area cell does nothing but take the cursor away.
    const int f = Probe(*w).Pict->FrameThickness() / 2;
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, QPoint(f + 7 * s + 3, f + 7 * s + 3));
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, QPoint(f + 7 * s + 3, f + 7 * s + 3));
    QApplication::processEvents();
    QVERIFY(Probe(*w).BoardCanvas().Image() == before);
    QVERIFY(!Probe(*w).Keys().Cursor().Shown);
  }

  void spaceLiftsAndDropsAndTheDropIsCounted() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    const auto [tx, ty] = SomeTrayTile(s);
    QVERIFY(tx >= 0);
    // Copied now, because s is a live reference and the tile leaves this cell when it is lifted.
    const int16_t color = s.BoardColor[ty][tx], links = s.BoardLinks[ty][tx];
    Key(*w, Qt::Key_Right);
    WalkTo(*w, tx, ty);
    Key(*w, Qt::Key_Space, Qt::ShiftModifier);  // Shift: the tile alone
    // DragState is -1 while a single tile is in the hand and 0 when the hand is empty.
    QCOMPARE(int(s.Hold.DragState), -1);
    WalkTo(*w, 5, 5);
    Key(*w, Qt::Key_Space);
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(s.BoardColor[5][5], color);
    QCOMPARE(s.BoardLinks[5][5], links);
    // The argument is the clock reading used for the elapsed time; the drop count is all that
    // matters here.
    QCOMPARE(Probe(*w).Recording().Keeper().Current(0)->Drops, 1);
    // Lifted again and put back with Backspace: no drop.
    Key(*w, Qt::Key_Space, Qt::ShiftModifier);
    WalkTo(*w, 12, 5);
    Key(*w, Qt::Key_Backspace);
    // The tile went back to (5, 5), where it was lifted, and not to the cursor's cell (12, 5). The
    // count therefore stays at 1.
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(s.BoardColor[5][5], color);
    QCOMPARE(Probe(*w).Recording().Keeper().Current(0)->Drops, 1);
  }

  void aHeldSpaceActsOnceAndHeldArrowsRepeat() {
    auto w = Open();
    QVERIFY(w);
    const GameState& s = Probe(*w).GameData().State;
    const auto [tx, ty] = SomeTrayTile(s);
    QVERIFY(tx >= 0);
    Key(*w, Qt::Key_Right);
    WalkTo(*w, tx, ty);
    Key(*w, Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(int(s.Hold.DragState), -1);
    // What the toolkit sends while the keys are held down.
    auto repeat = [&](Qt::Key k, const QString& text) {
      // The last argument marks the press as an auto-repeat. The event is built by hand because
      // QTest's key functions send fresh presses.
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text, true);
      QApplication::sendEvent(Probe(*w).Pict, &press);
      QApplication::processEvents();
    };
    const int x = Probe(*w).Keys().Cursor().X;
    repeat(Qt::Key_Space, " ");
    QCOMPARE(int(s.Hold.DragState), -1);  // neither dropped nor dropped and lifted again
    repeat(Qt::Key_Backspace, "");
    QCOMPARE(int(s.Hold.DragState), -1);
    // Heads for the farther side so that two steps fit on the 16 columns: from x = 3 to 5, from x
    // = 12 to 10.
    repeat(x < 8 ? Qt::Key_Right : Qt::Key_Left, "");
    repeat(x < 8 ? Qt::Key_Right : Qt::Key_Left, "");
    QCOMPARE(int(Probe(*w).Keys().Cursor().X), x < 8 ? x + 2 : x - 2);
  }

  void f5StillOpensTheMouseConfigurationFromTheBoard() {
    auto w = Open();
    QVERIFY(w);
    Key(*w, Qt::Key_Down);
    bool asked = false;
    // Set before the key is sent, because the dialog runs and ends inside keyClick, and asked is
    // checked straight after it. The queued call lets the dialog reach its event loop before it is
    // rejected.
    fixtures::OnNextModal([&asked](QWidget* dlg) {
      asked = true;
      QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
    });
    QTest::keyClick(Probe(*w).Pict, Qt::Key_F5);
    QVERIFY(asked);
  }

  void enterAndEscKeepTheirMeaningsWithTheBoardFocused() {
    auto w = Open();
    QVERIFY(w);
    Key(*w, Qt::Key_Up);
    QVERIFY(Probe(*w).Pict->hasFocus());
    const uint64_t before = PuzzleKey(Probe(*w).GameData().State);
    Key(*w, Qt::Key_Return);
    QVERIFY(PuzzleKey(Probe(*w).GameData().State) != before);
    // One puzzle from the opening and one from Enter. The key {5, 11} is level 5 with pieces 2B.
    QTRY_COMPARE(Probe(*w).Recording().Keeper().Record().Settings.at({5, 11}).Started, 2);
    Key(*w, Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
    Statistics saved;
    // Read without waiting for the writer: once Esc has hidden the window, the record must already
    // be complete on disk.
    QVERIFY(ReadTheRecord(saved));
    QCOMPARE(saved.Settings.at({5, 11}).Started, 2);
  }

  void minimisingStopsTheClock() {
    auto w = Open();
    QVERIFY(w);
    int64_t now = 0;
    GameRecording& r = Probe(*w).Recording();
    // Replaces the clock before the new puzzle begins, so that its start and all later readings
    // come from now.
    r.Now = [&now] { return now; };
    QTest::keyClick(w.get(), Qt::Key_Return);  // a puzzle started on this clock
    QApplication::processEvents();
    QTRY_COMPARE(r.Keeper().Current(0)->ElapsedMs, 0);
    now = 2'000;
    w->showMinimized();
    QTRY_VERIFY(w->isMinimized());
    now = 60'000;
    // Minimised at 2'000, so the 58'000 ms up to this reading do not count.
    QCOMPARE(r.Keeper().Current(now)->ElapsedMs, 2'000);
    w->showNormal();
    QTRY_VERIFY(!w->isMinimized());
    now = 61'000;
    // Shown again while the clock stood at 60'000, so only 1'000 ms are added to the earlier
    // 2'000.
    QCOMPARE(r.Keeper().Current(now)->ElapsedMs, 3'000);
  }

  void f3OpensOneWindowThatTicksOnlyWhileShown() {
    auto w = Open();
    QVERIFY(w);
    QTest::keyClick(w.get(), Qt::Key_F3);
    StatisticsWindow* sw = Probe(*w).Recording().Window();
    QVERIFY(sw);
    QTRY_VERIFY(sw->isVisible());
    QVERIFY(!sw->isModal());
    QVERIFY(sw->Tick().isActive());
    // The key can reach the game window because the statistics are not modal. It must bring back
    // the same object, not make a second one.
    QTest::keyClick(w.get(), Qt::Key_F3);
    QCOMPARE(Probe(*w).Recording().Window(), sw);
    QCOMPARE(w->findChildren<StatisticsWindow*>().size(), 1);
    // The current setting, level 5 with pieces 2B, stands out.
    QTableWidget* t = sw->Table();
    const int row = StatisticsWindow::RowOf({5, 11});
    QCOMPARE(t->item(row, 0)->text(), QString("5"));
    QCOMPARE(t->item(row, 1)->text(), QString("2B"));
    QCOMPARE(t->item(row, 2)->text(), QString("1"));
    QVERIFY(t->item(row, 0)->font().bold());
    QVERIFY(!t->item(row + 1, 0)->font().bold());
    QVERIFY(sw->InPlayLabel()->text().contains("level 5, pieces 2B"));
    sw->close();
    QTRY_VERIFY(!sw->isVisible());
    QVERIFY(!sw->Tick().isActive());
  }

  // Everything in place but the area's first cell, whose tile waits at (1, 1).
  static void OneTileFromSolved(GameState& s) {
    // Clearing comes first: it leaves (1, 1), outside the area, empty, so the swap below moves the
    // solution's first tile out and leaves (5, 5) free. Only the grids change; nothing is
    // repainted here.
    for (auto& row : s.BoardColor) row.fill(0);
    for (auto& row : s.BoardLinks) row.fill(0);
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        s.BoardColor[y][x] = s.SolColor[y][x];
        s.BoardLinks[y][x] = s.SolLinks[y][x];
      }
    std::swap(s.BoardColor[1][1], s.BoardColor[5][5]);
    std::swap(s.BoardLinks[1][1], s.BoardLinks[5][5]);
  }

  // Carries the tile at (x, y) alone to the area's first cell with the keys.
  void DropAtFirstCell(Form1& w, int x, int y) {
    // QtTest runs only slots without parameters, so this helper is not taken for a test. The hand
    // must be empty and (5, 5) free, or the last Space would not make the drop.
    Key(w, Qt::Key_Right);
    WalkTo(w, x, y);
    Key(w, Qt::Key_Space, Qt::ShiftModifier);
    WalkTo(w, 5, 5);
    Key(w, Qt::Key_Space);
  }

  void aNewBestIsNewsAtTheNextOpening() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    OneTileFromSolved(s);
    DropAtFirstCell(*w, 1, 1);
    // 2 is the solved result, reached by the drop itself with no further key.
    QCOMPARE(int(s.ResultState), 2);
    QTRY_COMPARE(Probe(*w).Recording().Keeper().Record().Settings.at({5, 11}).Solved, 1);
    QTest::keyClick(w.get(), Qt::Key_F3);
    StatisticsWindow* sw = Probe(*w).Recording().Window();
    QVERIFY(sw);
    // isVisibleTo asks whether the label would show along with its window, so the check need not
    // wait for the window to appear.
    QVERIFY(sw->NewsLabel()->isVisibleTo(sw));
    QVERIFY2(sw->NewsLabel()->text().startsWith("New best for level 5, pieces 2B: time"),
             qPrintable(sw->NewsLabel()->text()));
    QVERIFY(sw->NewsLabel()->text().contains("drops 1 (first solve)"));
    QCOMPARE(sw->Table()->item(StatisticsWindow::RowOf({5, 11}), 6)->text(), QString("1"));
    sw->close();
    QTest::keyClick(w.get(), Qt::Key_F3);
    QVERIFY2(!sw->NewsLabel()->isVisibleTo(sw), "told once");
  }

  void theRecordIsWrittenByPlayNotByTheStart() {
    // What is on the disk once the writer is idle: started and solved for level 5 with pieces
    // 2B and the drops of the puzzle in play; nothing when there is no file.
    struct OnDisk {
      // Started counts puzzles, not writes: Enter and then a drop give {2, 0, 1}, though Enter
      // alone leaves no file. Drops belong to the latest puzzle only.
      int Started, Solved, Drops;
      bool operator==(const OnDisk&) const = default;
    };
    struct Row {
      const char* what;
      std::function<void(PlayRecordWidgetTest&, Form1&)> play;
      std::optional<OnDisk> expected;
    };
    const std::vector<Row> rows = {
        {"the start alone", [](PlayRecordWidgetTest&, Form1&) {}, std::nullopt},
        {"a new puzzle with Enter", [](PlayRecordWidgetTest&, Form1& w) { Key(w, Qt::Key_Return); },
         std::nullopt},
        {"a drop",
         [](PlayRecordWidgetTest& t, Form1& w) {
           const auto [x, y] = SomeTrayTile(Probe(w).GameData().State);
           t.DropAtFirstCell(w, x, y);
         },
         OnDisk{1, 0, 1}},
        {"a new puzzle, then a drop on it",
         [](PlayRecordWidgetTest& t, Form1& w) {
           Key(w, Qt::Key_Return);
           const auto [x, y] = SomeTrayTile(Probe(w).GameData().State);
           t.DropAtFirstCell(w, x, y);
         },
         OnDisk{2, 0, 1}},
        // The solve comes after the drop that made it, and is not left for a later write.
        {"the drop that solves",
         [](PlayRecordWidgetTest& t, Form1& w) {
           OneTileFromSolved(Probe(w).GameData().State);
           t.DropAtFirstCell(w, 1, 1);
         },
         OnDisk{1, 1, 1}},
        {"the close", [](PlayRecordWidgetTest&, Form1& w) { Probe(w).Recording().Close(); },
         OnDisk{1, 0, 0}},
    };
    for (const Row& row : rows) {
      // init runs once for the whole function, so each row has to clear the disk itself before it
      // opens a window.
      QFile::remove(StatePath());
      QDir(Folder().filePath("config")).removeRecursively();
      auto w = Open();
      QVERIFY(w);
      row.play(*this, *w);
      // Without this wait the check could look before the writer thread has finished and see no
      // file or an older record.
      Probe(*w).Recording().WaitForWriter();
      std::optional<OnDisk> seen;
      if (RecordOnDisk()) {
        Statistics now;
        QVERIFY2(ReadTheRecord(now), row.what);
        const SettingRecord& r = now.Settings[{5, 11}];
        // -1 stands for a record with no recent puzzle. No row expects it, so such a record fails
        // the comparison.
        seen = OnDisk{r.Started, r.Solved, now.Recent.empty() ? -1 : now.Recent.back().Drops};
      }
      // Two empty optionals are equal, which is how the rows that expect no file pass.
      QVERIFY2(seen == row.expected, row.what);
    }
  }

  void aDamagedRecordIsKeptAsideAndTheGameStarts() {
    // The first line is a proper header; the damage is the word "one" where a number belongs.
    const std::string damaged = "Tesselka statistics 1\nsetting 5 11 one\n";
    QVERIFY(QDir().mkpath(QFileInfo(StatisticsPath()).path()));
    WriteFile(StatisticsPath(), damaged);
    auto w = Open();
    QVERIFY(w);
    QCOMPARE(Probe(*w).Recording().Loaded(), StatisticsLoad::KeptAside);
    QCOMPARE(ReadFile(StatisticsPath() + ".damaged"), damaged);
    Probe(*w).Recording().WaitForWriter();  // the record is written off the event thread
    Statistics now;
    QVERIFY(ReadTheRecord(now));
    // The fresh record counts this start alone. It is on disk without any play, unlike after an
    // ordinary start, which writes nothing.
    QCOMPARE(now.Settings.at({5, 11}).Started, 1);
    Key(*w, Qt::Key_Right);
    QVERIFY(Probe(*w).Keys().Cursor().Shown);
  }

  void anUnreadableRecordIsKeptAsideAndTheGameStarts() {
    // mkpath makes the last part of the path a folder too, so it cannot be read as a file.
    QVERIFY(QDir().mkpath(StatisticsPath()));  // a folder where the file belongs
    auto w = Open();
    QVERIFY(w);
    QCOMPARE(Probe(*w).Recording().Loaded(), StatisticsLoad::KeptAside);
    Probe(*w).Recording().WaitForWriter();
    QVERIFY(QFileInfo(StatisticsPath() + ".damaged").isDir());
    // The folder was moved away whole, which freed the name for a real summary file; a journal
    // alone would not pass.
    QVERIFY(QFileInfo(StatisticsPath()).isFile());
  }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PlayRecordWidgetTest)
#include "play_record_widget_test.moc"
