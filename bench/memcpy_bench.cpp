// SPDX-License-Identifier: MIT
// The floor for drawing a whole board: copying as many bytes as the board image holds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void BM_memcpy(benchmark::State& state) {
  const int cellSize = static_cast<int>(state.range(0));
  const size_t bytes = static_cast<size_t>(16 * cellSize) * (16 * cellSize) * sizeof(uint32_t);
  std::vector<uint32_t> from(bytes / sizeof(uint32_t), 0xFF102030u);
  std::vector<uint32_t> to(bytes / sizeof(uint32_t), 0xFF000000u);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_memcpy)
    ->Name("memcpy")
    ->Arg(16)
    ->Arg(32)
    ->Arg(48)
    ->Arg(64)  // a cell size 32 board at twice the board's pixels
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
