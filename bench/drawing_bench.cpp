// SPDX-License-Identifier: MIT
// Board drawing into a bare canvas: the drawing code's own cost, without the window that
// shows the canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "assets/sheet_art.h"
#include "bench_boards.h"
#include "display/board_view.h"
#include "play/drag_drop.h"

namespace tesselka::bench {
namespace {

struct BareBoard {
  explicit BareBoard(int cellSize, double ratio = 1.0) : game(kSeed), view(game, canvas, sheets) {
    game.View = &view;
    game.State.CellSize = static_cast<int16_t>(cellSize);
    canvas.Resize(kBoardSize * cellSize, kBoardSize * cellSize, ratio);
  }

  DrawnPictures sheets;  // the game's pictures, drawn on first use
  Game game;
  Canvas canvas;
  BoardView view;
};

// A fresh level-10 puzzle, as after Start: tiles in the margin, the empty area black and the
// background pattern between them, so every kind of cell is drawn.
void BM_PaintBoardBare(benchmark::State& state) {
  BareBoard b(static_cast<int>(state.range(0)));
  FreshPuzzle(b.game, 10);
  for (auto _ : state) {
    b.view.PaintBoard();
    benchmark::DoNotOptimize(b.canvas.Image().Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintBoardBare)
    ->Name("PaintBoardBare")
    ->Arg(16)
    ->Arg(32)
    ->Arg(48)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same board on a screen of twice the board's pixels, drawn at the screen's pixels: at
// cell size 32 the image is 1024 x 1024, as many bytes as memcpy/64 copies.
void BM_PaintBoardRatio2(benchmark::State& state) {
  BareBoard b(static_cast<int>(state.range(0)), 2.0);
  FreshPuzzle(b.game, 10);
  b.view.PaintBoard();  // the tiles are drawn once per size, as in the game
  for (auto _ : state) {
    b.view.PaintBoard();
    benchmark::DoNotOptimize(b.canvas.Image().Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintBoardRatio2)
    ->Name("PaintBoardRatio2")
    ->Arg(24)
    ->Arg(32)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The first paint at ratio 2, when every tile on the board is drawn at its size.
void BM_FirstPaintRatio2(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<BareBoard>(static_cast<int>(state.range(0)), 2.0);
    FreshPuzzle(b->game, 10);
    state.ResumeTiming();
    b->view.PaintBoard();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FirstPaintRatio2)
    ->Name("FirstPaintRatio2")
    ->Arg(32)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond);

// Drawing the two sheets in code, as the game does at start instead of decoding the PNGs.
void BM_DrawSheets(benchmark::State& state) {
  for (auto _ : state) {
    Sheets sheets{DrawTileSheet(), DrawPatternSheet()};
    benchmark::DoNotOptimize(sheets.TileSheet.Data());
  }
}
BENCHMARK(BM_DrawSheets)->Name("DrawSheets")->Unit(benchmark::kMicrosecond);

// Carrying what a press on a solved level-10 board lifts, back and forth: one tile moved a few
// pixels at a time, or the whole 100-tile block moved by a cell.
void BM_DragMoveBare(benchmark::State& state) {
  const bool cluster = state.range(1) != 0;
  BareBoard b(static_cast<int>(state.range(0)));
  SolvedPuzzle(b.game, 10);
  b.view.PaintBoard();
  const int held = LiftFromSolved(b.game, cluster);
  if (held != (cluster ? kMaxTiles : 1)) {
    state.SkipWithError("the press did not lift what was expected");
    return;
  }
  const GameState& s = b.game.State;
  const double x0 = CellCentre(s, s.AreaFirst), y0 = x0;
  const double x1 = cluster ? x0 + s.CellSize : x0 + 7, y1 = cluster ? y0 : y0 + 5;
  bool there = false;
  for (auto _ : state) {
    there = !there;
    DragMove(b.game, kButtonLeft, 0, there ? x1 : x0, there ? y1 : y0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DragMoveBare)
    ->Name("DragMoveBare")
    ->ArgNames({"", "cluster"})
    ->Args({48, 0})
    ->Args({48, 1})
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tesselka::bench
