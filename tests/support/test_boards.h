// SPDX-License-Identifier: MIT
// Small fixtures for the rule tests: boards drawn as ASCII pictures and tile multisets for
// "no tile lost, none made up" checks; with them the screen that records what the rules ask
// it to draw, and the records' printers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record_printers.h"
#include "recording_screen.h"
#include "state/game.h"
#include "state/game_state.h"

namespace tesselka::fixtures {

// The cell size the rule tests play at, and the mouse configuration under which every press
// lifts one tile alone.
inline constexpr int S = 32;
inline constexpr char kAllSingle[] = "SSSS,SSSS,SSSS,SSSS";

// ---------------------------------------------------------------------------------------------
// Pictures
//
// A picture alternates cell rows and link rows, starting with a cell row. In a cell row the
// characters at even positions are cells and those at odd positions the joints between them:
//   cells   '.' free, '1'..'9' colours 1..9, 'a'..'i' colours 10..18, ' ' leave as it is
//   joints  '-' a pipe on both sides, '>' only the left tile's right pipe, '<' only the right
//           tile's left pipe, ' ' none
// In a link row the characters at even positions are the joints below the cells above them:
//   '|' a pipe on both sides, 'v' only the upper tile's down pipe, '^' only the lower tile's
//   up pipe, ' ' none
// So "1-1" is two colour-1 tiles joined by a pipe, and
//   "1 2"
//   "| "
//   "1 2"
// joins the two left tiles vertically. Link rows may be left out between cell rows only by
// writing an empty string.

inline int16_t ColorOf(char c) {
  if (c >= '1' && c <= '9') return static_cast<int16_t>(c - '0');
  if (c >= 'a' && c <= 'i') return static_cast<int16_t>(c - 'a' + 10);
  if (c == '.') return kFree;
  ADD_FAILURE() << "picture: unknown cell character '" << c << "'";
  return kFree;
}

inline char CharOf(int16_t color) {
  if (color >= 1 && color <= 9) return static_cast<char>('0' + color);
  if (color >= 10 && color <= 18) return static_cast<char>('a' + color - 10);
  if (color == kFree) return '.';
  return '#';
}

inline void AddLink(Grid& links, int x, int y, int d) {
  if (!InBoard(x, y)) {
    ADD_FAILURE() << "picture: link on a cell beyond the board (" << x << ", " << y << ")";
    return;
  }
  links[y][x] = static_cast<int16_t>(links[y][x] | LinkBit(d));
}

// Draws the picture with its first cell at (x0, y0). Cells the picture names are overwritten
// (colour and mask), the rest of the grids is left alone.
inline void DrawPicture(Grid& color, Grid& links, int x0, int y0,
                        const std::vector<std::string_view>& rows) {
  // Cells first, all of them, so that the joints of every row add to freshly cleared masks.
  int row = 0;
  for (std::string_view text : rows) {
    const int y = y0 + row / 2;
    if (row++ % 2 != 0) continue;
    for (size_t i = 0; i < text.size(); i += 2) {
      if (text[i] == ' ') continue;
      const int x = x0 + static_cast<int>(i / 2);
      if (!InBoard(x, y)) {
        ADD_FAILURE() << "picture: cell beyond the board (" << x << ", " << y << ")";
        continue;
      }
      color[y][x] = ColorOf(text[i]);
      links[y][x] = 0;
    }
  }
  row = 0;
  for (std::string_view text : rows) {
    const int y = y0 + row / 2;
    if (row++ % 2 == 0) {
      for (size_t i = 1; i < text.size(); i += 2) {
        const int x = x0 + static_cast<int>(i / 2);
        switch (text[i]) {
          case ' ':
            break;
          case '-':
            AddLink(links, x, y, 0);
            AddLink(links, x + 1, y, 2);
            break;
          case '>':
            AddLink(links, x, y, 0);
            break;
          case '<':
            AddLink(links, x + 1, y, 2);
            break;
          default:
            ADD_FAILURE() << "picture: unknown joint '" << text[i] << "'";
        }
      }
    } else {
      for (size_t i = 0; i < text.size(); ++i) {
        const int x = x0 + static_cast<int>(i / 2);
        const char c = text[i];
        if (c == ' ') continue;
        if (i % 2 != 0) {
          ADD_FAILURE() << "picture: vertical joint at an odd position";
          continue;
        }
        switch (c) {
          case '|':
            AddLink(links, x, y, 1);
            AddLink(links, x, y + 1, 3);
            break;
          case 'v':
            AddLink(links, x, y, 1);
            break;
          case '^':
            AddLink(links, x, y + 1, 3);
            break;
          default:
            ADD_FAILURE() << "picture: unknown joint '" << c << "'";
        }
      }
    }
  }
}

inline void DrawPicture(Grid& color, Grid& links, int x0, int y0,
                        std::initializer_list<std::string_view> rows) {
  DrawPicture(color, links, x0, y0, std::vector<std::string_view>(rows));
}

inline void PutPicture(GameState& s, int x0, int y0, std::initializer_list<std::string_view> rows) {
  DrawPicture(s.BoardColor, s.BoardLinks, x0, y0, rows);
}

// The board's colours as text, one row a line, for failure messages.
inline std::string ColorText(const Grid& color) {
  std::string out;
  for (const auto& row : color) {
    for (int16_t c : row) out += CharOf(c);
    out += '\n';
  }
  return out;
}

inline void SetLevel(GameState& s, int level) {
  s.Level = static_cast<int16_t>(level);
  SetArea(s);
}

// The solution copied onto the board's play area.
inline void PlaceSolution(GameState& s) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      s.BoardColor[y][x] = s.SolColor[y][x];
      s.BoardLinks[y][x] = s.SolLinks[y][x];
    }
}

inline void ClearBoard(GameState& s) {
  s.BoardColor = Grid{};
  s.BoardLinks = Grid{};
}

// Pixel at the middle of a cell, for presses that are meant to land well inside it.
inline double Mid(const GameState& s, int cell) {
  return cell * s.CellSize + s.CellSize / 2.0;
}

// ---------------------------------------------------------------------------------------------
// Tile multisets: (colour, mask) -> how many.

using Tile = std::pair<int, int>;
using TileCount = std::map<Tile, int>;

inline TileCount BoardTiles(const GameState& s) {
  TileCount t;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (s.BoardColor[y][x] > 0) ++t[{s.BoardColor[y][x], s.BoardLinks[y][x]}];
  return t;
}

inline TileCount HandTiles(const HoldState& h) {
  TileCount t;
  if (h.DragState == -1) ++t[{h.DragColor, h.DragLinks}];
  for (int i = 0; h.DragState > 0 && i <= h.DragState && i < kMaxTiles; ++i)
    ++t[{h.DragGroup[i].Color, h.DragGroup[i].Links}];
  return t;
}

inline TileCount BoardAndHandTiles(const GameState& s) {
  TileCount t = BoardTiles(s);
  for (const auto& [tile, n] : HandTiles(s.Hold)) t[tile] += n;
  return t;
}

inline TileCount SolutionTiles(const GameState& s) {
  TileCount t;
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) ++t[{s.SolColor[y][x], s.SolLinks[y][x]}];
  return t;
}

inline std::string TileText(const TileCount& t) {
  std::string out;
  for (const auto& [tile, n] : t)
    out += "(" + std::to_string(tile.first) + "," + std::to_string(tile.second) + ")x" +
           std::to_string(n) + " ";
  return out;
}

}  // namespace tesselka::fixtures
