// SPDX-License-Identifier: MIT
#include "persist/state_file/state_file.h"

#include <charconv>
#include <vector>

#include "persist/files/file_io.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kGridBase = 65;  // a cell value v is written as the character 65 + v
// Stands for a CR or LF inside a line, which no line written may hold. Read, it is taken at
// once, so that the game holds what it will write.
constexpr char kLineBreakStandIn = '?';

char Writable(char c) {
  return c == '\r' || c == '\n' ? kLineBreakStandIn : c;
}

void AppendNumber(std::string& out, int v) {
  // A space stands where a minus sign would, and one follows every number.
  if (v >= 0) out += ' ';
  out += std::to_string(v);
  out += ' ';
  out += kLineEnd;
}

void AppendGrid(std::string& out, const Grid& g) {
  for (const auto& row : g) {
    for (int16_t v : row) out += Writable(static_cast<char>(kGridBase + v));
    out += kLineEnd;
  }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  // CR LF as written; a bare LF is read too, as a file edited by hand may have it.
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size() && lines.size() < kStateFileLines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool ParseGridLine(std::string_view line, int lo, int hi, std::array<int16_t, kBoardSize>& row) {
  if (line.size() < kBoardSize) return false;
  for (int x = 0; x < kBoardSize; ++x) {
    const int v = static_cast<unsigned char>(Writable(line[x])) - kGridBase;
    if (v < lo || v > hi) return false;
    row[x] = static_cast<int16_t>(v);
  }
  return true;
}

int CountTiles(const Grid& color) {
  int n = 0;
  for (const auto& row : color)
    for (int16_t v : row) n += v > 0;
  return n;
}

constexpr int kFirstGridLine = 10;
constexpr int kMaxMask = 15;
constexpr int kAnyCharLow = -kGridBase, kAnyCharHigh = 255 - kGridBase;

bool GridWithin(const Grid& g, int lo, int hi) {
  for (const auto& row : g)
    for (int16_t v : row)
      if (v < lo || v > hi) return false;
  return true;
}

// Line `number` (from 1) into its field; false when the line is unusable.
bool ParseLine(StateFileData& d, int number, std::string_view line) {
  if (number < 1 || number > kStateFileLines) return false;
  int16_t* const numbers[] = {&d.TypeIndex, &d.PieceIndex, &d.LevelIndex, &d.WindowLeft,
                              &d.WindowTop, &d.CellSize,   &d.GroupCount, &d.ResultState};
  // Any result is read; start-up decides what an unknown one means.
  if (number < kLineMouse) return ParseNumberLine(line, *numbers[number - 1]);
  if (number == kLineMouse) {
    d.MouseConfig.clear();
    for (char c : line.substr(0, kMaxMouseText)) d.MouseConfig += Writable(c);
    return true;
  }
  const int index = number - kFirstGridLine;
  const int grid = index / kBoardSize, y = index % kBoardSize;
  Grid* const grids[] = {&d.BoardColor, &d.BoardLinks, &d.SolColor, &d.SolLinks};
  const bool colors = grid % 2 == 0;
  // The board is drawn from the tile sheet and carried in the hold, so its values must be
  // ones the sheet has. The solution is only compared with the board: any character will do.
  const bool board = grid < 2;
  const int lo = !board ? kAnyCharLow : colors ? kBlocked : 0;
  const int hi = !board ? kAnyCharHigh : colors ? kMaxColors : kMaxMask;
  if (!ParseGridLine(line, lo, hi, (*grids[grid])[y])) return false;
  // More tiles than any puzzle has could not all be carried at once.
  return grid != 0 || y != kBoardSize - 1 || CountTiles(d.BoardColor) <= kMaxTiles;
}

}  // namespace

void StoreGame(const GameState& s, StateFileData& d) {
  d.CellSize = s.CellSize;
  d.GroupCount = s.GroupCount;
  d.ResultState = s.ResultState;
  d.MouseConfig = s.MouseConfig;
  d.BoardColor = s.BoardColor;
  d.BoardLinks = s.BoardLinks;
  d.SolColor = s.SolColor;
  d.SolLinks = s.SolLinks;
}

void RestorePuzzle(const StateFileData& d, GameState& s) {
  s.GroupCount = d.GroupCount;
  s.BoardColor = d.BoardColor;
  s.BoardLinks = d.BoardLinks;
  s.SolColor = d.SolColor;
  s.SolLinks = d.SolLinks;
}

bool ResultKnown(int16_t result) {
  return result >= kNoResult && result <= kResultGenerated;
}

bool SolutionWithinTiles(const StateFileData& d) {
  return GridWithin(d.SolColor, kBlocked, kMaxColors) && GridWithin(d.SolLinks, 0, kMaxMask);
}

std::string FormatStateFile(const StateFileData& d) {
  std::string out;
  for (int v : {d.TypeIndex, d.PieceIndex, d.LevelIndex, d.WindowLeft, d.WindowTop, d.CellSize,
                d.GroupCount, d.ResultState})
    AppendNumber(out, v);
  for (char c : std::string_view(d.MouseConfig).substr(0, kMaxMouseText)) out += Writable(c);
  out += kLineEnd;
  for (const Grid* g : {&d.BoardColor, &d.BoardLinks, &d.SolColor, &d.SolLinks})
    AppendGrid(out, *g);
  return out;
}

// The longest file written: numbers of six characters between two spaces, the longest line 9,
// 64 grid lines, each line with its CR LF. The reader must take it back whole.
constexpr size_t kLongestNumberLine = 1 + 6 + 1 + 2, kGridLine = kBoardSize + 2;
static_assert(8 * kLongestNumberLine + kMaxMouseText + 2 + 64 * kGridLine <= kReadLimit);

bool ParseNumberLine(std::string_view line, int16_t& out) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  if (line.starts_with('+')) {
    line.remove_prefix(1);
    if (line.empty() || line.starts_with('-')) return false;
  }
  double v = 0;
  // from_chars ignores the locale, which the toolkit sets from the environment.
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
  if (ec != std::errc() || end != line.data() + line.size()) return false;
  return ToInt16(v, out);
}

StateFileReading ParseStateFile(std::string_view text) {
  StateFileReading r;
  for (const std::string_view line : SplitLines(text)) {
    if (!ParseLine(r.Data, r.LinesRead + 1, line)) break;
    ++r.LinesRead;
  }
  return r;
}

}  // namespace tesselka
