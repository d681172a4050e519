// SPDX-License-Identifier: MIT
// What the window's aids ask of the rules on the event thread: the pointer's shape on every
// pointer move, and the open ends when F2 is pressed. Both on the boards where they have the
// most to do.
#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "play/open_ends.h"
#include "play/pointer_hint.h"

namespace tesselka::bench {
namespace {

// Carrying the whole 100-tile block of a solved level-10 board over the empty board: every
// tile's target is looked at on every move.
void BM_PointerHintCarrying100(benchmark::State& state) {
  Game g(kSeed);
  SolvedPuzzle(g, 10);
  if (LiftFromSolved(g, true) != 100) state.SkipWithError("the block was not lifted whole");
  const double p = CellCentre(g.State, g.State.AreaFirst);
  int i = 0;
  for (auto _ : state) {
    const double d = (i++ % 7) - 3;  // a few pixels either way, landing and not
    benchmark::DoNotOptimize(HintAt(g.State, kButtonLeft, 0, p + d * 8, p - d * 8));
  }
}
BENCHMARK(BM_PointerHintCarrying100)
    ->Name("PointerHintCarrying100")
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_FindOpenEndsFull10(benchmark::State& state) {
  Game g(kSeed);
  SolvedPuzzle(g, 10);
  for (auto _ : state) benchmark::DoNotOptimize(FindOpenEnds(g.State));
}
BENCHMARK(BM_FindOpenEndsFull10)
    ->Name("FindOpenEndsFull10")
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tesselka::bench
