// SPDX-License-Identifier: MIT
// F6 and the settings file through the real window on the offscreen platform. The settings
// live in a temporary configuration folder named by XDG_CONFIG_HOME before the toolkit
// starts, exactly as the game finds the player's own folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <memory>

#include "app/window/main_window.h"
#include "assets/symbol_art.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "platform/qt/settings_store.h"
#include "window_fixture.h"

using namespace tesselka;

namespace {

// Made before the toolkit starts (see main) and removed when the program ends.
QTemporaryDir& ConfigDir() {
  static QTemporaryDir dir;
  return dir;
}

QString ConfigFile() {
  return ConfigDir().filePath("tesselka/tesselka.ini");
}

struct Cell {
  int X = -1, Y = -1;
  int16_t Color = 0;
};

// The first tile in reading order.
Cell FirstTile(const GameState& s) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (s.BoardColor[y][x] > 0) return {x, y, s.BoardColor[y][x]};
  return {};
}

// The canvas pixels of one cell, row by row.
std::vector<uint32_t> CellPixels(Form1& w, int cx, int cy) {
  const int s = Probe(w).GameData().State.CellSize;
  std::vector<uint32_t> out;
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i)
      out.push_back(Probe(w).BoardCanvas().Image().At(cx * s + i, cy * s + j));
  return out;
}

// Whether the picture with its top-left corner at canvas pixel (x0, y0) carries the inks of
// colour `color`'s symbol.
bool ShowsSymbol(Form1& w, int x0, int y0, int color) {
  const int s = Probe(w).GameData().State.CellSize;
  const SymbolGlyph g = DrawSymbol(color, s);
  const PixelImage& img = Probe(w).BoardCanvas().Image();
  for (int y = 0; y < g.Box; ++y) {
    for (int x = 0; x < g.Box; ++x) {
      const Ink ink = g.At(x, y);
      const uint32_t got = img.At(x0 + g.Offset + x, y0 + g.Offset + y);
      if (ink == Ink::White && got != kSymbolWhite) return false;
      if (ink == Ink::Black && got != kSymbolBlack) return false;
    }
  }
  return true;
}

bool CellShowsSymbol(Form1& w, const Cell& c) {
  const int s = Probe(w).GameData().State.CellSize;
  return ShowsSymbol(w, c.X * s, c.Y * s, c.Color);
}

}  // namespace

class SymbolsWidgetTest : public QObject, public fixtures::WindowFixture {
  Q_OBJECT

 private slots:
  void init() {
    QFile::remove(StatePath());
    QFile::remove(ConfigFile());
  }

  void theSettingsFileIsInTheUsersConfigurationFolder() {
    SettingsStore store;
    QCOMPARE(QDir::cleanPath(store.FileName()), QDir::cleanPath(ConfigFile()));
  }

  // A second store on the same file is the next run: it reads what the first one wrote,
  // without the first being closed.
  void valuesWrittenAreThereForTheNextRun() {
    {
      SettingsStore first;
      first.SetBool("display/symbols", true);
      first.SetInt("stats/best", -40);
      first.SetString("language", "ja, en; de=x");
    }
    SettingsStore next;
    QCOMPARE(next.GetBool("display/symbols", false), true);
    QCOMPARE(next.GetInt("stats/best", 0), -40);
    QCOMPARE(next.GetString("language", ""), std::string("ja, en; de=x"));
  }

