// SPDX-License-Identifier: MIT
// Undo and the autosave's share of the event thread: one undo of a cluster drop, the memory a
// full history takes, and the state file's text made between steps (the write itself happens
// on the writer's thread and is measured beside it for scale).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench_boards.h"
#include "persist/files/file_io.h"
#include "persist/state_file/saved_game.h"
#include "play/drag_drop.h"
#include "play/undo_history.h"
#include "state/choices.h"

namespace tesselka::bench {
namespace {

// A level-10 solved board whose whole block of 100 tiles is carried one cell down: the
// largest drop there is. The history holds that drop; the iterations undo it and redo it in
// turn, the two being the same work (a board restored), so the figure is the time of one
// undo. The game here draws nothing: the repaint that follows an undo in the window is the
// board painting the paint figures measure.
void BM_UndoClusterDrop(benchmark::State& state) {
  Game g(kSeed);
  SolvedPuzzle(g, 10);
  UndoHistory h;
  h.Start(g.State);
  const int held = LiftFromSolved(g, true);
  const double x = CellCentre(g.State, g.State.AreaFirst);
  Drop(g, kButtonLeft, 0, x, x + g.State.CellSize);
  if (held != 100 || g.State.Hold.DragState != 0 || !h.Record(g.State)) {
    state.SkipWithError("the cluster drop did not happen");
    return;
  }
  for (auto _ : state) {
    if (h.UndoSteps() != 0)
      h.Undo(g);
    else
      h.Redo(g);
    benchmark::DoNotOptimize(g.State.BoardColor);
  }
}
BENCHMARK(BM_UndoClusterDrop)->Name("UndoClusterDrop")->Repetitions(9)->ReportAggregatesOnly(true);

// 1,000 steps kept, each a new level-10 puzzle: every step brings its own solution, the most a
// step can cost. The counter "kb" is the history's memory.
void BM_UndoMemory1000(benchmark::State& state) {
  Game g(kSeed);
  FreshPuzzle(g, 10);
  UndoHistory h;
  h.Start(g.State);
  for (size_t i = 0; i < kUndoDepth; ++i) {
    NewPuzzle(g);
    h.Record(g.State);
  }
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = h.MemoryBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["kb"] = static_cast<double>(bytes) / 1024.0;
  state.counters["steps"] = static_cast<double>(h.UndoSteps());
}
BENCHMARK(BM_UndoMemory1000)->Name("UndoMemory1000")->Iterations(1);

// 1,000 drops within one puzzle, the usual history: the steps share the puzzle's solution.
void BM_UndoMemory1000Drops(benchmark::State& state) {
  Game g(kSeed);
  FreshPuzzle(g, 10);
  g.State.MouseConfig = kLiftOneConfig;
  UndoHistory h;
  h.Start(g.State);
  // One tile of the tray walks between two free cells of a row.
  int from = -1, row = -1;
  for (int y = 0; y < kBoardSize && from < 0; ++y)
    for (int x = 0; x + 1 < kBoardSize && from < 0; ++x)
      if (g.State.BoardColor[y][x] == 0 && g.State.BoardColor[y][x + 1] == 0) from = x, row = y;
  int tx = -1, ty = -1;
  for (int y = 0; y < kBoardSize && tx < 0; ++y)
    for (int x = 0; x < kBoardSize && tx < 0; ++x)
      if (g.State.BoardColor[y][x] > 0) tx = x, ty = y;
  const GameState& s = g.State;
  auto carry = [&](int fx, int fy, int to) {
    PickUp(g, kButtonLeft, 0, CellCentre(s, fx), CellCentre(s, fy));
    Drop(g, kButtonLeft, 0, CellCentre(s, to), CellCentre(s, row));
  };
  if (from < 0 || tx < 0) {
    state.SkipWithError("no free cells for the walk");
    return;
  }
  carry(tx, ty, from);
  h.Start(g.State);
  for (size_t i = 0; i < kUndoDepth; ++i) {
    const int at = from + static_cast<int>(i % 2);
    carry(at, row, at == from ? from + 1 : from);
    h.Record(g.State);
  }
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = h.MemoryBytes();
    benchmark::DoNotOptimize(bytes);
  }
  if (h.UndoSteps() != kUndoDepth) state.SkipWithError("the walk was not 1,000 steps");
  state.counters["kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_UndoMemory1000Drops)->Name("UndoMemory1000Drops")->Iterations(1);

// Where the window reports itself when it saves, in twips.
constexpr WindowPlace kPlace{1500, 900};

// The autosave's whole cost on the event thread: the 73 lines made from the game.
void BM_AutosaveText(benchmark::State& state) {
  Game g(kSeed);
  FreshPuzzle(g, 10);
  for (auto _ : state) {
    std::string text = StateText(g.State, kPlace);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_AutosaveText)->Name("AutosaveText")->Repetitions(9)->ReportAggregatesOnly(true);

// The part kept off the event thread, for scale: write, fsync and rename in a temporary folder.
void BM_AutosaveWrite(benchmark::State& state) {
  Game g(kSeed);
  FreshPuzzle(g, 10);
  const std::string text = StateText(g.State, kPlace);
  std::string dir = "/tmp/tesselka_bench_XXXXXX";
  if (::mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = dir + "/Tesselka.dat";
  for (auto _ : state) {
    if (!ReplaceFile(path, text)) state.SkipWithError("the write failed");
  }
  std::remove(path.c_str());
  ::rmdir(dir.c_str());
}
BENCHMARK(BM_AutosaveWrite)
    ->Name("AutosaveWrite")
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
}  // namespace tesselka::bench
