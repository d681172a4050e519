// SPDX-License-Identifier: MIT
// What a new player meets in the real window: the first start's note and the board's tip
// naming the first keys, and the note a solve leaves beside the game. Each test has a
// configuration folder of its own inside the test's folder.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QSettings>
#include <QToolTip>
#include <QtTest/QtTest>

#include "app/aids/first_steps.h"
#include "app/aids/puzzle_codes.h"
#include "app/window/main_window.h"
#include "form1_probe.h"
#include "platform/qt/board_surface.h"
#include "window_fixture.h"

using namespace tesselka;
using fixtures::Key;
using fixtures::WalkTo;

class FirstTenMinutesWidgetTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 public:
  FirstTenMinutesWidgetTest() : WindowFixture({.Seed = 7, .Activate = true, .Settle = true}) {}

 private:
  QString ConfigFolder() const { return Folder().filePath("config"); }
  QString SettingsPath() const { return ConfigFolder() + "/tesselka/tesselka.ini"; }
  QString StatisticsPath() const { return ConfigFolder() + "/tesselka/statistics"; }

  static QString NoteText(const Form1& w) {
    const QLabel* note = VisibleNote(w);
    return note ? note->text() : QString();
  }

  // Everything in place but the area's first cell, whose tile waits at (1, 1).
  static void OneTileFromSolved(GameState& s) {
    for (auto& row : s.BoardColor) row.fill(0);
    for (auto& row : s.BoardLinks) row.fill(0);
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        s.BoardColor[y][x] = s.SolColor[y][x];
        s.BoardLinks[y][x] = s.SolLinks[y][x];
      }
    std::swap(s.BoardColor[1][1], s.BoardColor[s.AreaFirst][s.AreaFirst]);
    std::swap(s.BoardLinks[1][1], s.BoardLinks[s.AreaFirst][s.AreaFirst]);
  }

  // Carries the tile at (1, 1) alone to the area's first cell with the keys: one drop.
  void SolveWithOneDrop(Form1& w) {
    OneTileFromSolved(Probe(w).GameData().State);
    Key(w, Qt::Key_Right);
    WalkTo(w, 1, 1);
    Key(w, Qt::Key_Space, Qt::ShiftModifier);
    const int16_t first = Probe(w).GameData().State.AreaFirst;
    WalkTo(w, first, first);
    Key(w, Qt::Key_Space);
  }

 private slots:
  void initTestCase() {
    QVERIFY(Folder().isValid());
    qputenv("XDG_CONFIG_HOME", ConfigFolder().toUtf8());
  }

  void init() {
    QFile::remove(StatePath());
    QDir(ConfigFolder()).removeRecursively();
  }

  void theFirstStartNamesTheFirstKeysUntilTheFirstPressAndNeverAgain() {
    {
      auto w = Open();
      QVERIFY(w);
      QTRY_COMPARE(NoteText(*w), FirstStepsText());
      QCOMPARE(FirstStepsText(), QString::fromUtf8("F1 how to play · F4 hint · Ctrl+Z undo"));
      // The note takes neither the keys nor the window's place.
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Probe(*w).Pict));
      QVERIFY(VisibleNote(*w)->windowFlags().testFlag(Qt::ToolTip));
      QVERIFY2(!QFile::exists(SettingsPath()), "a start alone writes no settings");
      Key(*w, Qt::Key_Shift);
      QVERIFY(!VisibleNote(*w));
      QSettings ini(SettingsPath(), QSettings::IniFormat);
      QCOMPARE(ini.value(kFirstStepsShownKey).toString(), QString("true"));
    }
    // Once seen, never again, even before anything is recorded.
    QFile::remove(StatisticsPath());
    auto w = Open();
    QVERIFY(w);
    QTest::qWait(50);
    QVERIFY(NoteText(*w) != FirstStepsText());
  }

  void aPlayerWithARecordGetsNoNote() {
    { Open()->close(); }  // the closing writes the record; no press, no flag
    QVERIFY(QFile::exists(StatisticsPath()));
    QVERIFY(!QFile::exists(SettingsPath()));
    auto w = Open();
    QVERIFY(w);
    QTest::qWait(50);
    QVERIFY(!VisibleNote(*w));
    QVERIFY(!QFile::exists(SettingsPath()));
  }

  void theBoardsTipNamesTheFirstKeysWhileNothingIsHeld() {
    auto w = Open();
    QVERIFY(w);
    const QPoint at(40, 40);
    QHelpEvent rest(QEvent::ToolTip, at, Probe(*w).Pict->mapToGlobal(at));
    QApplication::sendEvent(Probe(*w).Pict, &rest);
    QTRY_COMPARE(QToolTip::text(), FirstStepsText());
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    // With a tile in the hand the board says nothing.
    Probe(*w).GameData().State.MouseConfig = "SSSS,SSSS,SSSS,SSSS";
    const GameState& s = Probe(*w).GameData().State;
    int tx = -1, ty = -1;
    for (int y = 0; y < 16 && tx < 0; ++y)
      for (int x = 0; x < 16 && tx < 0; ++x)
        if (s.BoardColor[y][x] > 0) tx = x, ty = y;
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, fixtures::CellCentre(*w, tx, ty));
    QVERIFY(s.Hold.Holding());
    QHelpEvent held(QEvent::ToolTip, at, Probe(*w).Pict->mapToGlobal(at));
    QApplication::sendEvent(Probe(*w).Pict, &held);
    QTest::qWait(20);
    QVERIFY(QToolTip::text().isEmpty());
  }

  void aSolveSaysItsTimeDropsAndBestAndHowToGoOn() {
    auto w = Open();
    QVERIFY(w);
    // The record's clock began with the puzzle at start-up: the test's own takes over from
    // where that one stands, so the puzzle's time is what the test adds.
    int64_t now = Probe(*w).Recording().Now();
    Probe(*w).Recording().Now = [&now] { return now; };
    Key(*w, Qt::Key_Shift);  // past the first note
    QVERIFY(!VisibleNote(*w));

    now += 72'000;
    SolveWithOneDrop(*w);
    QCOMPARE(int(Probe(*w).GameData().State.ResultState), 2);
    const QString first = NoteText(*w);
    QVERIFY2(first.startsWith("Solved in 1:12 with 1 drop."), qPrintable(first));
    QVERIFY2(first.contains("Your first solve at level 5, piece 2B."), qPrintable(first));
    QVERIFY(first.endsWith("Double-click the board for the next puzzle."));

    // Undo and redo of the solving drop bring the banner back, not the note.
    VisibleNote(*w)->hide();
    Probe(*w).UndoStep();
    Probe(*w).RedoStep();
    QCOMPARE(int(Probe(*w).GameData().State.ResultState), 2);
    QVERIFY(!VisibleNote(*w));

    // The next puzzle, solved faster with as many drops: a new best time only.
    QTest::mouseDClick(Probe(*w).Pict, Qt::LeftButton, {}, fixtures::CellCentre(*w, 0, 0));
    QCOMPARE(int(Probe(*w).GameData().State.ResultState), 0);
    now += 48'000;
    SolveWithOneDrop(*w);
    const QString second = NoteText(*w);
    QVERIFY2(second.startsWith("Solved in 0:48 with 1 drop."), qPrintable(second));
    QVERIFY2(second.contains("A new best time for level 5, piece 2B!"), qPrintable(second));
    QVERIFY(!second.contains("drops for"));
  }
};

QTEST_MAIN(FirstTenMinutesWidgetTest)
#include "first_ten_minutes_widget_test.moc"
