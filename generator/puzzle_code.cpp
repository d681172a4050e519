// SPDX-License-Identifier: MIT
#include "generator/puzzle_code.h"

#include <algorithm>
#include <array>
#include <vector>

#include "generator/big_number.h"
#include "generator/new_puzzle.h"

namespace tesselka {

namespace {

constexpr int kRadix = sizeof kCodeAlphabet - 1;  // 31
static_assert(kRadix == 31, "the check character relies on a prime radix");

// Levels 4..10 and the ten piece settings, together one number 0..69 at the head of a code.
constexpr int kLevels = kMaxLevel - kMinLevel + 1;
constexpr int kPieces = 10;
constexpr int kSettings = kLevels * kPieces;

// A play-area cell of a long code: its colour and whether it has a pipe to the right and
// down; the pipes to the left and up are the neighbours' own.
constexpr int kCellValues = kMaxColors * 4;

constexpr int kShortDigits = kShortCodeLength - 1;  // 70 * 2^64 needs 15 digits of base 31

std::optional<int> PieceIndex(int16_t pieceCode) {
  const int cls = pieceCode / 10, variant = pieceCode % 10;
  if (pieceCode < 0 || cls > 4 || variant > 1) return std::nullopt;
  return cls * 2 + variant;
}

std::optional<int> SettingIndex(int16_t level, int16_t pieceCode) {
  const std::optional<int> piece = PieceIndex(pieceCode);
  if (!piece || level < kMinLevel || level > kMaxLevel) return std::nullopt;
  return (level - kMinLevel) * kPieces + *piece;
}

void FromSettingIndex(int index, CodedPuzzle& p) {
  p.Level = static_cast<int16_t>(kMinLevel + index / kPieces);
  const int piece = index % kPieces;
  p.PieceCode = static_cast<int16_t>(piece / 2 * 10 + piece % 2);
}

struct Area {
  int First, Last;
};

Area AreaOf(int16_t level) {
  GameState s;
  s.Level = level;
  SetArea(s);
  return {s.AreaFirst, s.AreaLast};
}

// The check character: with digit i weighted by 3^(i + 1) mod 31, the check character's
// place included, the whole code sums to 0 mod 31. Three generates all of the nonzero digits
// mod 31, so a single wrong character and two swapped neighbours always change the sum.
int CheckDigit(const std::vector<int>& digits) {
  int sum = 0, weight = 1;
  for (const int d : digits) {
    weight = weight * 3 % kRadix;
    sum = (sum + d * weight) % kRadix;
  }
  weight = weight * 3 % kRadix;
  int check = 0;
  while ((sum + check * weight) % kRadix != 0) ++check;
  return check;
}

// n as exactly `count` digits, most significant first; n must fit.
std::vector<int> ToDigits(BigNumber n, int count) {
  std::vector<int> digits(count);
  for (int i = count; i-- > 0;) digits[i] = static_cast<int>(n.DivMod(kRadix));
  return digits;
}

BigNumber FromDigits(const std::vector<int>& digits, size_t count) {
  BigNumber n;
  for (size_t i = 0; i < count; ++i) n.MulAdd(kRadix, static_cast<uint32_t>(digits[i]));
  return n;
}

std::string Spell(std::vector<int> digits) {
  digits.push_back(CheckDigit(digits));
  std::string out;
  for (const int d : digits) out += kCodeAlphabet[d];
  return out;
}

// Digits of a long code's number at this level: of the largest number it can hold.
int LongDigits(int16_t level) {
  BigNumber n;
  n.MulAdd(1, kSettings - 1);
  for (int c = 0; c < level * level; ++c) n.MulAdd(kCellValues, kCellValues - 1);
  int digits = 0;
  for (; !n.IsZero(); ++digits) n.DivMod(kRadix);
  return digits;
}

const std::array<int, kLevels>& LongDigitsByLevel() {
  static const std::array<int, kLevels> digits = [] {
    std::array<int, kLevels> d{};
    for (int i = 0; i < kLevels; ++i) d[i] = LongDigits(static_cast<int16_t>(kMinLevel + i));
    return d;
  }();
  return digits;
}

std::string EncodeShort(int setting, uint64_t seed) {
  BigNumber n;
  n.MulAdd(1, static_cast<uint32_t>(setting));
  n.MulAdd(uint64_t{1} << 32, static_cast<uint32_t>(seed >> 32));
  n.MulAdd(uint64_t{1} << 32, static_cast<uint32_t>(seed));
  return Spell(ToDigits(n, kShortDigits));
}

std::string EncodeLong(int setting, const CodedPuzzle& p) {
  const Area a = AreaOf(p.Level);
  BigNumber n;
  n.MulAdd(1, static_cast<uint32_t>(setting));
  for (int y = a.First; y <= a.Last; ++y)
    for (int x = a.First; x <= a.Last; ++x) {
      const int links = p.SolLinks[y][x];
      const bool right = (links & LinkBit(0)) != 0, down = (links & LinkBit(1)) != 0;
      const int v = (p.SolColor[y][x] - 1) * 4 + (right ? 1 : 0) + (down ? 2 : 0);
      n.MulAdd(kCellValues, static_cast<uint32_t>(v));
    }
  return Spell(ToDigits(n, LongDigitsByLevel()[p.Level - kMinLevel]));
}

std::optional<CodedPuzzle> DecodeShort(const std::vector<int>& digits) {
  BigNumber n = FromDigits(digits, kShortDigits);
  const uint64_t lo = n.DivMod(uint64_t{1} << 32);
  const uint64_t hi = n.DivMod(uint64_t{1} << 32);
  const uint32_t setting = n.DivMod(kSettings);
  if (!n.IsZero()) return std::nullopt;
  CodedPuzzle p;
  FromSettingIndex(static_cast<int>(setting), p);
  p.Seed = hi << 32 | lo;
  return p;
}

std::optional<CodedPuzzle> DecodeLong(const std::vector<int>& digits, int16_t level) {
  BigNumber n = FromDigits(digits, digits.size() - 1);
  const Area a = AreaOf(level);
  std::vector<uint32_t> cells(static_cast<size_t>(level * level));
  for (size_t i = cells.size(); i-- > 0;) cells[i] = n.DivMod(kCellValues);
  const uint32_t setting = n.DivMod(kSettings);
  if (!n.IsZero()) return std::nullopt;
  CodedPuzzle p;
  FromSettingIndex(static_cast<int>(setting), p);
  if (p.Level != level) return std::nullopt;
  size_t i = 0;
  for (int y = a.First; y <= a.Last; ++y)
    for (int x = a.First; x <= a.Last; ++x, ++i) {
      const uint32_t v = cells[i];
      p.SolColor[y][x] = static_cast<int16_t>(v / 4 + 1);
      // A pipe out of the area lands on a margin cell, which the check below refuses.
      if (v & 1) {
        p.SolLinks[y][x] |= LinkBit(0);
        p.SolLinks[y][x + 1] |= LinkBit(2);
      }
      if (v & 2) {
        p.SolLinks[y][x] |= LinkBit(1);
        p.SolLinks[y + 1][x] |= LinkBit(3);
      }
    }
  if (!ValidArrangement(p.Level, p.SolColor, p.SolLinks)) return std::nullopt;
  return p;
}

// The values of a code's characters, with case, spaces and dashes forgiven; nothing for any
// other character or for more characters than the longest code has.
std::optional<std::vector<int>> Digits(std::string_view text) {
  const size_t longest = static_cast<size_t>(LongDigitsByLevel().back()) + 1;
  std::vector<int> digits;
  for (const char raw : text) {
    if (raw == ' ' || raw == '-') continue;
    const char c = raw >= 'a' && raw <= 'z' ? static_cast<char>(raw - 'a' + 'A') : raw;
    const char* at = std::find(kCodeAlphabet, kCodeAlphabet + kRadix, c);
    if (at == kCodeAlphabet + kRadix || digits.size() == longest) return std::nullopt;
    digits.push_back(static_cast<int>(at - kCodeAlphabet));
  }
  return digits;
}

int MaxColour(const Grid& solColor) {
  int most = 0;
  for (const auto& row : solColor)
    for (const int16_t c : row) most = std::max<int>(most, c);
  return most;
}

// The seed of a long code's tray: FNV-1a over the level, piece setting and solution.
uint64_t TraySeed(const CodedPuzzle& p) {
  uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [&h](int v) {
    h ^= static_cast<uint64_t>(static_cast<uint16_t>(v));
    h *= 0x100000001B3ull;
  };
  mix(p.Level);
  mix(p.PieceCode);
  const Area a = AreaOf(p.Level);
  for (int y = a.First; y <= a.Last; ++y)
    for (int x = a.First; x <= a.Last; ++x) {
      mix(p.SolColor[y][x]);
      mix(p.SolLinks[y][x]);
    }
  return h;
}

// Cells of each colour in the links' networks, walked from the first cell of each colour.
bool EachColourOneNetwork(const Area& a, const Grid& solColor, const Grid& solLinks, int colours) {
  std::array<int, kMaxColors + 1> cells{}, reached{};
  std::array<bool, kMaxColors + 1> walked{};
  Grid seen{};
  for (int y = a.First; y <= a.Last; ++y)
    for (int x = a.First; x <= a.Last; ++x) {
      const int c = solColor[y][x];
      ++cells[c];
      if (walked[c]) continue;
      walked[c] = true;
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[y][x] = 1;
      while (!todo.empty()) {
        const auto [cx, cy] = todo.back();
        todo.pop_back();
        ++reached[c];
        for (int d = 0; d < kDirections; ++d) {
          if (!(solLinks[cy][cx] & LinkBit(d))) continue;
          int nx, ny;
          StepCell(cx, cy, d, nx, ny);
          if (seen[ny][nx]) continue;
          seen[ny][nx] = 1;
          todo.emplace_back(nx, ny);
        }
      }
    }
  for (int c = 1; c <= colours; ++c)
    if (cells[c] == 0 || reached[c] != cells[c]) return false;
  return true;
}

}  // namespace

bool ValidArrangement(int16_t level, const Grid& solColor, const Grid& solLinks) {
  if (level < kMinLevel || level > kMaxLevel) return false;
  const Area a = AreaOf(level);
  auto inArea = [&a](int x, int y) {
    return x >= a.First && x <= a.Last && y >= a.First && y <= a.Last;
  };
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      const int c = solColor[y][x], links = solLinks[y][x];
      if (!inArea(x, y)) {
        if (c != 0 || links != 0) return false;
        continue;
      }
      if (c < 1 || c > kMaxColors || links < 0 || links > 15) return false;
      for (int d = 0; d < kDirections; ++d) {
        if (!(links & LinkBit(d))) continue;
        int nx, ny;
        StepCell(x, y, d, nx, ny);
        if (!inArea(nx, ny) || solColor[ny][nx] != c || !(solLinks[ny][nx] & LinkBit(Opposite(d))))
          return false;
      }
    }
  return EachColourOneNetwork(a, solColor, solLinks, MaxColour(solColor));
}

