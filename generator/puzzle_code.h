// SPDX-License-Identifier: MIT
// Puzzle codes: a short text that makes a puzzle again, to replay it or to share it.
//
// A puzzle the generator made has a short code of 16 characters: its level, piece setting
// and 64-bit seed. A puzzle whose seed is not known (read from a state file, or made from a
// long code) has a long code that spells its solution cell by cell. Both end in a check
// character. Codes use 31 characters a person can read aloud and type without confusing
// them: the digits 2..9 and the letters A..Z without I, L and O.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/game.h"
#include "state/game_state.h"

namespace tesselka {

// The characters of a code, in the order of their values 0..30.
inline constexpr char kCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
constexpr int kShortCodeLength = 16;

// What a code holds: the level and piece setting, and either the seed or the solution.
struct CodedPuzzle {
  int16_t Level = kMinLevel;
  int16_t PieceCode = 0;         // as GameState::PieceCode: 0, 1, 10, 11, ... 41
  std::optional<uint64_t> Seed;  // a short code
  Grid SolColor{}, SolLinks{};   // a long code: the arrangement, 0 outside the play area

  bool operator==(const CodedPuzzle&) const = default;
};

// The code of p: short when it has a seed, else long. p's level and piece setting must be
// among the lists', and a long code's solution a valid arrangement (ValidArrangement).
std::string EncodePuzzleCode(const CodedPuzzle& p);

// The puzzle a text names. Letters of either case, spaces and dashes are taken; anything else,
// a wrong length, a bad check character, a level or piece setting outside the lists, or a
// solution that is not a valid arrangement gives nothing. Safe on any text.
std::optional<CodedPuzzle> DecodePuzzleCode(std::string_view text);

// What a code of the puzzle in s would hold: its seed, when s.PuzzleSeed still makes s's
// solution at s's level and piece setting, else its solution. Nothing when the solution is not
// a valid arrangement with s.GroupCount colours (a hand-edited file's), which no code can make.
std::optional<CodedPuzzle> PuzzleOf(const GameState& s);

// The code of the puzzle in s, or nothing as PuzzleOf. Ctrl+C and the statistics window.
std::optional<std::string> PuzzleCode(const GameState& s);

// Makes p on s: Level, PieceCode and the area, the solution and GroupCount, PuzzleSeed, and
// the puzzle's starting tray on an otherwise empty board. Leaves the result and the hold to
// the caller and draws nothing. A long code's tray is laid out as a new puzzle's is, from a
// seed taken from the solution itself, so a code always makes the same tray.
void MakeCodedPuzzle(GameState& s, const CodedPuzzle& p);

// Plays p as a new puzzle: no result, nothing held, p made on the board and drawn.
void NewPuzzleFromCode(Game& g, const CodedPuzzle& p);

// Whether sol is a puzzle's solution at this level: every play-area cell coloured 1..18 and
// nothing outside it, colours 1..k each used, every pipe meeting a pipe of the same colour
// inside the area, and each colour one pipe network.
bool ValidArrangement(int16_t level, const Grid& solColor, const Grid& solLinks);

}  // namespace tesselka
