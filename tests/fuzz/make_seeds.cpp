// SPDX-License-Identifier: MIT
// Writes the committed seed corpora: saved games of every level as the game writes them,
// a few damaged ones, and pick-up inputs that reach the hold's corners. Run by hand when the
// file layout or the pick-up input layout changes:
//   build-fuzz/fuzz/make_seeds tests/fuzz/corpus
// Fixed seeds, so that running it again gives the same files.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "generator/new_puzzle.h"
#include "persist/state_file/state_file.h"
#include "pick_up_input.h"
#include "state/choices.h"

namespace tesselka::fuzz {
namespace {

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  return Write(path, std::string(bytes.begin(), bytes.end()));
}

// A fresh puzzle of the level with the list entries that choose it, as closing writes it.
StateFileData SavedPuzzle(int levelIndex, int pieceIndex, int typeIndex, uint64_t seed, Game& g) {
  g.Rng = Random(seed);
  g.State.Level = kLevels[static_cast<size_t>(levelIndex)];
  g.State.PieceCode = kPieceCodes[static_cast<size_t>(pieceIndex)];
  g.State.BackType = static_cast<int16_t>(typeIndex);
  NewPuzzle(g);
  StateFileData d;
  d.TypeIndex = static_cast<int16_t>(typeIndex);
  d.PieceIndex = static_cast<int16_t>(pieceIndex);
  d.LevelIndex = static_cast<int16_t>(levelIndex);
  d.WindowLeft = static_cast<int16_t>(1500 + 150 * levelIndex);
  d.WindowTop = 1200;
  d.CellSize = static_cast<int16_t>(16 + 4 * levelIndex);
  d.GroupCount = g.State.GroupCount;
  d.ResultState = 0;
  d.MouseConfig = kDefaultMouseConfig;
  d.BoardColor = g.State.BoardColor;
  d.BoardLinks = g.State.BoardLinks;
  d.SolColor = g.State.SolColor;
  d.SolLinks = g.State.SolLinks;
  return d;
}

std::string ReplaceLine(const std::string& text, int number, const std::string& line) {
  size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find("\r\n", start) + 2;
  const size_t end = text.find("\r\n", start);
  return text.substr(0, start) + line + text.substr(end);
}

bool StateFileSeeds(const std::string& dir) {
  bool ok = true;
  Game g(7);
  // One per level; the piece and type settings vary along with it.
  for (int level = 0; level < static_cast<int>(kLevels.size()); ++level) {
    const StateFileData d = SavedPuzzle(level, (level * 3) % 10, level % 10, 100 + level, g);
    ok &= Write(dir + "/level-" + std::to_string(kLevels[static_cast<size_t>(level)]) + ".dat",
                FormatStateFile(d));
  }

  // Solved as generated, with its banner up, and one with the play area half filled in.
  StateFileData solved = SavedPuzzle(3, 3, 4, 200, g);
  solved.BoardColor = solved.SolColor;
  solved.BoardLinks = solved.SolLinks;
  solved.ResultState = 2;
  ok &= Write(dir + "/solved-7.dat", FormatStateFile(solved));
  StateFileData half = SavedPuzzle(2, 5, 9, 201, g);
  for (int y = 0; y < kBoardSize / 2; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      if (half.SolColor[y][x] <= 0) continue;
      // The tray tile that belongs here moves to its place, as a player would carry it.
      for (int ty = 0; ty < kBoardSize; ++ty)
        for (int tx = 0; tx < kBoardSize; ++tx)
          if (half.SolColor[ty][tx] == 0 && half.BoardColor[ty][tx] == half.SolColor[y][x] &&
              half.BoardLinks[ty][tx] == half.SolLinks[y][x] && half.BoardColor[y][x] == 0) {
            half.BoardColor[y][x] = half.BoardColor[ty][tx];
            half.BoardLinks[y][x] = half.BoardLinks[ty][tx];
            half.BoardColor[ty][tx] = 0;
            half.BoardLinks[ty][tx] = 0;
          }
    }
  ok &= Write(dir + "/half-played-6.dat", FormatStateFile(half));

  // Damaged and hand-edited files.
  const StateFileData base = SavedPuzzle(1, 3, 0, 300, g);
  const std::string good = FormatStateFile(base);
  ok &= Write(dir + "/damaged-empty.dat", std::string());
  size_t cut = 0;
  for (int line = 0; line < 40; ++line) cut = good.find("\r\n", cut) + 2;
  ok &= Write(dir + "/damaged-cut-after-line-40.dat", good.substr(0, cut));
  ok &= Write(dir + "/damaged-result-3.dat", ReplaceLine(good, 8, " 3 "));
  ok &= Write(dir + "/damaged-level-index-7.dat", ReplaceLine(good, 3, " 7 "));
  ok &= Write(dir + "/damaged-type-index-negative.dat", ReplaceLine(good, 1, "-1 "));
  ok &= Write(dir + "/damaged-colour-beyond-18.dat",
              ReplaceLine(good, 12, "AAAAAAAAAAAAAAAZ"));  // Z is colour 25
  ok &= Write(dir + "/damaged-mask-16.dat", ReplaceLine(good, 30, "QAAAAAAAAAAAAAAA"));
  ok &= Write(dir + "/damaged-short-grid-line.dat", ReplaceLine(good, 50, "AAAA"));
  // 101 tiles: one more than the hold carries.
  std::string many = good;
  for (int y = 0; y < 7; ++y) many = ReplaceLine(many, 10 + y, std::string(16, 'B'));
  ok &= Write(dir + "/damaged-101-tiles.dat",
              ReplaceLine(many, 17, std::string(11, 'B') + std::string(5, 'A')));
  // Hand edits the reader takes: spaces and a plus sign, bare LF line ends, a huge cell size,
  // a lower-case mouse text, blocked cells on the board.
  ok &= Write(dir + "/edited-number-forms.dat",
              ReplaceLine(ReplaceLine(good, 4, "  +1500.4  "), 6, "2.5e1"));
  std::string lf = good;
  for (size_t p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n", p)) lf.erase(p, 1);
  ok &= Write(dir + "/edited-lf-only.dat", lf);
  ok &= Write(dir + "/edited-cell-size-30000.dat", ReplaceLine(good, 6, " 30000 "));
  ok &= Write(dir + "/edited-mouse-lower-case.dat", ReplaceLine(good, 9, "jsca,ssca,x"));
  ok &= Write(dir + "/edited-blocked-cells.dat", ReplaceLine(good, 12, "@@@@@@@@@@@@@@@@"));
  return ok;
}

bool MouseConfigSeeds(const std::string& dir) {
  bool ok = true;
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"default", kDefaultMouseConfig},
      {"lower-case-spaced", "  jsca,ssca,csca,csca  "},
      {"every-letter", "-SJC,A-SJ,CA-S,JCA-"},
      {"comma-misplaced", "JSC,AJSCA"},
      {"nul-inside", std::string("JS\0A,SSCA", 9)},
      {"retry-then-valid", "JSCX\nSSCA,SSCA"},
      {"empty", ""},
  };
  for (const auto& [name, text] : texts) ok &= Write(dir + "/" + name + ".txt", text);
  return ok;
}