  void aDamagedSettingsFileReadsAsTheFallbacks_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not a boolean") << QByteArray("[display]\nsymbols=maybe\n");
    QTest::newRow("a list") << QByteArray("[display]\nsymbols=true, false\n");
    static const char noise[] = "\x01\xff[[=\n\x00symbols=true";
    QTest::newRow("binary noise") << QByteArray(noise, sizeof noise - 1);
    QTest::newRow("empty") << QByteArray();
  }

  void aDamagedSettingsFileReadsAsTheFallbacks() {
    QFETCH(QByteArray, text);
    QDir().mkpath(ConfigDir().filePath("tesselka"));
    QFile f(ConfigFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    SettingsStore store;
    QCOMPARE(store.GetBool("display/symbols", false), false);
    QCOMPARE(store.GetBool("display/symbols", true), true);
    auto w = Open();
    QVERIFY(w);
    QVERIFY(!Probe(*w).Symbols->Shown());
  }

  void symbolsAreOffAtFirstStartAndNothingIsWritten() {
    auto w = Open();
    QVERIFY(w);
    QVERIFY(!Probe(*w).Symbols->Shown());
    const Cell c = FirstTile(Probe(*w).GameData().State);
    QVERIFY(c.Color > 0);
    QVERIFY(!CellShowsSymbol(*w, c));
    w.reset();
    QVERIFY(!QFile::exists(ConfigFile()));
  }

  void f6TurnsTheSymbolsOnAndTheNextRunKeepsThem() {
    auto w = Open();
    QVERIFY(w);
    const Cell c = FirstTile(Probe(*w).GameData().State);
    QVERIFY(c.Color > 0);
    const std::vector<uint32_t> plain = CellPixels(*w, c.X, c.Y);

    QTest::keyClick(w.get(), Qt::Key_F6);
    QVERIFY(Probe(*w).Symbols->Shown());
    QVERIFY(CellShowsSymbol(*w, c));
    QTest::keyClick(w.get(), Qt::Key_Escape);  // closes and saves the board
    QTRY_VERIFY(!w->isVisible());
    w.reset();
    QVERIFY(QFile::exists(ConfigFile()));

    w = Open();
    QVERIFY(w);
    QVERIFY(Probe(*w).Symbols->Shown());
    QCOMPARE(int(Probe(*w).GameData().State.BoardColor[c.Y][c.X]), int(c.Color));
    QVERIFY(CellShowsSymbol(*w, c));

    // Off again: the same board as before, pixel for pixel, and kept off for the next run.
    QTest::keyClick(w.get(), Qt::Key_F6);
    QVERIFY(!Probe(*w).Symbols->Shown());
    QVERIFY(CellPixels(*w, c.X, c.Y) == plain);
    w.reset();
    w = Open();
    QVERIFY(w);
    QVERIFY(!Probe(*w).Symbols->Shown());
  }

  // A window-wide key like Enter and Esc: it works with the focus on the tool bar.
  void f6WorksWithTheFocusOnTheToolBar() {
    auto w = Open();
    QVERIFY(w);
    const QList<QWidget*> focuses = {Probe(*w).CmType, Probe(*w).CbStart, Probe(*w).Pict};
    for (QWidget* focus : focuses) {
      focus->setFocus();
      const bool before = Probe(*w).Symbols->Shown();
      QTest::keyClick(focus, Qt::Key_F6);
      QCOMPARE(Probe(*w).Symbols->Shown(), !before);
    }
  }

  // Turning the symbols on while a tile is in the hand redraws it where it was, with its
  // symbol, instead of leaving it hidden until the pointer moves.
  void f6WhileATileIsHeldShowsItInTheHand() {
    auto w = Open();
    QVERIFY(w);
    GameState& s = Probe(*w).GameData().State;
    s.MouseConfig = "SSSS,SSSS,SSSS,SSSS";
    const Cell c = FirstTile(s);
    QVERIFY(c.Color > 0);
    const int f = Probe(*w).Pict->FrameThickness() / 2;
    const QPoint from(f + c.X * s.CellSize + 10, f + c.Y * s.CellSize + 12);
    QTest::mousePress(Probe(*w).Pict, Qt::LeftButton, {}, from);
    QCOMPARE(int(s.Hold.DragState), -1);
    QTest::mouseMove(Probe(*w).Pict, from + QPoint(43, 57));
    const int x0 = s.Hold.LastX, y0 = s.Hold.LastY;
    QVERIFY(!ShowsSymbol(*w, x0, y0, c.Color));
    QTest::keyClick(w.get(), Qt::Key_F6);
    QVERIFY(ShowsSymbol(*w, x0, y0, c.Color));
    QCOMPARE(int(s.Hold.LastX), x0);
    QCOMPARE(int(s.Hold.LastY), y0);
    QTest::mouseRelease(Probe(*w).Pict, Qt::LeftButton, {}, from + QPoint(43, 57));
  }
};

int main(int argc, char** argv) {
  qputenv("XDG_CONFIG_HOME", ConfigDir().path().toUtf8());
  QApplication app(argc, argv);
  SymbolsWidgetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "symbols_widget_test.moc"
