// SPDX-License-Identifier: MIT
// The real window's safety nets, driven through the toolkit's events on the offscreen
// platform: lists that keep their keys and ignore a passing wheel, the banner a finishing
// double click must not skip, undo keys, saving as the player plays, what a failed save
// tells, and one game per folder.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest/QtTest>
#include <functional>

#include "app/aids/help_window.h"
#include "app/aids/player_aids.h"
#include "app/side/statistics_window.h"
#include "app/window/main_window.h"
#include "generator/new_puzzle.h"
#include "persist/lock/folder_lock.h"
#include "persist/state_file/state_file.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "state/choices.h"
#include "window_fixture.h"

using namespace tesselka;

using fixtures::CellCentre;
using fixtures::ClickButton;
using fixtures::OnNextModal;
using fixtures::ReadFile;
using fixtures::WriteFile;

namespace {

// A level-5 puzzle solved but for one tile, which waits in the margin's bottom-left cell.
struct NearlySolved {
  std::string Text;
  int X = 0, Y = 0;  // the cell the last tile belongs in
};

NearlySolved NearlySolvedFile() {
  Game g(21);
  g.State.Level = 5;
  g.State.PieceCode = 11;
  NewPuzzle(g);
  StateFileData d;
  d.TypeIndex = 0;
  d.PieceIndex = 3;
  d.LevelIndex = 1;
  d.CellSize = 32;
  d.GroupCount = g.State.GroupCount;
  d.MouseConfig = kDefaultMouseConfig;
  d.SolColor = g.State.SolColor;
  d.SolLinks = g.State.SolLinks;
  NearlySolved out;
  out.X = out.Y = g.State.AreaLast;
  for (int y = g.State.AreaFirst; y <= g.State.AreaLast; ++y)
    for (int x = g.State.AreaFirst; x <= g.State.AreaLast; ++x) {
      d.BoardColor[y][x] = d.SolColor[y][x];
      d.BoardLinks[y][x] = d.SolLinks[y][x];
    }
  d.BoardColor[15][0] = d.BoardColor[out.Y][out.X];
  d.BoardLinks[15][0] = d.BoardLinks[out.Y][out.X];
  d.BoardColor[out.Y][out.X] = 0;
  d.BoardLinks[out.Y][out.X] = 0;
  out.Text = FormatStateFile(d);
  return out;
}

// Any tile of the board and a free cell of the play area.
void TileAndFreeCell(const GameState& s, int& tx, int& ty, int& fx, int& fy) {
  tx = ty = fx = fy = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (tx < 0 && s.BoardColor[y][x] > 0) tx = x, ty = y;
      if (fx < 0 && InArea(s, x, y) && s.BoardColor[y][x] == 0) fx = x, fy = y;
    }
}

void Carry(Form1& w, int fromX, int fromY, int toX, int toY) {
  QTest::mousePress(Probe(w).Pict, Qt::RightButton, {}, CellCentre(w, fromX, fromY));
  QTest::mouseMove(Probe(w).Pict, CellCentre(w, toX, toY));
  QTest::mouseRelease(Probe(w).Pict, Qt::RightButton, {}, CellCentre(w, toX, toY));
}

QMessageBox* NonModalNote() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && !box->isModal())
      return box;
  return nullptr;
}

int VisibleNotes() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    n += qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible();
  return n;
}

}  // namespace

class WindowSafetyTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 private:
  static void WaitForAutosave(Form1& w) {
    QTRY_VERIFY(!Probe(w).AutosaveOf()->Scheduled());
    Probe(w).AutosaveOf()->WaitForWriter();
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    QFile::setPermissions(StatePath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(StatePath());
    QFile::remove(StatePath() + ".damaged");
  }

  void escapeInAnOpenListOnlyClosesTheList() {
    auto w = Open();
    QVERIFY(w);
    const Grid before = Probe(*w).GameData().State.SolColor;
    for (DropDownList* list : {Probe(*w).CmType, Probe(*w).CmPiece, Probe(*w).CmLevel}) {
      list->setFocus();
      list->showPopup();
      QTRY_VERIFY(list->PopupOpen());
      QTest::keyClick(list->view(), Qt::Key_Escape);
      QTRY_VERIFY(!list->PopupOpen());
      QVERIFY(w->isVisible());
    }
    QCOMPARE(Probe(*w).GameData().State.SolColor, before);
    QCOMPARE(Probe(*w).History().UndoSteps(), size_t{0});
  }

  void enterInAnOpenListOnlyChooses() {
    auto w = Open();
    QVERIFY(w);
    const Grid first = Probe(*w).GameData().State.SolColor;
    Probe(*w).CmLevel->setFocus();
    Probe(*w).CmLevel->showPopup();
    QTRY_VERIFY(Probe(*w).CmLevel->PopupOpen());
    QTest::keyClick(Probe(*w).CmLevel->view(), Qt::Key_Down);
    QTest::keyClick(Probe(*w).CmLevel->view(), Qt::Key_Return);
    QTRY_VERIFY(!Probe(*w).CmLevel->PopupOpen());
    QCOMPARE(int(Probe(*w).GameData().State.Level), 6);
    // One new puzzle, the choice's: Start would have made a second step.
    QCOMPARE(Probe(*w).History().UndoSteps(), size_t{1});
    Probe(*w).UndoStep();
    QCOMPARE(Probe(*w).GameData().State.SolColor, first);
  }

  void theWheelChangesOnlyAFocusedList() {
    auto w = Open();
    QVERIFY(w);
    const Grid before = Probe(*w).GameData().State.SolColor;
    auto wheel = [&](DropDownList* list) {
      const QPointF at(list->width() / 2.0, list->height() / 2.0);
      QWheelEvent e(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list, &e);
    };
    QVERIFY(Probe(*w).Pict->hasFocus());
    for (DropDownList* list : {Probe(*w).CmType, Probe(*w).CmPiece, Probe(*w).CmLevel}) {
      const int index = list->currentIndex();
      wheel(list);
      QCOMPARE(list->currentIndex(), index);
    }
    QCOMPARE(Probe(*w).GameData().State.SolColor, before);
    QCOMPARE(int(Probe(*w).GameData().State.Level), 5);

    w->activateWindow();
    Probe(*w).CmLevel->setFocus();
    QTRY_VERIFY(Probe(*w).CmLevel->hasFocus());
    wheel(Probe(*w).CmLevel);
    QCOMPARE(Probe(*w).CmLevel->currentIndex(), 2);
    QCOMPARE(int(Probe(*w).GameData().State.Level), 6);
  }

  void aDoubleClickWhoseFirstClickFinishesThePuzzleKeepsTheBanner() {
    const NearlySolved file = NearlySolvedFile();
    WriteFile(StatePath(), file.Text);
    auto w = Open();
    QVERIFY(w);
    Game& g = Probe(*w).GameData();
    const Grid puzzle = g.State.SolColor;
    // The tile is lifted, refused on a taken cell, and stays in the hand.
    QTest::mousePress(Probe(*w).Pict, Qt::RightButton, {}, CellCentre(*w, 0, 15));
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, file.X - 1, file.Y));
    QTest::mouseRelease(Probe(*w).Pict, Qt::RightButton, {}, CellCentre(*w, file.X - 1, file.Y));
    QCOMPARE(int(g.State.Hold.DragState), -1);
    // Then a double click on its own cell: the first click drops it and finishes the puzzle.
    const QPoint home = CellCentre(*w, file.X, file.Y);
    QTest::mouseMove(Probe(*w).Pict, home);
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, home);
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, home);
    QCOMPARE(int(g.State.ResultState), 2);
    QTest::mouseDClick(Probe(*w).Pict, Qt::LeftButton, {}, home);
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, home);
    QCOMPARE(int(g.State.ResultState), 2);
    QVERIFY(Probe(*w).Timer1.isActive());
    QCOMPARE(g.State.SolColor, puzzle);
    // A double click begun with the banner on the screen makes the next puzzle.
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 0));
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 0));
    QTest::mouseDClick(Probe(*w).Pict, Qt::LeftButton, {}, CellCentre(*w, 0, 0));
    QCOMPARE(int(g.State.ResultState), 0);
    QVERIFY(g.State.SolColor != puzzle);
  }

  void undoKeysWalkBackAndForthThroughDropsAndNewPuzzles() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    const Grid board0 = s.BoardColor, sol0 = s.SolColor;
    int tx, ty, fx, fy;
    TileAndFreeCell(s, tx, ty, fx, fy);
    Carry(*w, tx, ty, fx, fy);
    const Grid board1 = s.BoardColor;
    QVERIFY(board1 != board0);
    QTest::keyClick(w.get(), Qt::Key_Return);  // a new puzzle
    QVERIFY(Probe(*w).CmLevel->Select(6));     // and another, of level 10
    QCOMPARE(int(s.Level), 10);

    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(s.Level), 5);
    QCOMPARE(Probe(*w).CmLevel->currentText(), QString("5"));
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.BoardColor, board1);
    QCOMPARE(s.SolColor, sol0);
    QTest::keyClick(Probe(*w).CmType, Qt::Key_Z,
                    Qt::ControlModifier);  // focus elsewhere: still undo
    QCOMPARE(s.BoardColor, board0);
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(s.BoardColor, board1);
    QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(s.SolColor != sol0);
    QCOMPARE(int(s.Level), 5);
    QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(int(s.Level), 10);
    QCOMPARE(Probe(*w).CmLevel->currentText(), QString("10"));
  }

  void theGameSavesSoonAfterAStepButNotWhileTilesAreHeld() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    int tx, ty, fx, fy;
    TileAndFreeCell(s, tx, ty, fx, fy);
    QTest::mousePress(Probe(*w).Pict, Qt::RightButton, {}, CellCentre(*w, tx, ty));
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, fx, fy));
    QTest::keyClick(w.get(), Qt::Key_Return);  // a step while something is held? no: a new puzzle
    QCOMPARE(int(s.Hold.DragState), 0);
    WaitForAutosave(*w);
    QVERIFY(QFile::exists(StatePath()));
    const std::string afterStart = ReadFile(StatePath());

    TileAndFreeCell(s, tx, ty, fx, fy);
    QTest::mousePress(Probe(*w).Pict, Qt::RightButton, {}, CellCentre(*w, tx, ty));
    QTest::mouseMove(Probe(*w).Pict, CellCentre(*w, fx, fy));
    QTest::keyClick(w.get(), Qt::Key_T, Qt::AltModifier);  // no step
    QTest::qWait(3 * Autosave::kDelayMs);
    Probe(*w).AutosaveOf()->WaitForWriter();
    QCOMPARE(ReadFile(StatePath()), afterStart);  // nothing written while held
    QTest::mouseRelease(Probe(*w).Pict, Qt::RightButton, {}, CellCentre(*w, fx, fy));
    QCOMPARE(int(s.Hold.DragState), 0);
    WaitForAutosave(*w);
    const std::string saved = ReadFile(StatePath());
    QVERIFY(saved != afterStart);
    const StateFileReading r = ParseStateFile(saved);
    QVERIFY(r.Complete());
    QCOMPARE(r.Data.BoardColor, s.BoardColor);
    QCOMPARE(r.Data.SolColor, s.SolColor);
  }

  // The switch the benchmarks compare a drop with and without its autosave by: off, a drop is
  // the same step for undo and nothing else; on again, the next step is saved as before.
  void withAutosavingOffADropIsKeptForUndoButNotSaved() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    Probe(*w).SetAutosaving(false);
    int tx, ty, fx, fy;
    TileAndFreeCell(s, tx, ty, fx, fy);
    Carry(*w, tx, ty, fx, fy);
    QCOMPARE(int(s.Hold.DragState), 0);
    QCOMPARE(Probe(*w).History().UndoSteps(), size_t{1});
    QVERIFY(!Probe(*w).AutosaveOf()->Scheduled());
    QTest::qWait(3 * Autosave::kDelayMs);
    Probe(*w).AutosaveOf()->WaitForWriter();
    QVERIFY(!QFile::exists(StatePath()));

    Probe(*w).SetAutosaving(true);
    TileAndFreeCell(s, tx, ty, fx, fy);
    Carry(*w, tx, ty, fx, fy);
    QVERIFY(Probe(*w).AutosaveOf()->Scheduled());
    WaitForAutosave(*w);
    const StateFileReading r = ParseStateFile(ReadFile(StatePath()));
    QVERIFY(r.Complete());
    QCOMPARE(r.Data.BoardColor, s.BoardColor);
  }

  void aFailingAutosaveTellsOnceWithoutStoppingPlay() {
    { Open()->close(); }
    QVERIFY(QFile::exists(StatePath()));
    const std::string old = ReadFile(StatePath());
    QFile::setPermissions(StatePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    auto w = Open();
    QVERIFY(w);
    QTest::keyClick(w.get(), Qt::Key_Return);
    WaitForAutosave(*w);
    QTRY_VERIFY(NonModalNote() != nullptr);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(NonModalNote()->informativeText().contains("Permission denied"));
    QTest::keyClick(w.get(), Qt::Key_Return);
    WaitForAutosave(*w);
    QCOMPARE(VisibleNotes(), 1);
    QCOMPARE(ReadFile(StatePath()), old);
    NonModalNote()->close();

    // Closing asks; Cancel keeps the game open, Close without saving leaves the file alone.
    QString reason;
    OnNextModal([&](QWidget* d) {
      reason = qobject_cast<QMessageBox*>(d)->informativeText();
      ClickButton(d, "Cancel");
    });
    w->close();
    QVERIFY(w->isVisible());
    QVERIFY(reason.contains("Permission denied"));
    OnNextModal([&](QWidget* d) { ClickButton(d, "Close without saving"); });
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(ReadFile(StatePath()), old);
  }

  // A failed save's note stands clear of the board where the screen has room and never takes
  // the keyboard; where it must stand over the board, a press there that misses its button
  // still lifts the tile under it, while its button stays its own.
  void aFailedSaveNoteLeavesTheBoardItsPresses() {
    { Open()->close(); }
    QFile::setPermissions(StatePath(), QFile::ReadOwner);
    auto w = Open();
    QVERIFY(w);
    const QRect room = w->screen()->availableGeometry();
    w->move(room.topLeft());
    QTest::keyClick(w.get(), Qt::Key_Return);
    WaitForAutosave(*w);
    QTRY_VERIFY(NonModalNote() != nullptr);
    QMessageBox* note = NonModalNote();
    const QRect board(Probe(*w).Pict->mapToGlobal(QPoint(0, 0)), Probe(*w).Pict->size());
    if (w->frameGeometry().right() + note->frameGeometry().width() + 8 <= room.right())
      QVERIFY(!note->frameGeometry().intersects(board));
    QVERIFY(note->windowFlags() & Qt::WindowDoesNotAcceptFocus);

    int tx, ty, fx, fy;
    TileAndFreeCell(Probe(*w).GameData().State, tx, ty, fx, fy);
    const QPoint tile = Probe(*w).Pict->mapToGlobal(CellCentre(*w, tx, ty));
    auto* text = note->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(text);
    // Over the tile with its text, as on a screen too small to hold it beside the game.
    note->move(note->pos() + tile - text->mapToGlobal(text->rect().center()));
    QTest::mousePress(text, Qt::RightButton, {}, text->mapFromGlobal(tile));
    QVERIFY(Probe(*w).GameData().State.Hold.Holding());
    QTest::mouseRelease(text, Qt::RightButton, {}, text->mapFromGlobal(tile));
    QVERIFY(!Probe(*w).GameData().State.Hold.Holding());
    QVERIFY(Probe(*w).GameData().State.BoardColor[ty][tx] > 0);
    QTest::mouseClick(note->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(NonModalNote() == nullptr);

    OnNextModal([&](QWidget* d) { ClickButton(d, "Close without saving"); });
    w->close();
  }

  // The side windows close with the game, so that none keeps the program and its lock alive;
  // a close the player cancels keeps them.
  void closingTheGameClosesItsSideWindows() {
    { Open()->close(); }
    for (const bool cancel : {true, false}) {
      QFile::setPermissions(StatePath(), QFile::ReadOwner | QFile::WriteOwner);
      auto w = Open();
      QVERIFY(w);
      QTest::keyClick(w.get(), Qt::Key_F3);
      QTest::keyClick(w.get(), Qt::Key_F1);
      QWidget* stats = Probe(*w).Recording().Window();
      QWidget* help = Probe(*w).Aids()->Help();
      QVERIFY(stats && help);
      QTRY_VERIFY(stats->isVisible() && help->isVisible());
      if (cancel) {
        QFile::setPermissions(StatePath(), QFile::ReadOwner);
        OnNextModal([&](QWidget* d) { ClickButton(d, "Cancel"); });
      }
      w->close();
      QCOMPARE(w->isVisible(), cancel);
      QCOMPARE(stats->isVisible(), cancel);
      QCOMPARE(help->isVisible(), cancel);
      if (cancel) {
        QFile::setPermissions(StatePath(), QFile::ReadOwner | QFile::WriteOwner);
        w->close();
        QVERIFY(!stats->isVisible() && !help->isVisible());
      }
    }
  }

  void retryAfterAFailedClosingSaveSavesOnceItCan() {
    { Open()->close(); }
    QFile::setPermissions(StatePath(), QFile::ReadOwner);
    auto w = Open();
    QVERIFY(w);
    QTest::keyClick(w.get(), Qt::Key_Return);
    const Grid sol = Probe(*w).GameData().State.SolColor;
    int asked = 0;
    std::function<void(QWidget*)> answer = [&](QWidget* d) {
      // The first time the player cannot help it and retries; then makes the file writable.
      if (++asked == 2) QFile::setPermissions(StatePath(), QFile::ReadOwner | QFile::WriteOwner);
      ClickButton(d, "Retry");
      if (asked == 1) OnNextModal(answer);
    };
    OnNextModal(answer);
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(asked, 2);
    const StateFileReading r = ParseStateFile(ReadFile(StatePath()));
    QVERIFY(r.Complete());
    QCOMPARE(r.Data.SolColor, sol);
  }

  void aSecondGameInTheFolderLeavesTheFileAlone() {
    // As main() starts a game: the folder's lock first, then the window.
    FolderLock firstLock(StatePath().toStdString());
    QCOMPARE(firstLock.Take(), FolderLock::Outcome::kTaken);
    auto first = Open();
    QVERIFY(first);
    QVERIFY(!Probe(*first).AlreadyRunning());
    WriteFile(StatePath(), "not a state file");
    {
      FolderLock secondLock(StatePath().toStdString());
      QCOMPARE(secondLock.Take(), FolderLock::Outcome::kHeldByLiveGame);
      Form1 second(StatePath().toStdString(), 7, true);
      QVERIFY(Probe(second).AlreadyRunning());
      second.close();
    }
    QCOMPARE(ReadFile(StatePath()), std::string("not a state file"));
    QVERIFY(!QFile::exists(StatePath() + ".damaged"));
    first->close();
    first.reset();
    firstLock.Release();
    FolderLock nextLock(StatePath().toStdString());
    QCOMPARE(nextLock.Take(), FolderLock::Outcome::kTaken);
    Form1 next(StatePath().toStdString(), 8);
    QVERIFY(!Probe(next).AlreadyRunning());
  }

  void aFolderWhereNoLockCanBeMadeStillPlays() {
    // As root a read-only folder is writable; a folder that is not there refuses the lock too.
    const std::string path = Folder().filePath("missing/Tesselka.dat").toStdString();
    auto w = std::make_unique<Form1>(path, 5);
    QVERIFY(!Probe(*w).AlreadyRunning());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    int tiles = 0;
    for (const auto& row : Probe(*w).GameData().State.BoardColor)
      for (int16_t c : row) tiles += c > 0;
    QCOMPARE(tiles, 25);
    bool asked = false;
    OnNextModal([&](QWidget* d) { asked = ClickButton(d, "Close without saving"); });
    w->close();
    QVERIFY(asked);
    QVERIFY(!w->isVisible());
  }

  void aLockLeftByAGameThatDiedDoesNotBlock() {
    const QString lockPath = QString::fromStdString(LockPathFor(StatePath().toStdString()));
    // A process that takes the lock as earlier versions of the game did, and dies without
    // letting it go.
    const pid_t child = ::fork();
    if (child == 0) {
      QLockFile lock(lockPath);
      lock.tryLock(0);
      ::_exit(lock.isLocked() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(lockPath));
    FolderLock lock(StatePath().toStdString());
    QCOMPARE(lock.Take(), FolderLock::Outcome::kTaken);
    auto w = Open();
    QVERIFY(w);
    QVERIFY(!Probe(*w).AlreadyRunning());
  }

  void aLockHeldTheOldWayStillCountsAsAGame() {
    // An earlier version of the game, still running while this one starts.
    const QString lockPath = QString::fromStdString(LockPathFor(StatePath().toStdString()));
    QLockFile old(lockPath);
    QVERIFY(old.tryLock(0));
    FolderLock lock(StatePath().toStdString());
    QCOMPARE(lock.Take(), FolderLock::Outcome::kHeldByLiveGame);
    old.unlock();
    QCOMPARE(lock.Take(), FolderLock::Outcome::kTaken);
  }
};

QTEST_MAIN(WindowSafetyTest)
#include "window_safety_test.moc"
