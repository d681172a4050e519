// SPDX-License-Identifier: MIT
// Writes a state file whose puzzle is solved as generated, so that the game starts with the
// result banner animating: the start the banner's CPU figure is measured from.
//   tesselka_solved_state FILE
#include <cstdio>
#include <fstream>
#include <string>

#include "bench_boards.h"
#include "persist/state_file/state_file.h"

int main(int argc, char** argv) {
  using namespace tesselka;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  // The first-start choices: type "A", piece "2B", level 5 (list indexes 0, 3, 1).
  Game g(bench::kSeed);
  bench::SolvedPuzzle(g, 5, 11);
  g.State.CellSize = 32;
  g.State.ResultState = kResultGenerated;
  g.State.MouseConfig = kDefaultMouseConfig;

  StateFileData d;
  StoreGame(g.State, d);
  d.TypeIndex = 0;
  d.PieceIndex = 3;
  d.LevelIndex = 1;
  d.WindowLeft = 0;
  d.WindowTop = 0;

  std::ofstream out(argv[1], std::ios::binary);
  out << FormatStateFile(d);
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
