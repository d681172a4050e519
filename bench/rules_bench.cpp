// SPDX-License-Identifier: MIT
// The rules alone, without a screen: making a puzzle and grading a full board.
#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "play/check_solution.h"
#include "session/statistics_keeper.h"

namespace tesselka::bench {
namespace {

// Start, with no view: generation and the tray layout. Each iteration makes a new puzzle from
// the running random source, so one figure covers many puzzles, retries included.
void BM_NewPuzzle(benchmark::State& state) {
  Game g(kSeed);
  g.State.Level = static_cast<int16_t>(state.range(0));
  g.State.PieceCode = static_cast<int16_t>(state.range(1));
  for (auto _ : state) {
    NewPuzzle(g);
    benchmark::DoNotOptimize(g.State.BoardColor);
  }
}
BENCHMARK(BM_NewPuzzle)
    ->Name("NewPuzzle")
    ->ArgsProduct({{4, 7, 10}, {0, 1, 41}})  // pieces "1A", "1B", "5B"
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The check after every successful drop, on the board where it has the most to do: a full
// level-10 area that is the generated arrangement.
void BM_CheckSolution(benchmark::State& state) {
  Game g(kSeed);
  SolvedPuzzle(g, 10);
  for (auto _ : state) {
    g.State.ResultState = 0;
    CheckSolution(g);
    benchmark::DoNotOptimize(g.State.ResultState);
  }
  if (g.State.ResultState != 2) state.SkipWithError("the solved board was not recognised");
}
BENCHMARK(BM_CheckSolution)->Name("CheckSolution")->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GradeBoard(benchmark::State& state) {
  Game g(kSeed);
  SolvedPuzzle(g, 10);
  int grade = 0;
  for (auto _ : state) {
    grade = GradeBoard(g.State);
    benchmark::DoNotOptimize(grade);
  }
  if (grade != 2) state.SkipWithError("the solved board was not recognised");
}
BENCHMARK(BM_GradeBoard)->Name("GradeBoard")->Repetitions(9)->ReportAggregatesOnly(true);

// The record of games looks at the game after every repaint that changed the puzzle or its
// result: the puzzle's key, then the look itself on a puzzle it already follows.
void BM_PuzzleKey(benchmark::State& state) {
  Game g(kSeed);
  SolvedPuzzle(g, 10);
  for (auto _ : state) benchmark::DoNotOptimize(PuzzleKey(g.State));
}
BENCHMARK(BM_PuzzleKey)->Name("PuzzleKey")->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ObserveSamePuzzle(benchmark::State& state) {
  Game g(kSeed);
  FreshPuzzle(g, 10);
  StatisticsKeeper keeper;
  int64_t now = 0;
  keeper.Observe(g.State, now);
  for (auto _ : state) benchmark::DoNotOptimize(keeper.Observe(g.State, ++now));
}
BENCHMARK(BM_ObserveSamePuzzle)
    ->Name("ObserveSamePuzzle")
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tesselka::bench
