// SPDX-License-Identifier: MIT
// The record of games' share of a move: the CPU of every thread of the game, the writer's
// included, for each drop of a played game (its journal line, appended and synced), with a solve
// and a new puzzle every forty drops. Each drop is waited for, as drops seconds apart are.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "session/record_writer.h"

namespace tesselka::bench {
namespace {

void BM_RecordDrop(benchmark::State& state) {
  std::string dir = "/tmp/tesselka_bench_XXXXXX";
  if (::mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    RecordWriter record(dir + "/tesselka/statistics");
    uint64_t key = 1;
    int drops = 0;
    record.Seen({key, 5, 11, kNoResult});
    for (auto _ : state) {
      record.Dropped();
      if (++drops % 40 == 0) {
        record.Seen({key, 5, 11, kResultGenerated});
        record.Seen({++key, 5, 11, kNoResult});
      }
      record.WaitForWriter();
    }
    record.Close();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RecordDrop)
    ->Name("RecordDrop")
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace tesselka::bench
