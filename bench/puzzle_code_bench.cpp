// SPDX-License-Identifier: MIT
// Puzzle codes: the code of the puzzle in play, which makes the puzzle again from its seed to
// be sure the seed still names it, and reading a code back.
#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "generator/puzzle_code.h"

namespace tesselka::bench {
namespace {

GameState PuzzleOfLevel(int level, int16_t piece, bool seedKnown) {
  GameState s;
  s.Level = static_cast<int16_t>(level);
  s.PieceCode = piece;
  SetArea(s);
  MakePuzzleFromSeed(s, kSeed);
  if (!seedKnown) s.PuzzleSeed.reset();
  return s;
}

// Ctrl+C or the statistics window: a short code (one generation to check the seed) or a long
// one (the solution spelt out).
void BM_PuzzleCode(benchmark::State& state) {
  const GameState s = PuzzleOfLevel(static_cast<int>(state.range(0)), 41, state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(PuzzleCode(s));
}
BENCHMARK(BM_PuzzleCode)
    ->Name("PuzzleCode")
    ->ArgsProduct({{4, 10}, {1, 0}})  // seed known: short code; not known: long code
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Ctrl+V or --puzzle: reading a code and checking a long code's arrangement.
void BM_DecodePuzzleCode(benchmark::State& state) {
  const std::string code =
      *PuzzleCode(PuzzleOfLevel(static_cast<int>(state.range(0)), 41, state.range(1) != 0));
  for (auto _ : state) benchmark::DoNotOptimize(DecodePuzzleCode(code));
}
BENCHMARK(BM_DecodePuzzleCode)
    ->Name("DecodePuzzleCode")
    ->ArgsProduct({{4, 10}, {1, 0}})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tesselka::bench
