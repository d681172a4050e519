// SPDX-License-Identifier: MIT
#include "play/hint.h"

#include <vector>

namespace tesselka {

namespace {

struct Tile {
  int16_t Color, Links;
  bool Held;
  int X, Y;
};

bool InPlace(const GameState& s, int x, int y) {
  return InArea(s, x, y) && s.BoardColor[y][x] == s.SolColor[y][x] &&
         s.BoardLinks[y][x] == s.SolLinks[y][x];
}

// The tiles that are not where the generated arrangement has them: the hand's first.
std::vector<Tile> OutOfPlace(const GameState& s) {
  std::vector<Tile> out;
  const HoldState& h = s.Hold;
  h.ForEachTile([&](const GroupTile& t) {
    out.push_back({t.Color, t.Links, true, h.FromX + t.DX, h.FromY + t.DY});
  });
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (s.BoardColor[y][x] > 0 && !InPlace(s, x, y))
        out.push_back({s.BoardColor[y][x], s.BoardLinks[y][x], false, x, y});
  return out;
}

// The first cell, in reading order, that the arrangement fills with such a tile and the board
// does not, free or taken as asked.
std::optional<std::pair<int, int>> CellFor(const GameState& s, const Tile& t, bool free) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      if (s.SolColor[y][x] != t.Color || s.SolLinks[y][x] != t.Links || InPlace(s, x, y)) continue;
      if ((s.BoardColor[y][x] == kFree) == free) return std::pair{x, y};
    }
  return std::nullopt;
}

}  // namespace

std::optional<HintMark> FindHint(const GameState& s) {
  if (s.ResultState != kNoResult) return std::nullopt;
  const std::vector<Tile> tiles = OutOfPlace(s);
  for (const bool free : {true, false})
    for (const Tile& t : tiles)
      if (const auto to = CellFor(s, t, free))
        return HintMark{t.Held, t.X, t.Y, to->first, to->second};
  return std::nullopt;
}

}  // namespace tesselka