std::string EncodePuzzleCode(const CodedPuzzle& p) {
  const int setting = SettingIndex(p.Level, p.PieceCode).value_or(0);
  return p.Seed ? EncodeShort(setting, *p.Seed) : EncodeLong(setting, p);
}

std::optional<CodedPuzzle> DecodePuzzleCode(std::string_view text) {
  const std::optional<std::vector<int>> digits = Digits(text);
  if (!digits || digits->size() < 2) return std::nullopt;
  std::vector<int> data(digits->begin(), digits->end() - 1);
  if (CheckDigit(data) != digits->back()) return std::nullopt;
  if (digits->size() == kShortCodeLength) return DecodeShort(data);
  const std::array<int, kLevels>& longDigits = LongDigitsByLevel();
  for (int i = 0; i < kLevels; ++i)
    if (static_cast<size_t>(longDigits[i]) == data.size())
      return DecodeLong(*digits, static_cast<int16_t>(kMinLevel + i));
  return std::nullopt;
}

std::optional<CodedPuzzle> PuzzleOf(const GameState& s) {
  if (!SettingIndex(s.Level, s.PieceCode)) return std::nullopt;
  if (!ValidArrangement(s.Level, s.SolColor, s.SolLinks) || MaxColour(s.SolColor) != s.GroupCount)
    return std::nullopt;
  CodedPuzzle p;
  p.Level = s.Level;
  p.PieceCode = s.PieceCode;
  if (s.PuzzleSeed) {
    // The seed stands only while it still makes this solution: a seed that went stale would
    // give a code of some other puzzle.
    GameState made;
    made.Level = s.Level;
    made.PieceCode = s.PieceCode;
    SetArea(made);
    MakePuzzleFromSeed(made, *s.PuzzleSeed);
    if (made.SolColor == s.SolColor && made.SolLinks == s.SolLinks &&
        made.GroupCount == s.GroupCount) {
      p.Seed = s.PuzzleSeed;
      return p;
    }
  }
  p.SolColor = s.SolColor;
  p.SolLinks = s.SolLinks;
  return p;
}

