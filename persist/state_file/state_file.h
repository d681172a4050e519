// SPDX-License-Identifier: MIT
// The text of the state file: settings, window position, board, solution, result and mouse
// configuration, one value per line, 73 lines ended by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/game_state.h"

namespace tesselka {

inline constexpr char kStateFileName[] = "Tesselka.dat";
constexpr int kStateFileLines = 73;

// The most of line 9 that is read or written. Only its first 19 characters are ever used, so
// a longer text loses nothing that matters by ending here, and every file the game writes
// stays far within what it reads back.
constexpr size_t kMaxMouseText = 1024;

// Everything the file holds, as it stands in the file.
struct StateFileData {
  int16_t TypeIndex = 0, PieceIndex = 0, LevelIndex = 0;  // list indexes
  int16_t WindowLeft = 0, WindowTop = 0;                  // twips
  int16_t CellSize = 0;
  int16_t GroupCount = 0;
  int16_t ResultState = 0;
  std::string MouseConfig;
  Grid BoardColor{}, BoardLinks{}, SolColor{}, SolLinks{};

  bool operator==(const StateFileData&) const = default;
};

// The one place the game's record and the file's meet. StoreGame fills everything the game
// itself owns (all but the list indexes and the window position, which the window reports);
// RestorePuzzle takes back the puzzle. Start-up applies the other fields one line at a time,
// since each of them must survive a failure further down the file.
void StoreGame(const GameState& s, StateFileData& d);
void RestorePuzzle(const StateFileData& d, GameState& s);

// Always 73 lines, each ended by CR LF and holding neither CR nor LF: a CR or LF that line 9 or
// a solution line holds is written as '?', which means there what the CR meant, a letter no
// button knows and a cell no tile has. The reader takes a CR inside a line as that '?'.
std::string FormatStateFile(const StateFileData& d);

// How far a reading got. Lines are read in order and the first line that is missing or
// unusable stops it: LinesRead counts the good lines before it, and only those fields of
// Data are meaningful. A file is usable only when Complete.
struct StateFileReading {
  StateFileData Data;
  int LinesRead = 0;
  bool Complete() const { return LinesRead == kStateFileLines; }
};

// Beyond what the numbers and grid characters themselves allow, a reading refuses board values
// the game cannot show or hold: colours beyond 18 or below -1, link masks outside 0..15, and
// more tiles than the hold can carry. The result and the solution grids, which are only
// compared, take any number and any character; start-up judges them (ResultKnown,
// SolutionWithinTiles).
StateFileReading ParseStateFile(std::string_view text);

// A result the game can show: 0, 1 or 2.
bool ResultKnown(int16_t result);

// Whether every solution value is one a tile can have (colours -1..18, masks 0..15).
bool SolutionWithinTiles(const StateFileData& d);

// A number line: optional spaces around a decimal number, rounded half-even to 16 bits.
bool ParseNumberLine(std::string_view line, int16_t& out);

// Line numbers, from 1, of the fields whose readings start-up keeps after a later failure.
constexpr int kLineType = 1, kLinePiece = 2, kLineLevel = 3, kLineLeft = 4, kLineTop = 5,
              kLineCellSize = 6, kLineResult = 8, kLineMouse = 9;

}  // namespace tesselka
