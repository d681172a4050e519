// SPDX-License-Identifier: MIT
// The window as a screen reader sees it, on the offscreen platform with no bus: the events the
// window sends are recorded with the toolkit's update handler, and the tree is read through
// the same interfaces the bridge reads.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest/QtTest>
#include <map>
#include <vector>

#include "app/access/access_events.h"
#include "app/access/board_speaker.h"
#include "app/access/board_texts.h"
#include "app/access/window_access.h"
#include "app/aids/player_aids.h"
#include "app/side/game_recording.h"
#include "app/side/statistics_window.h"
#include "app/window/main_window.h"
#include "form1_probe.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "window_fixture.h"

using namespace tesselka;

namespace {

struct Sent {
  QAccessible::Event Type;
  QObject* Object;
  int Child;
  QString Name;  // of the child, or the object, as it was when sent
  QString Description;
};

std::vector<Sent>& Events() {
  static std::vector<Sent> events;
  return events;
}

void Record(QAccessibleEvent* e) {
  QAccessibleInterface* i = e->accessibleInterface();
  Events().push_back({e->type(), e->object(), e->child(), i ? i->text(QAccessible::Name) : "",
                      i ? i->text(QAccessible::Description) : ""});
}

std::vector<Sent> Of(QAccessible::Event type) {
  std::vector<Sent> found;
  for (const Sent& s : Events())
    if (s.Type == type) found.push_back(s);
  return found;
}

QAccessibleInterface* Iface(QObject* o) {
  return QAccessible::queryAccessibleInterface(o);
}

constexpr int Cell(int x, int y) {
  return y * 16 + x;
}

// A level-4 board (play area 6..9) with three tiles: a red one in the margin, a blue pair in
// the play area, and the mouse lifting single tiles, so that a key lift takes one tile.
void LayOut(GameState& s) {
  s.Level = 4;
  SetArea(s);
  s.BoardColor = {};
  s.BoardLinks = {};
  s.BoardColor[2][4] = 1;
  s.BoardLinks[2][4] = int16_t(LinkBit(0) | LinkBit(3));  // right and up
  s.BoardColor[6][6] = 3;
  s.BoardLinks[6][6] = LinkBit(0);
  s.BoardColor[6][7] = 3;
  s.BoardLinks[6][7] = LinkBit(2);
  s.MouseConfig = "SSCA,SSCA,CSCA,CSCA";
  s.ResultState = kNoResult;
}

}  // namespace

class AccessWidgetTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 public:
  AccessWidgetTest() : fixtures::WindowFixture({42, true, false}) {}

 private slots:
  void initTestCase() {
    // The record of games this test's windows keep is the test's own.
    qputenv("XDG_CONFIG_HOME", Folder().filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", Folder().filePath("data").toUtf8());
    SetAccessEventTap(Record);
  }

  void init() { Events().clear(); }

  void RolesTellTheTruth() {
    auto w = Open();
    QVERIFY(w);
    QCOMPARE(Iface(w.get())->role(), QAccessible::Window);
    QCOMPARE(Iface(Probe(*w).FrmMain)->role(), QAccessible::ToolBar);
    QCOMPARE(Iface(Probe(*w).Pict)->role(), QAccessible::Table);
    // Nothing inside the window takes itself for a window or a frame.
    std::vector<QAccessibleInterface*> todo{Iface(w.get())};
    while (!todo.empty()) {
      QAccessibleInterface* i = todo.back();
      todo.pop_back();
      if (i->role() == QAccessible::Table) continue;  // the cells are checked below
      for (int c = 0; c < i->childCount(); ++c) {
        QAccessibleInterface* child = i->child(c);
        QVERIFY(child);
        QVERIFY2(child->role() != QAccessible::Window && child->role() != QAccessible::Border,
                 qPrintable(child->text(QAccessible::Name)));
        todo.push_back(child);
      }
    }
  }

  void ListsAreNamedByWhatTheyChoose() {
    auto w = Open();
    QVERIFY(w);
    const struct {
      DropDownList* List;
      const char* Name;
    } lists[] = {{Probe(*w).CmType, "Type"}, {Probe(*w).CmPiece, "Piece"}, {Probe(*w).CmLevel, "Level"}};
    for (const auto& l : lists) {
      QAccessibleInterface* i = Iface(l.List);
      QCOMPARE(i->role(), QAccessible::ComboBox);
      QCOMPARE(i->text(QAccessible::Name), QString(l.Name));
      QCOMPARE(i->text(QAccessible::Value), l.List->currentText());
      QVERIFY(i->child(0) != nullptr);  // the entries, for the chosen one
    }
    Probe(*w).CmLevel->Select(3);
    QCOMPARE(Iface(Probe(*w).CmLevel)->text(QAccessible::Value), QString("7"));
  }

  void TipsArePlainDescriptions() {
    auto w = Open();
    QVERIFY(w);
    for (QWidget* c :
         std::initializer_list<QWidget*>{Probe(*w).CmType, Probe(*w).CmPiece, Probe(*w).CmLevel, Probe(*w).CbStart, Probe(*w).CbEnd}) {
      const QString d = Iface(c)->text(QAccessible::Description);
      QVERIFY2(!d.isEmpty() && !d.contains('<'), qPrintable(d));
    }
    QVERIFY(Iface(Probe(*w).CmType)->text(QAccessible::Description).startsWith("Type (Alt+T)"));
  }

  void CellsAreNamedByRowColumnAndContent() {
    auto w = Open();
    QVERIFY(w);
    LayOut(Probe(*w).GameData().State);
    QAccessibleInterface* board = Iface(Probe(*w).Pict);
    QAccessibleTableInterface* table = board->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 16);
    QCOMPARE(table->columnCount(), 16);
    QCOMPARE(board->childCount(), 256);
    const struct {
      int X, Y;
      const char* Name;
    } cells[] = {
        {4, 2, "row 3, column 5: red, pipes up and right"},
        {6, 6, "row 7, column 7: blue, pipe right"},
        {7, 6, "row 7, column 8: blue, pipe left"},
        {0, 0, "row 1, column 1: free, in the margin"},
        {9, 9, "row 10, column 10: free, in the play area"},
        {10, 9, "row 10, column 11: free, in the margin"},
        {15, 15, "row 16, column 16: free, in the margin"},
    };
    for (const auto& c : cells) {
      QAccessibleInterface* cell = table->cellAt(c.Y, c.X);
      QVERIFY(cell);
      QCOMPARE(cell->role(), QAccessible::Cell);
      QCOMPARE(cell->text(QAccessible::Name), QString(c.Name));
      QCOMPARE(board->child(Cell(c.X, c.Y)), cell);  // one interface a cell
      QCOMPARE(board->indexOfChild(cell), Cell(c.X, c.Y));
      QCOMPARE(cell->tableCellInterface()->rowIndex(), c.Y);
      QCOMPARE(cell->tableCellInterface()->columnIndex(), c.X);
      // Where the cell is drawn.
      const QPoint centre = cell->rect().center();
      QCOMPARE(board->childAt(centre.x(), centre.y()), cell);
    }
    QCOMPARE(board->text(QAccessible::Name), QString("Board"));
    QCOMPARE(board->text(QAccessible::Description), QString("Hand empty."));
  }

  // The cursor is the focus: each move sends Focus with its cell, and the cell says it has it.
  void TheFocusFollowsTheCursor() {
    auto w = Open();
    QVERIFY(w);
    LayOut(Probe(*w).GameData().State);
    Probe(*w).Pict->setFocus();
    QAccessibleInterface* board = Iface(Probe(*w).Pict);
    QVERIFY(board->tableInterface());  // a reader looks in
    Events().clear();
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Right);  // shows the cursor on the play area's corner
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Right);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Down);
    const std::vector<Sent> focus = Of(QAccessible::Focus);
    QCOMPARE(focus.size(), size_t(3));
    QCOMPARE(focus[0].Child, Cell(6, 6));
    QCOMPARE(focus[1].Child, Cell(7, 6));
    QCOMPARE(focus[1].Name, QString("row 7, column 8: blue, pipe left"));
    QCOMPARE(focus[2].Child, Cell(7, 7));
    QCOMPARE(focus[2].Object, Probe(*w).Pict);
    QCOMPARE(board->focusChild(), board->child(Cell(7, 7)));
    QVERIFY(board->child(Cell(7, 7))->state().focused);
    QVERIFY(!board->child(Cell(7, 6))->state().focused);
    // At an edge the cursor stays: no focus is sent again.
    Events().clear();
    for (int i = 0; i < 12; ++i) QTest::keyClick(Probe(*w).Pict, Qt::Key_Down);
    QCOMPARE(Of(QAccessible::Focus).size(), size_t(8));  // rows 9..16
  }

  // A lift, a refusal, a drop and an undo rename the cells they change and say what happened
  // through the focused cell.
  void StepsRenameTheirCellsAndSayWhatHappened() {
    auto w = Open();
    QVERIFY(w);
    LayOut(Probe(*w).GameData().State);
    Probe(*w).Pict->setFocus();
    QAccessibleInterface* board = Iface(Probe(*w).Pict);
    QVERIFY(board->tableInterface());         // a reader looks in
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Right);  // the cursor on (6, 6), a blue tile
    Events().clear();

    QTest::keyClick(Probe(*w).Pict, Qt::Key_Space);
    std::vector<Sent> names = Of(QAccessible::NameChanged);
    QCOMPARE(names.size(), size_t(1));
    QCOMPARE(names[0].Child, Cell(6, 6));
    QCOMPARE(names[0].Name, QString("row 7, column 7: free, in the play area"));
    // What happened is said with the cell, focused anew as another interface: a reader
    // speaks a new focus only.
    QAccessibleInterface* lifted = board->child(Cell(6, 6));
    std::vector<Sent> focus = Of(QAccessible::Focus);
    QCOMPARE(focus.size(), size_t(1));
    QCOMPARE(focus[0].Child, Cell(6, 6));
    QCOMPARE(focus[0].Name,
             QString("row 7, column 7: free, in the play area. Lifted 1 tile: blue, pipe right."));
    QCOMPARE(board->focusChild(), lifted);
    QCOMPARE(board->text(QAccessible::Description), QString("Holding 1 tile: blue, pipe right."));

    // Onto the other blue tile: refused, and no cell changes.
    Events().clear();
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Right);
    QAccessibleInterface* moved = board->child(Cell(7, 6));
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Space);
    QVERIFY(Of(QAccessible::NameChanged).empty());
    focus = Of(QAccessible::Focus);
    QCOMPARE(focus.size(), size_t(2));  // the move, then the news
    QCOMPARE(focus[0].Name, QString("row 7, column 8: blue, pipe left"));
    QCOMPARE(focus[1].Child, Cell(7, 6));
    QCOMPARE(focus[1].Name,
             QString("row 7, column 8: blue, pipe left. Refused: the cell is taken."));
    QVERIFY(board->child(Cell(7, 6)) != moved);
    QVERIFY(board->child(Cell(7, 6))->state().focused);

    // Down onto a free cell: dropped there. Moving on takes the news off the cell left.
    Events().clear();
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Down);
    QCOMPARE(board->child(Cell(7, 6))->text(QAccessible::Name),
             QString("row 7, column 8: blue, pipe left"));
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Space);
    names = Of(QAccessible::NameChanged);
    QCOMPARE(names.size(), size_t(1));
    QCOMPARE(names[0].Child, Cell(7, 7));
    QCOMPARE(names[0].Name, QString("row 8, column 8: blue, pipe right"));
    QCOMPARE(Of(QAccessible::Focus).back().Name,
             QString("row 8, column 8: blue, pipe right. Put down 1 tile."));

    // Undo goes back to the puzzle's own last step, before the test laid its board out: every
    // cell whose content differs is renamed, to its name now, and no other.
    QStringList before;
    for (int c = 0; c < 256; ++c) before << board->child(c)->text(QAccessible::Name);
    Events().clear();
    Probe(*w).UndoStep();
    std::map<int, QString> renamed;
    for (const Sent& n : Of(QAccessible::NameChanged)) renamed[n.Child] = n.Name;
    for (int c = 0; c < 256; ++c) {
      if (c == Cell(7, 7)) continue;  // the cursor's, which says what happened
      const QString now = board->child(c)->text(QAccessible::Name);
      if (now == before[c]) {
        QVERIFY2(!renamed.count(c), qPrintable(now));
      } else {
        QVERIFY2(renamed.count(c), qPrintable(now));
        QCOMPARE(renamed[c], now);
      }
    }
    QVERIFY(!renamed.empty());
    QVERIFY(Of(QAccessible::Focus).back().Name.endsWith(": Undone.") ||
            Of(QAccessible::Focus).back().Name.endsWith(". Undone."));
    Probe(*w).RedoStep();
    QVERIFY(Of(QAccessible::Focus).back().Name.endsWith(". Redone."));
    QCOMPARE(board->text(QAccessible::Description), QString("Hand empty."));
  }

  // Without the keyboard's cursor (the mouse, a tool-bar button) the board itself says it.
  void WithoutACursorTheBoardSaysIt() {
    auto w = Open();
    QVERIFY(w);
    QVERIFY(Iface(Probe(*w).Pict)->tableInterface());
    Events().clear();
    Probe(*w).CbStart->click();
    const std::vector<Sent> said = Of(QAccessible::DescriptionChanged);
    QVERIFY(!said.empty());
    QCOMPARE(said.back().Object, Probe(*w).Pict);
    QCOMPARE(said.back().Child, -1);
    QVERIFY2(said.back().Description.startsWith("New puzzle, level 5: the play area is rows and "
                                                "columns 6 to 10."),
             qPrintable(said.back().Description));
    // Every cell of the new tray is renamed.
    QVERIFY(Of(QAccessible::NameChanged).size() > 10);
  }

  void OpenEndsAndHintsAreSaid() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    LayOut(s);
    s.BoardColor[6][7] = 0;  // the blue tile at (6, 6) now leads nowhere
    s.SolColor = {};
    s.SolLinks = {};
    s.SolColor[9][9] = 1;
    s.SolLinks[9][9] = int16_t(LinkBit(0) | LinkBit(3));
    QVERIFY(Iface(Probe(*w).Pict)->tableInterface());
    Events().clear();
    QTest::keyClick(w.get(), Qt::Key_F2);
    std::vector<Sent> said = Of(QAccessible::DescriptionChanged);
    QVERIFY(!said.empty());
    QCOMPARE(said.back().Description,
             QString("Open ends: row 7, column 7: blue, open right. Hand empty."));
    Events().clear();
    QTest::keyClick(w.get(), Qt::Key_F4);
    said = Of(QAccessible::DescriptionChanged);
    QVERIFY(!said.empty());
    QVERIFY2(said.back().Description.startsWith(
                 "Hint: the tile red, pipes up and right at row 3, column 5 goes to row 10, "
                 "column 10."),
             qPrintable(said.back().Description));
  }

  // The statistics window's clock ticks each second without a word to the reader.
  void TheRunningClockIsNotAnnounced() {
    auto w = Open();
    QVERIFY(w);
    Probe(*w).Recording().ShowStatistics();
    StatisticsWindow* sw = Probe(*w).Recording().Window();
    QVERIFY(sw);
    QLabel* clock = sw->InPlayLabel();
    const QString before = clock->text();
    Events().clear();
    QTRY_VERIFY_WITH_TIMEOUT(clock->text() != before, 5000);
    for (const Sent& s : Of(QAccessible::NameChanged)) QVERIFY(s.Object != clock);
    // It still reads what it shows, and a new puzzle in play is told.
    QCOMPARE(Iface(clock)->text(QAccessible::Name), clock->text());
    Events().clear();
    Probe(*w).CbStart->click();
    bool told = false;
    for (const Sent& s : Of(QAccessible::NameChanged)) told |= s.Object == clock;
    QVERIFY(told);
    sw->close();
  }

  // The names in the player's language: English, and Japanese with its translation.
  void NamesFollowTheLanguage() {
    const CellFacts tile{3, 5, false, 1, {Side::Up, Side::Right}};
    const CellFacts empty{7, 7, true, kFree, {}};
    const HandFacts held{2, {14, 6}, std::nullopt};
    QCOMPARE(BoardTexts::Cell(tile), QString("row 3, column 5: red, pipes up and right"));
    QCOMPARE(BoardTexts::Hand(held), QString("Holding 2 tiles: pale green, magenta."));
    QTranslator ja;
    QVERIFY(ja.load(QLocale(QLocale::Japanese), "tesselka", "_", ":/i18n"));
    QCoreApplication::installTranslator(&ja);
    const QString cell = BoardTexts::Cell(tile), area = BoardTexts::Cell(empty);
    const QString hand = BoardTexts::Hand(held);
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(cell, QString::fromUtf8("3行5列: 赤、パイプは上と右"));
    QCOMPARE(area, QString::fromUtf8("7行7列: 空き、プレイエリア"));
    QCOMPARE(hand, QString::fromUtf8("タイルを2枚持っています: 淡い緑、マゼンタ。"));
  }

  // No reader: no interface is made, so the board's speaker has nobody to tell and works
  // nothing out.
  void NothingIsMadeWithoutAReader() {
    SetAccessEventTap(nullptr);
    auto w = Open();
    QVERIFY(w);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Right);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Space);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Down);
    QTest::keyClick(Probe(*w).Pict, Qt::Key_Space);
    const BoardSpeaker* speaker = BoardSpeaker::Of(Probe(*w).Pict);
    QVERIFY(speaker);
    QVERIFY(!speaker->Asked());
    // The toolkit has made the widgets' interfaces as they were shown, but nothing that costs:
    // no tip turned into a description, no list's entries view.
    QVERIFY(Probe(*w).CmType->accessibleDescription().isEmpty());
    for (DropDownList* list : {Probe(*w).CmType, Probe(*w).CmPiece, Probe(*w).CmLevel})
      QVERIFY(list->findChild<QAbstractItemView*>() == nullptr);
    SetAccessEventTap(Record);
  }
};

QTEST_MAIN(AccessWidgetTest)
#include "access_widget_test.moc"