std::optional<std::string> PuzzleCode(const GameState& s) {
  const std::optional<CodedPuzzle> p = PuzzleOf(s);
  if (!p) return std::nullopt;
  return EncodePuzzleCode(*p);
}

void MakeCodedPuzzle(GameState& s, const CodedPuzzle& p) {
  s.Level = p.Level;
  s.PieceCode = p.PieceCode;
  SetArea(s);
  if (p.Seed) {
    MakePuzzleFromSeed(s, *p.Seed);
    return;
  }
  s.SolColor = p.SolColor;
  s.SolLinks = p.SolLinks;
  s.GroupCount = static_cast<int16_t>(MaxColour(p.SolColor));
  s.BoardColor = {};
  s.BoardLinks = {};
  GroupSizes groupSize{};
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) ++groupSize[s.SolColor[y][x]];
  Random rng(TraySeed(p));
  LayOutTray(s, groupSize, rng);
  s.PuzzleSeed.reset();
}

void NewPuzzleFromCode(Game& g, const CodedPuzzle& p) {
  SetResult(g, kNoResult);
  // Whatever was held leaves the game with the old puzzle, as with any new puzzle.
  g.State.Hold.DragState = kHoldNothing;
  MakeCodedPuzzle(g.State, p);
  g.View->PaintBoard();
}

}  // namespace tesselka
