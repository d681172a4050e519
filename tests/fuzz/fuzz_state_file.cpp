// SPDX-License-Identifier: MIT
// Any bytes as the state file's text at start-up, read and applied as the window does without
// touching the disk. Whatever the file holds, the game that comes up
// must be one the window can draw and the player can play: values in the ranges the board
// view and the rules index with, a fitted cell size, and tiles that neither vanish nor
// multiply while they are carried about.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"
#include "play/check_solution.h"
#include "play/drag_drop.h"
#include "play/pick_up.h"
#include "state/random.h"

namespace tesselka::fuzz {
namespace {

void RequireDrawable(const GameState& s) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      const int c = s.BoardColor[y][x], m = s.BoardLinks[y][x];
      if (c < kBlocked || c > kMaxColors || m < 0 || m > 15)
        Fail("board cell out of colour -1..18 or mask 0..15 at",
             "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(c) + "/" +
                 std::to_string(m));
    }
  Require(s.CellSize >= kMinCellSize && s.CellSize <= kMaxCellSize, "CellSize out of 16..48",
          std::to_string(s.CellSize));
  Require(s.BackType >= 0 && s.BackType < kPatternCount, "BackType out of 0..9",
          std::to_string(s.BackType));
  Require(s.Level >= kMinLevel && s.Level <= kMaxLevel, "Level out of 4..10",
          std::to_string(s.Level));
  bool knownPiece = false;
  for (int16_t code : kPieceCodes) knownPiece |= s.PieceCode == code;
  Require(knownPiece, "PieceCode not one of the list's", std::to_string(s.PieceCode));
  Require(s.AreaFirst == (kBoardSize - s.Level) / 2 && s.AreaLast == s.AreaFirst + s.Level - 1,
          "play area does not follow the level");
  Require(s.ResultState >= 0 && s.ResultState <= 2, "ResultState out of 0..2");
  Require(s.Hold.DragState == 0, "start-up holds tiles");
  Require(!s.Loading, "still loading after start-up");
  Require(BoardTiles(s.BoardColor, s.BoardLinks).Total() <= kMaxTiles,
          "more tiles than the hold can carry");
}

// What start-up promises about the file: a usable file is taken as it stands, anything else
// gives the default choices and a fresh puzzle.
void RequireFaithful(const GameState& s, const WindowlessHost& host, std::string_view text) {
  const StateFileReading r = ParseStateFile(text);
  const StateFileData& d = r.Data;
  const auto in = [](int v, size_t n) { return v >= 0 && v < static_cast<int>(n); };
  const bool usable = r.Complete() && in(d.TypeIndex, kTypeNames.size()) &&
                      in(d.PieceIndex, kPieceCodes.size()) && in(d.LevelIndex, kLevels.size());
  if (usable) {
    Require(s.BoardColor == d.BoardColor && s.BoardLinks == d.BoardLinks, "board not as saved");
    Require(s.SolColor == d.SolColor && s.SolLinks == d.SolLinks, "solution not as saved");
    // A result is taken as written only when it is one the game shows and the solution is
    // one tiles can have; otherwise the board is graded afresh, against a solution no board
    // can equal when that is out of range.
    const int16_t result = !SolutionWithinTiles(d)      ? int16_t{0}
                           : ResultKnown(d.ResultState) ? d.ResultState
                                                        : static_cast<int16_t>(GradeBoard(s));
    Require(s.ResultState == result, "result not as saved or graded");
    Require(s.MouseConfig == d.MouseConfig, "mouse text not as saved");
    Require(s.Level == kLevels[static_cast<size_t>(d.LevelIndex)], "level not as saved");
    Require(s.BackType == d.TypeIndex, "type not as saved");
    Require(s.PieceCode == kPieceCodes[static_cast<size_t>(d.PieceIndex)], "piece not as saved");
    Require(s.CellSize == ClampCellSize(d.CellSize), "cell size not as saved, clamped");
  } else {
    Require(host.TypeIndex() == kDefaultTypeIndex && host.PieceIndex() == kDefaultPieceIndex &&
                host.LevelIndex() == kDefaultLevelIndex,
            "an unusable file did not fall back to the default choices");
    Require(BoardTiles(s.BoardColor, s.BoardLinks).Total() == s.Level * s.Level,
            "the fallback puzzle does not lay out every tile");
    Require(s.ResultState == 0, "a fresh puzzle shows a result");
  }
  Require(host.Fits >= 1, "start-up never fitted the window");
}

// Closing writes a file that the next start-up reads back to the same game.
void RequireSavedAlike(Game& g, WindowlessHost& host) {
  const TileCount before = AllTiles(g.State);
  const std::string text = host.Close();
  // The file has no place for a hold: whatever was carried must be back on the board.
  Require(g.State.Hold.DragState == 0, "closing left tiles in the hand");
  const StateFileReading r = ParseStateFile(text);
  Require(r.Complete(), "saved file incomplete at line", std::to_string(r.LinesRead + 1));
  const GameState& s = g.State;
  Require(r.Data.BoardColor == s.BoardColor && r.Data.BoardLinks == s.BoardLinks &&
              r.Data.SolColor == s.SolColor && r.Data.SolLinks == s.SolLinks,
          "saved grids differ");
  Require(BoardTiles(r.Data.BoardColor, r.Data.BoardLinks) == before, "saved tiles differ");
  Require(r.Data.MouseConfig == s.MouseConfig && r.Data.CellSize == s.CellSize &&
              r.Data.ResultState == s.ResultState && r.Data.GroupCount == s.GroupCount,
          "saved settings differ");
}

// A few moves from a random source seeded by the input, so that each input replays alike:
// presses on tiles with every button and modifier, moves, drops on any cell.
void Play(Game& g, uint64_t seed) {
  Random rng(seed);
  const TileCount before = AllTiles(g.State);
  const int cs = g.State.CellSize;
  const auto pixel = [&](int cell) { return cell * cs + rng.Below(cs); };
  for (int step = 0; step < 12; ++step) {
    const GameState& s = g.State;
    const int x = rng.Below(kBoardSize), y = rng.Below(kBoardSize);
    const double px = pixel(x), py = pixel(y);
    switch (rng.Below(4)) {
      case 0:
        PickUp(g, 1 << rng.Below(3), rng.Below(8), px, py);
        break;
      case 1:
        DragMove(g, 1, 0, px - cs / 2.0, py + rng.Next());
        break;
      case 2:
        Drop(g, 1 << rng.Below(3), 0, px, py);
        break;
      default:
        // The second press before any move: the hold goes back and its cluster comes up.
        PickUp(g, 2, 0, s.Hold.DownX, s.Hold.DownY);
        break;
    }
    RequireHoldWellFormed(s.Hold);
    const TileCount now = AllTiles(s);
    Require(now == before, "tiles not conserved", before.Describe() + " -> " + now.Describe());
  }
  GradeBoard(g.State);
}

}  // namespace
}  // namespace tesselka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tesselka;
  using namespace tesselka::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  static DrawnGame d(1);
  d.Restart(/*seed=*/size);
  d.host.Start(&text);
  RequireDrawable(d.game.State);
  RequireFaithful(d.game.State, d.host, text);

  d.game.View->PaintBoard();
  if (d.game.State.ResultState != 0) d.game.View->TickBanner();
  uint64_t seed = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 1099511628211ull;
  Play(d.game, seed);
  RequireSavedAlike(d.game, d.host);
  return 0;
}
