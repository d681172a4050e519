// SPDX-License-Identifier: MIT
// Board drawing through the real window: a Form1 shown on the toolkit's offscreen platform,
// its board view painting into the canvas the board surface shows. The first figure of each
// pair is the drawing call as the rules make it; the "Shown" one adds the toolkit's part, the
// queued flush and the surface's repaint of the changed rectangle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "app/window/main_window.h"
#include "bench_boards.h"
#include "geometry/window_fit.h"
#include "platform/qt/board_surface.h"
#include "play/drag_drop.h"
#include "tests/support/form1_probe.h"

namespace tesselka::bench {
namespace {

// Counts the board surface's paint events, so that a benchmark knows when the toolkit has
// shown what was drawn.
class PaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

template <typename Done>
bool ProcessUntil(Done done, int timeoutMs = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// A shown window with its board at the given cell size; no state file, so it starts fresh.
struct ShownWindow {
  explicit ShownWindow(int cellSize) : window(dir.filePath("Tesselka.dat").toStdString(), kSeed) {
    Probe(window).Pict->installEventFilter(&counter);
    window.show();
    ok = ProcessUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    const int frame = Probe(window).Pict->FrameThickness();
    window.resize(kBoardSize * cellSize + frame, kBoardTop + kBoardSize * cellSize + frame);
    ok = ok && ProcessUntil([&] {
           return Probe(window).GameData().State.CellSize == cellSize &&
                  Probe(window).BoardCanvas().Image().Width() == kBoardSize * cellSize;
         });
    Settle();
  }

  Game& game() { return Probe(window).GameData(); }

  // Lets the toolkit show everything drawn so far; true once at least one repaint came.
  bool Show() {
    const int before = counter.Paints;
    return ProcessUntil([&] { return counter.Paints > before; });
  }

  void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QTemporaryDir dir;
  PaintCounter counter;
  Form1 window;
  bool ok = false;
};

void PaintBoard(benchmark::State& state, bool timeShowing) {
  ShownWindow w(static_cast<int>(state.range(0)));
  if (!w.ok) {
    state.SkipWithError("the window did not come up at that cell size");
    return;
  }
  FreshPuzzle(w.game(), 10);
  w.Settle();
  Screen* view = w.game().View;
  for (auto _ : state) {
    view->PaintBoard();
    if (!timeShowing) state.PauseTiming();
    const bool shown = w.Show();
    if (!timeShowing) state.ResumeTiming();
    if (!shown) {
      state.SkipWithError("the board surface was not repainted");
      break;
    }
  }
}

void BM_PaintBoard(benchmark::State& state) {
  PaintBoard(state, false);
}
void BM_PaintBoardShown(benchmark::State& state) {
  PaintBoard(state, true);
}
BENCHMARK(BM_PaintBoard)
    ->Name("PaintBoard")
    ->Arg(16)
    ->Arg(32)
    ->Arg(48)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintBoardShown)
    ->Name("PaintBoardShown")
    ->Arg(16)
    ->Arg(32)
    ->Arg(48)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// As DragMoveBare, through the window: one tile or the whole 100-tile block of a solved
// level-10 board carried back and forth.
void DragMoveIn(benchmark::State& state, bool timeShowing) {
  const bool cluster = state.range(1) != 0;
  ShownWindow w(static_cast<int>(state.range(0)));
  if (!w.ok) {
    state.SkipWithError("the window did not come up at that cell size");
    return;
  }
  Game& g = w.game();
  SolvedPuzzle(g, 10);
  g.View->PaintBoard();
  w.Show();
  if (LiftFromSolved(g, cluster) != (cluster ? kMaxTiles : 1)) {
    state.SkipWithError("the press did not lift what was expected");
    return;
  }
  const GameState& s = g.State;
  const double x0 = CellCentre(s, s.AreaFirst), y0 = x0;
  const double x1 = cluster ? x0 + s.CellSize : x0 + 7, y1 = cluster ? y0 : y0 + 5;
  bool there = false;
  for (auto _ : state) {
    there = !there;
    DragMove(g, kButtonLeft, 0, there ? x1 : x0, there ? y1 : y0);
    if (!timeShowing) state.PauseTiming();
    const bool shown = w.Show();
    if (!timeShowing) state.ResumeTiming();
    if (!shown) {
      state.SkipWithError("the board surface was not repainted");
      break;
    }
  }
}

void BM_DragMove(benchmark::State& state) {
  DragMoveIn(state, false);
}
void BM_DragMoveShown(benchmark::State& state) {
  DragMoveIn(state, true);
}
BENCHMARK(BM_DragMove)
    ->Name("DragMove")
    ->ArgNames({"", "cluster"})
    ->Args({48, 0})
    ->Args({48, 1})
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DragMoveShown)
    ->Name("DragMoveShown")
    ->ArgNames({"", "cluster"})
    ->Args({48, 0})
    ->Args({48, 1})
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Pointer motions as a hand carrying something makes them: 4 pixels apart, back and forth
// over four cells at 48, with a pixel of jitter up and down. At 48 the snapped cell changes
// every 12 motions.
constexpr int kMotions = 200;
constexpr int kMotionStep = 4;
constexpr int kMotionSpan = 4 * 48;

QPoint MotionOffset(int i) {
  const int period = 2 * kMotionSpan / kMotionStep;
  const int k = i % period;
  const int x = k <= period / 2 ? k * kMotionStep : (period - k) * kMotionStep;
  return {x, i % 2};
}

// A motion as the toolkit delivers it to the widget under the pointer, with the left button
// held; then whatever it queued (the surface's flush, the repaint) is run.
void Motion(QWidget* target, QPoint local) {
  QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(target->mapTo(target->window(), local)),
                QPointF(target->mapToGlobal(local)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

void Press(QWidget* target, QPoint local) {
  QMouseEvent e(
      QEvent::MouseButtonPress, QPointF(local), QPointF(target->mapTo(target->window(), local)),
      QPointF(target->mapToGlobal(local)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// The whole 100-tile block of a solved level-10 board carried at 48 through the real board
// surface: each iteration is kMotions motions, the rules, the drawing and the surface's own
// repaint included. CPU time of the whole process, so the toolkit's part counts wherever it
// runs.
void BM_DragMotion48(benchmark::State& state) {
  ShownWindow w(48);
  if (!w.ok) {
    state.SkipWithError("the window did not come up at that cell size");
    return;
  }
  Game& g = w.game();
  SolvedPuzzle(g, 10);
  g.State.MouseConfig = kLiftAllConfig;
  g.View->PaintBoard();
  w.Show();
  const int f = Probe(w.window).Pict->FrameThickness() / 2;
  const int c = static_cast<int>(CellCentre(g.State, g.State.AreaFirst));
  const QPoint at(f + c, f + c);
  Press(Probe(w.window).Pict, at);
  if (g.State.Hold.DragState + 1 != kMaxTiles) {
    state.SkipWithError("the press did not lift the whole block");
    return;
  }
  Motion(Probe(w.window).Pict, at);
  const int paintsBefore = w.counter.Paints;
  for (auto _ : state)
    for (int i = 0; i < kMotions; ++i) Motion(Probe(w.window).Pict, at + MotionOffset(i));
  if (w.counter.Paints == paintsBefore) state.SkipWithError("the board was never repainted");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMotions);
}
BENCHMARK(BM_DragMotion48)
    ->Name("DragMotion48")
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The floor for the figure above: a plain widget of the board's size at 48 that repaints all
// of its 512 x 512 picture on every motion, fed the same motions the same way.
class BareRepaint : public QWidget {
 public:
  BareRepaint() : image_(512, 512, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::darkCyan);
    resize(image_.size());
  }
  int Paints = 0;

 protected:
  void mouseMoveEvent(QMouseEvent* /*e*/) override { update(); }
  void paintEvent(QPaintEvent* e) override {
    ++Paints;
    QPainter p(this);
    p.drawImage(e->rect().topLeft(), image_, e->rect());
  }

 private:
  QImage image_;
};

void BM_BareMotion512(benchmark::State& state) {
  BareRepaint bare;
  bare.show();
  if (!ProcessUntil([&] { return bare.windowHandle() && bare.windowHandle()->isExposed(); })) {
    state.SkipWithError("the bare widget did not come up");
    return;
  }
  const QPoint at(24, 24);
  Motion(&bare, at);
  for (auto _ : state) {
    const int before = bare.Paints;
    for (int i = 0; i < kMotions; ++i) Motion(&bare, at + MotionOffset(i));
    if (bare.Paints - before != kMotions) {
      state.SkipWithError("not every motion was repainted");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMotions);
}
BENCHMARK(BM_BareMotion512)
    ->Name("BareMotion512")
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void Release(QWidget* target, QPoint local) {
  QMouseEvent e(QEvent::MouseButtonRelease, QPointF(local),
                QPointF(target->mapTo(target->window(), local)),
                QPointF(target->mapToGlobal(local)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// One tile of a fresh level-10 puzzle walks at 48 between two free cells of the play area,
// through the real board surface: the press and the motion untimed, the release timed with
// what it queues. Each release is a whole step, the drop with its record for undo and, when
// autosave is on, the save scheduled. The save itself comes once the drops stop: the text
// (AutosaveText) when the event loop has been quiet a while, the write on the writer's
// thread. So this is the event thread's own CPU time for the drop.
void DropIn(benchmark::State& state, bool autosave) {
  ShownWindow w(48);
  if (!w.ok) {
    state.SkipWithError("the window did not come up at that cell size");
    return;
  }
  Probe(w.window).SetAutosaving(autosave);
  Game& g = w.game();
  FreshPuzzle(g, 10);
  g.State.MouseConfig = kLiftOneConfig;
  g.View->PaintBoard();
  w.Show();
  const GameState& s = g.State;
  int tx = -1, ty = -1, ax = -1, row = -1;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      if (tx < 0 && s.BoardColor[y][x] > 0) tx = x, ty = y;
      if (ax < 0 && y >= s.AreaFirst && y <= s.AreaLast && x >= s.AreaFirst && x < s.AreaLast &&
          s.BoardColor[y][x] == 0 && s.BoardColor[y][x + 1] == 0)
        ax = x, row = y;
    }
  if (tx < 0 || ax < 0) {
    state.SkipWithError("no tile and two free cells for the walk");
    return;
  }
  const int f = Probe(w.window).Pict->FrameThickness() / 2;
  auto at = [&](int x, int y) {
    return QPoint(f + static_cast<int>(CellCentre(s, x)), f + static_cast<int>(CellCentre(s, y)));
  };
  auto carried = [&](int x) { return s.BoardColor[row][x] > 0 && !s.Hold.Holding(); };
  Press(Probe(w.window).Pict, at(tx, ty));
  Motion(Probe(w.window).Pict, at(ax, row));
  Release(Probe(w.window).Pict, at(ax, row));
  w.Settle();
  int here = ax;
  bool walked = true;
  for (auto _ : state) {
    state.PauseTiming();
    // The last release put the tile down where it was let go.
    walked = carried(here) && s.BoardColor[row][here == ax ? ax + 1 : ax] == 0;
    if (!walked) {
      state.SkipWithError("the tile was not dropped");
      break;
    }
    const int there = here == ax ? ax + 1 : ax;
    Press(Probe(w.window).Pict, at(here, row));
    Motion(Probe(w.window).Pict, at(there, row));
    state.ResumeTiming();
    Release(Probe(w.window).Pict, at(there, row));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    here = there;
  }
  if (!walked) return;
  if (!carried(here)) {
    state.SkipWithError("the tile was not dropped");
    return;
  }
  // The drops asked for a save, or did not; the one asked for then reaches the file.
  Autosave* saving = Probe(w.window).AutosaveOf();
  if (saving->Scheduled() != autosave) {
    state.SkipWithError(autosave ? "no save was scheduled" : "a save was scheduled");
    return;
  }
  if (autosave) {
    if (!ProcessUntil([&] { return !saving->Scheduled(); }))
      state.SkipWithError("the save never came");
    saving->WaitForWriter();
    if (!QFile::exists(QString::fromStdString(Probe(w.window).StatePath())))
      state.SkipWithError("the save was not written");
  }
}

void BM_DropWithAutosave(benchmark::State& state) {
  DropIn(state, true);
}
void BM_DropWithoutAutosave(benchmark::State& state) {
  DropIn(state, false);
}
BENCHMARK(BM_DropWithAutosave)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DropWithoutAutosave)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tesselka::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The window needs no screen to be measured; a display given explicitly is used as it is.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
