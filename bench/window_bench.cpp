// Board drawing through the real window: a Form1 shown on the toolkit's offscreen platform,
// its board view painting into the canvas the board surface shows. The first figure of each
// pair is the drawing call as the rules make it; the "Shown" one adds the toolkit's part, the
// queued flush and the surface's repaint of the changed rectangle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "bench_boards.h"
#include "display/window/main_window.h"
#include "display/window_fit.h"
#include "platform/qt/board_surface.h"
#include "play/drag_drop.h"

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
    window.Pict->installEventFilter(&counter);
    window.show();
    ok = ProcessUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    const int frame = window.Pict->FrameThickness();
    window.resize(kBoardSize * cellSize + frame, kBoardTop + kBoardSize * cellSize + frame);
    ok = ok && ProcessUntil([&] {
           return window.GameData().State.CellSize == cellSize &&
                  window.BoardCanvas().Image().Width() == kBoardSize * cellSize;
         });
    Settle();
  }

  Game& game() { return window.GameData(); }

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
