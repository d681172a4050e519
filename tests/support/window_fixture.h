// SPDX-License-Identifier: MIT
// The real window for the QtTest widget tests on the offscreen platform: a state file in a
// temporary folder of the test's own, the window opened on it, and the few ways the tests reach
// into the board, the dialogs and the toolkit's paints.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/window/main_window.h"
#include "form1_probe.h"
#include "platform/qt/board_surface.h"
#include "text_files.h"

namespace tesselka::fixtures {

// Whole files by the toolkit's own paths.
inline std::string ReadFile(const QString& path) {
  return ReadFile(path.toStdString());
}

inline void WriteFile(const QString& path, const std::string& text) {
  WriteFile(path.toStdString(), text);
}

// Runs `act` on the next modal dialog once it is open.
inline void OnNextModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

// Clicks the button of a message box whose text, without its access-key mark, starts with
// `text`; false when `dialog` is no message box or has no such button.
inline bool ClickButton(QWidget* dialog, const QString& text) {
  auto* box = qobject_cast<QMessageBox*>(dialog);
  if (!box) return false;
  for (QAbstractButton* b : box->buttons())
    if (b->text().remove('&').startsWith(text)) {
      b->click();
      return true;
    }
  return false;
}

// The centre of cell (x, y) in the surface's widget coordinates.
inline QPoint CellCentre(Form1& w, int x, int y) {
  const int s = Probe(w).GameData().State.CellSize;
  const int f = Probe(w).Pict->FrameThickness() / 2;
  return QPoint(f + x * s + s / 2, f + y * s + s / 2);
}

// Gathers what the toolkit repaints of a widget it is installed on as an event filter.
class PaintLog : public QObject {
 public:
  int Paints = 0;
  QRegion Painted;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++Paints;
      Painted += static_cast<QPaintEvent*>(e)->region();
    }
    return false;
  }
};

// How a test's window is opened. Exposed is always waited for; tests of keys also wait for the
// window to be the active one, and tests that look at the first paints let the toolkit settle.
struct WindowOpening {
  uint64_t Seed = 42;
  bool Activate = false;
  bool Settle = false;
};

// The window opened on Tesselka.dat in a temporary folder; nullptr when the window is not
// exposed (or not made active, when asked).
inline std::unique_ptr<Form1> OpenWindow(const QString& statePath, const WindowOpening& how) {
  auto w = std::make_unique<Form1>(statePath.toStdString(), how.Seed);
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
  if (how.Activate) {
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
  }
  if (how.Settle) QApplication::processEvents();
  return w;
}

// Presses a key on the board `times` times and lets the window act on them.
inline void Key(Form1& w, Qt::Key k, Qt::KeyboardModifiers m = {}, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(Probe(w).Pict, k, m);
  QApplication::processEvents();
}

// Walks the keyboard cursor to (x, y) with the arrows; it must be shown already.
inline void WalkTo(Form1& w, int x, int y) {
  const KeyCursor& c = Probe(w).Keys().Cursor();
  while (c.X < x) Key(w, Qt::Key_Right);
  while (c.X > x) Key(w, Qt::Key_Left);
  while (c.Y < y) Key(w, Qt::Key_Down);
  while (c.Y > y) Key(w, Qt::Key_Up);
}

// A base for a QtTest class (after QObject): the temporary folder lives as long as the test
// object, so every test function finds the same folder and the same state file path.
class WindowFixture {
 public:
  explicit WindowFixture(WindowOpening how = {}) : how_(how) {}

  const QTemporaryDir& Folder() const { return dir_; }
  QString StatePath() const { return dir_.filePath("Tesselka.dat"); }
  std::unique_ptr<Form1> Open() const { return OpenWindow(StatePath(), how_); }

 private:
  QTemporaryDir dir_;
  WindowOpening how_;
};

}  // namespace tesselka::fixtures
