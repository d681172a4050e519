// SPDX-License-Identifier: MIT
// Any text as a puzzle code (Ctrl+V, --puzzle): never a crash or a read beyond the text; a
// text is taken only when it is a code's spelling with case, spaces and dashes forgiven, and
// then it makes a playable puzzle whose code is that spelling. The same bytes read as a seed
// and settings check the way back: a generated puzzle's short code and its solution's long
// code both make it again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "generator/new_puzzle.h"
#include "generator/puzzle_code.h"

namespace tesselka::fuzz {
namespace {

constexpr int16_t kPieces[] = {0, 1, 10, 11, 20, 21, 30, 31, 40, 41};

// The text with spaces and dashes left out and a..z made A..Z; empty when any other character
// is not one of a code's.
std::string Spelling(std::string_view text, bool& onlyCodeCharacters) {
  std::string out;
  onlyCodeCharacters = true;
  for (const char raw : text) {
    if (raw == ' ' || raw == '-') continue;
    const char c = raw >= 'a' && raw <= 'z' ? static_cast<char>(raw - 32) : raw;
    if (c == '\0' || !std::strchr(kCodeAlphabet, c)) onlyCodeCharacters = false;
    out += c;
  }
  return out;
}

using Tiles = std::map<std::pair<int, int>, int>;

Tiles BoardTiles(const GameState& s) {
  Tiles t;
  for (const auto& row : s.BoardColor)
    for (int16_t c : row) Require(c >= 0 && c <= kMaxColors, "a colour no tile has");
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (s.BoardColor[y][x] > 0) ++t[{s.BoardColor[y][x], s.BoardLinks[y][x]}];
  return t;
}

Tiles SolutionTiles(const GameState& s) {
  Tiles t;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) ++t[{s.SolColor[y][x], s.SolLinks[y][x]}];
  return t;
}

// The puzzle a code makes: in the lists, a valid arrangement, every solution tile once in the
// tray, and the code again.
void CheckMade(const CodedPuzzle& p, const std::string& code) {
  Require(p.Level >= kMinLevel && p.Level <= kMaxLevel, "a level beyond the list");
  Require(std::find(std::begin(kPieces), std::end(kPieces), p.PieceCode) != std::end(kPieces),
          "a piece setting beyond the list");
  Require(EncodePuzzleCode(p) == code, "a code spelt two ways", code);
  GameState s;
  MakeCodedPuzzle(s, p);
  Require(ValidArrangement(s.Level, s.SolColor, s.SolLinks), "the solution is no arrangement");
  Require(BoardTiles(s) == SolutionTiles(s), "the tray is not the solution's tiles");
  Require(PuzzleCode(s) == code, "the puzzle made has another code", code);
}

void CheckText(std::string_view text) {
  const std::optional<CodedPuzzle> p = DecodePuzzleCode(text);
  bool onlyCodeCharacters = false;
  const std::string spelling = Spelling(text, onlyCodeCharacters);
  if (!onlyCodeCharacters) Require(!p, "a text with other characters was taken");
  if (p) CheckMade(*p, spelling);
}

void CheckWayBack(const uint8_t* data, size_t size) {
  if (size < 10) return;
  uint64_t seed = 0;
  std::memcpy(&seed, data, sizeof seed);
  GameState s;
  s.Level = static_cast<int16_t>(kMinLevel + data[8] % (kMaxLevel - kMinLevel + 1));
  s.PieceCode = kPieces[data[9] % 10];
  SetArea(s);
  MakePuzzleFromSeed(s, seed);
  const std::optional<std::string> code = PuzzleCode(s);
  Require(code && code->size() == kShortCodeLength, "a generated puzzle without a short code");
  const std::optional<CodedPuzzle> p = DecodePuzzleCode(*code);
  Require(p && p->Seed == seed, "a short code lost its seed", *code);
  CheckMade(*p, *code);
  s.PuzzleSeed.reset();
  const std::optional<std::string> longCode = PuzzleCode(s);
  Require(longCode && longCode->size() > kShortCodeLength, "a solution without a long code");
  const std::optional<CodedPuzzle> q = DecodePuzzleCode(*longCode);
  Require(q && !q->Seed && q->SolColor == s.SolColor && q->SolLinks == s.SolLinks,
          "a long code lost its solution", *longCode);
  CheckMade(*q, *longCode);
}

}  // namespace
}  // namespace tesselka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tesselka::fuzz::CheckText(text);
  tesselka::fuzz::CheckWayBack(data, size);
  return 0;
}
