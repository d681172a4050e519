// SPDX-License-Identifier: MIT
// Painting the board with the colour symbols on, beside the same board painted plain. The
// symbols come from a stamped copy of the scaled tile sheet, so the two should cost the same;
// the ratio of the two means (symbols:1 over symbols:0) shows whether they still do.
#include <benchmark/benchmark.h>

#include "assets/sheet_art.h"
#include "bench_boards.h"
#include "display/board_view.h"

namespace tesselka::bench {
namespace {

// A fresh level-10 puzzle, as after Start, so every kind of cell is drawn: the tiles in the
// margin, the empty area and the pattern. The first paint builds the sheet for the size, as
// the game's first paint does, and is left out of the timing.
void BM_PaintBoardSymbols(benchmark::State& state) {
  const int cellSize = static_cast<int>(state.range(0));
  DrawnPictures sheets;
  Game game(kSeed);
  Canvas canvas;
  BoardView view(game, canvas, sheets);
  game.View = &view;
  game.State.CellSize = static_cast<int16_t>(cellSize);
  canvas.Resize(kBoardSize * cellSize, kBoardSize * cellSize);
  FreshPuzzle(game, 10);
  view.SetSymbols(state.range(1) != 0);
  view.PaintBoard();
  for (auto _ : state) {
    view.PaintBoard();
    benchmark::DoNotOptimize(canvas.Image().Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintBoardSymbols)
    ->Name("PaintBoardSymbols")
    ->ArgNames({"", "symbols"})
    ->Args({48, 0})
    ->Args({48, 1})
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The first paint at a cell size, which builds the scaled sheet for it (and with the symbols
// on, the stamped copy too): what each new size costs while the window's border is dragged.
void BM_FirstPaintAtASize(benchmark::State& state) {
  const int cellSize = static_cast<int>(state.range(0));
  DrawnPictures sheets;
  Game game(kSeed);
  Canvas canvas;
  canvas.Resize(kBoardSize * cellSize, kBoardSize * cellSize);
  FreshPuzzle(game, 10);
  game.State.CellSize = static_cast<int16_t>(cellSize);
  for (auto _ : state) {
    BoardView view(game, canvas, sheets);
    view.SetSymbols(state.range(1) != 0);
    view.PaintBoard();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FirstPaintAtASize)
    ->Name("FirstPaintAtASize")
    ->ArgNames({"", "symbols"})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({48, 0})
    ->Args({48, 1});

}  // namespace
}  // namespace tesselka::bench
