// SPDX-License-Identifier: MIT
// The one record of all game data, the board geometry and the shared predicates.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tesselka {

constexpr int kBoardSize = 16;  // cells per side of the board
constexpr int kMaxColors = 18;  // colours (groups), one row of the tile sheet each
constexpr int kMaxTiles = 100;  // tiles of the largest puzzle (10 x 10); the hold's capacity
constexpr int kMinLevel = 4;
constexpr int kMaxLevel = 10;
constexpr int kMinCellSize = 16;  // pixels a cell, the sizes the board scales between
constexpr int kMaxCellSize = 48;

constexpr int ClampCellSize(int cellSize) {
  return cellSize < kMinCellSize ? kMinCellSize : cellSize > kMaxCellSize ? kMaxCellSize : cellSize;
}

// Cell codes in the colour grids.
constexpr int16_t kFree = 0;
constexpr int16_t kBlocked = -1;  // exists only while a puzzle is being generated

// Link bits and direction numbers: direction d moves right, down, left, up for d = 0..3,
// its link bit is 1 << d and its opposite direction is (d + 2) % 4.
constexpr int kDirections = 4;
constexpr int16_t LinkBit(int d) {
  return static_cast<int16_t>(1 << d);
}
constexpr int Opposite(int d) {
  return (d + 2) % 4;
}

// ResultState: which banner, if any, the board has earned.
constexpr int16_t kNoResult = 0;
constexpr int16_t kResultValid = 1;      // every colour one network, not the generated layout
constexpr int16_t kResultGenerated = 2;  // the generated arrangement itself

// DragState besides n > 0, a cluster of n + 1 tiles in DragGroup[0..n].
constexpr int16_t kHoldNothing = 0;
constexpr int16_t kHoldSingle = -1;  // one tile, in DragColor and DragLinks

inline constexpr char kDefaultMouseConfig[] = "JSCA,SSCA,CSCA,CSCA";

// Grids are indexed row first: Grid[y][x].
using Grid = std::array<std::array<int16_t, kBoardSize>, kBoardSize>;

struct GroupTile {
  int16_t Color = 0;
  int16_t Links = 0;
  int16_t DX = 0;  // cell offset from the anchor tile, the one under the pointer
  int16_t DY = 0;

  bool operator==(const GroupTile&) const = default;
};

// What the mouse carries between a press and a drop; never saved.
struct HoldState {
  int16_t DragState = kHoldNothing;  // kHoldSingle, or n > 0: a cluster of n + 1 tiles
  int16_t DragColor = 0;             // the one held tile, when DragState is -1
  int16_t DragLinks = 0;
  std::array<GroupTile, kMaxTiles> DragGroup{};
  int16_t DownX = 0, DownY = 0;    // pointer at the press that started the hold
  int16_t GrabDX = 0, GrabDY = 0;  // that press inside the anchor cell
  int16_t FromX = 0, FromY = 0;    // the anchor cell the hold was lifted from
  int16_t LastX = 0, LastY = 0;    // top-left corner of the held picture at the last event

  bool Holding() const { return DragState != kHoldNothing; }
  bool HoldsSingle() const { return DragState == kHoldSingle; }
  // Calls f(tile) for every held tile, the single one as a tile on the anchor, so that callers
  // need not tell the two encodings apart.
  template <typename F>
  void ForEachTile(F f) const {
    if (DragState == kHoldSingle) f(GroupTile{DragColor, DragLinks, 0, 0});
    for (int i = 0; DragState > 0 && i <= DragState; ++i) f(DragGroup[i]);
  }

  bool operator==(const HoldState&) const = default;
};

// The result banner's animation; only drawing reads it.
struct BannerState {
  std::array<int16_t, 10> WaveColors{};  // tile-sheet rows of the result-1 wave
  int16_t BannerPhase = 0;               // 0..11, the result-2 hue rotation

  bool operator==(const BannerState&) const = default;
};

// The puzzle in play: what making a puzzle decides and what stays fixed while it is played.
// Undo keeps it once for all the steps played on it, the record of games knows a puzzle by it,
// and a new puzzle replaces it whole.
struct PuzzleRecord {
  Grid SolColor{};  // the generated arrangement, 0 outside the play area
  Grid SolLinks{};
  int16_t GroupCount = 0;
  // The seed the generator made the solution and tray from, which a short puzzle code
  // carries; empty for a puzzle read from the state file or made from a long code.
  std::optional<uint64_t> PuzzleSeed;
  int16_t PieceCode = 11;  // tens digit: length class 0..4; units digit: variant 0 (A) or 1 (B)
  int16_t Level = 5;

  bool operator==(const PuzzleRecord&) const = default;
};

// Everything the game is, but for what the mouse carries (Hold) and what only drawing reads
// (Banner), which are kept apart below so that their owners are plain to see.
struct GameState : PuzzleRecord {
  PuzzleRecord& Puzzle() { return *this; }
  const PuzzleRecord& Puzzle() const { return *this; }

  // The board in progress, which the state file keeps with the puzzle.
  Grid BoardColor{};  // 1..18 a tile of that colour, 0 free, -1 blocked
  Grid BoardLinks{};  // link mask 0..15 of the tile on the cell
  int16_t ResultState = kNoResult;

  // Settings chosen in the window, also kept by the state file (PieceCode and Level, chosen
  // there too, belong to the puzzle).
  int16_t BackType = 0;
  int16_t CellSize = 32;
  std::string MouseConfig = kDefaultMouseConfig;

  // Derived from Level by SetArea.
  int16_t AreaFirst = 5;
  int16_t AreaLast = 9;

  bool Loading = false;  // start-up applies the state file; NewPuzzle only sets the area
  int16_t TwipsX = 15, TwipsY = 15;

  HoldState Hold;
  BannerState Banner;

  bool operator==(const GameState&) const = default;
};

constexpr bool InBoard(int x, int y) {
  return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

inline bool InArea(const GameState& s, int x, int y) {
  return x >= s.AreaFirst && x <= s.AreaLast && y >= s.AreaFirst && y <= s.AreaLast;
}

// The neighbour in direction d, without any bounds test (may give -1 or 16). A d outside
// 0..3 has no neighbour: the cell itself comes back and callers skip the step.
constexpr void StepCell(int x, int y, int d, int& nx, int& ny) {
  nx = x;
  ny = y;
  switch (d) {
    case 0:
      nx = x + 1;
      break;
    case 1:
      ny = y + 1;
      break;
    case 2:
      nx = x - 1;
      break;
    case 3:
      ny = y - 1;
      break;
    default:
      break;
  }
}

// AreaFirst and AreaLast from Level: the area sits one column and row left of centre when
// the margin is odd, and always keeps at least three free cells on every side.
inline void SetArea(GameState& s) {
  s.AreaFirst = static_cast<int16_t>((kBoardSize - s.Level) / 2);
  s.AreaLast = static_cast<int16_t>(s.AreaFirst + s.Level - 1);
}

}  // namespace tesselka