bool PickUpSeeds(const std::string& dir) {
  bool ok = true;
  Game g(11);
  g.State.Level = 6;
  NewPuzzle(g);
  const GameState& s = g.State;

  // A fresh puzzle: the first tile of the tray carried into the play area and dropped, with
  // each lifting letter on the left button.
  const auto firstTile = [&](int& tx, int& ty) {
    for (ty = 0; ty < kBoardSize; ++ty)
      for (tx = 0; tx < kBoardSize; ++tx)
        if (s.BoardColor[ty][tx] > 0) return;
  };
  int tx = 0, ty = 0;
  firstTile(tx, ty);
  const std::pair<std::string, std::string> configs[] = {{"SSSS", "single"},
                                                         {"JJJJ", "joined"},
                                                         {"CCCC", "same-colour"},
                                                         {"AAAA", "touching"},
                                                         {"----", "nothing"}};
  for (const auto& [c, name] : configs) {
    PickUpInput in(32);
    in.Board(s.BoardColor, s.BoardLinks);
    in.Config(c);
    in.Add(Event::kPress, tx * 32 + 10, ty * 32 + 12);
    in.Add(Event::kMove, 200, 200);
    in.Add(Event::kRelease, 5 * 32 + 10, 5 * 32 + 12);
    in.Add(Event::kPress, 5 * 32 + 10, 5 * 32 + 12);
    in.Add(Event::kSecondPress, 0, 0, 1);
    in.Add(Event::kRelease, 700, 700);
    in.Add(Event::kClose);
    ok &= Write(dir + "/tray-" + name + ".bin", in.Bytes());
  }

  // Every cell a tile of one colour with every pipe: a touching lift meets the hold's
  // capacity and the cluster cannot go anywhere but back.
  PickUpInput full(16, 3, 15);
  full.NoTiles();
  full.Config("AAAA");
  full.Add(Event::kPress, 100, 100);
  full.Add(Event::kMove, 120, 120);
  full.Add(Event::kRelease, 120, 120);
  full.Add(Event::kSecondPress, 0, 0, 1);
  full.Add(Event::kRelease, 100, 100);
  ok &= Write(dir + "/full-board-touching.bin", full.Bytes());

  // A hold refused off the board, kept through a new cell size, then the game is closed.
  PickUpInput resized(32);
  resized.Board(s.BoardColor, s.BoardLinks);
  resized.Config(kDefaultMouseConfig);
  resized.Add(Event::kPress, tx * 32 + 10, ty * 32 + 12, 0, 1);
  resized.Add(Event::kRelease, -200, -200);
  resized.CellSize(16);
  resized.Add(Event::kRepaint);
  resized.Add(Event::kMove, 40, 40);
  resized.Add(Event::kClose);
  ok &= Write(dir + "/resize-while-holding.bin", resized.Bytes());

  // Pointer positions near the ends of the int range: a press, a carried tile drawn there,
  // and a release.
  PickUpInput far(32);
  far.Board(s.BoardColor, s.BoardLinks);
  far.Config("SSSS");
  far.Far(2147483647 - 40);
  far.Add(Event::kPress, 0, 100);
  far.Add(Event::kPress, tx * 32 + 10, ty * 32 + 12);
  far.Far(2147483647 - 40);
  far.Add(Event::kMove, 0, 100);
  far.Far(-2147483647);
  far.Add(Event::kMove, 0, 100);
  far.Far(2147483647 - 40, true);
  far.Add(Event::kRelease, 100, 0);
  far.Add(Event::kClose);
  ok &= Write(dir + "/far-positions.bin", far.Bytes());
  return ok;
}

}  // namespace
}  // namespace tesselka::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR (with state_file, mouse_config, pick_up)\n",
                 argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const bool ok = tesselka::fuzz::StateFileSeeds(dir + "/state_file") &&
                  tesselka::fuzz::MouseConfigSeeds(dir + "/mouse_config") &&
                  tesselka::fuzz::PickUpSeeds(dir + "/pick_up");
  if (!ok) std::fprintf(stderr, "could not write every seed under %s\n", dir.c_str());
  return ok ? 0 : 1;
}
