// SPDX-License-Identifier: MIT
// How failure messages show the game's records: every field by name, the grids as rows, and
// of the hold's 100 places those that are not empty. Found by GoogleTest next to the records'
// own namespace, so EXPECT_EQ on two records names what differs instead of dumping bytes.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "persist/state_file/state_file.h"
#include "state/game_state.h"

namespace tesselka {

namespace record_printing {

// Prints one text line per row, first index down and second across, matching the [y][x] order in
// which the grids are indexed.
inline void PrintGrid(const char* name, const Grid& g, std::ostream& os) {
  os << "\n  " << name << ":";
  for (const auto& row : g) {
    os << "\n   ";
    for (int16_t v : row) {
      // The longest int16_t, -32768, takes six characters and the terminator one more, so eight
      // bytes are enough. Values wider than three characters still print whole but push their row
      // out of line.
      char cell[8];
      std::snprintf(cell, sizeof cell, "%3d", v);
      os << cell;
    }
  }
}

}  // namespace record_printing

inline void PrintTo(const GroupTile& t, std::ostream* os) {
  *os << "{Color " << t.Color << ", Links " << t.Links << ", DX " << t.DX << ", DY " << t.DY << "}";
}

// Places equal to a default GroupTile are skipped, while the others keep their index in brackets,
// so gaps stay visible: with places 0 and 2 filled the list reads "[0] {...}, [2] {...}".
inline void PrintTo(const HoldState& h, std::ostream* os) {
  *os << "{DragState " << h.DragState << ", DragColor " << h.DragColor << ", DragLinks "
      << h.DragLinks << ", Down " << h.DownX << "," << h.DownY << ", Grab " << h.GrabDX << ","
      << h.GrabDY << ", From " << h.FromX << "," << h.FromY << ", Last " << h.LastX << ","
      << h.LastY << ", DragGroup {";
  const char* sep = "";
  for (size_t i = 0; i < h.DragGroup.size(); ++i) {
    if (h.DragGroup[i] == GroupTile{}) continue;
    *os << sep << "[" << i << "] ";
    PrintTo(h.DragGroup[i], os);
    // Set only after a place has been printed, so skipped places leave no stray comma at the start
    // or between entries.
    sep = ", ";
  }
  *os << "}}";
}

inline void PrintTo(const BannerState& b, std::ostream* os) {
  *os << "{WaveColors";
  for (int16_t w : b.WaveColors) *os << " " << w;
  *os << ", BannerPhase " << b.BannerPhase << "}";
}

// Hold and banner are written by their own overloads to the same stream, so their text lands
// between the labels around them. The reference o merely spares dereferencing os, and both names
// can be mixed freely.
inline void PrintTo(const GameState& s, std::ostream* os) {
  std::ostream& o = *os;
  o << "GameState {GroupCount " << s.GroupCount << ", ResultState " << s.ResultState
    << ", BackType " << s.BackType << ", PieceCode " << s.PieceCode << ", Level " << s.Level
    << ", CellSize " << s.CellSize << ", MouseConfig \"" << s.MouseConfig << "\", Area "
    << s.AreaFirst << ".." << s.AreaLast << ", Loading " << s.Loading << ", Twips " << s.TwipsX
    << "," << s.TwipsY << ",\n  Hold ";
  PrintTo(s.Hold, os);
  o << ",\n  Banner ";
  PrintTo(s.Banner, os);
  record_printing::PrintGrid("BoardColor", s.BoardColor, o);
  record_printing::PrintGrid("BoardLinks", s.BoardLinks, o);
  record_printing::PrintGrid("SolColor", s.SolColor, o);
  record_printing::PrintGrid("SolLinks", s.SolLinks, o);
  o << "}";
}

// The grids come in the same order and layout as for GameState, so a saved record and a game can
// be compared by eye. Piece and level appear here as list indices, however, not as the values a
// GameState shows.
inline void PrintTo(const StateFileData& d, std::ostream* os) {
  std::ostream& o = *os;
  o << "StateFileData {TypeIndex " << d.TypeIndex << ", PieceIndex " << d.PieceIndex
    << ", LevelIndex " << d.LevelIndex << ", Window " << d.WindowLeft << "," << d.WindowTop
    << ", CellSize " << d.CellSize << ", GroupCount " << d.GroupCount << ", ResultState "
    << d.ResultState << ", MouseConfig \"" << d.MouseConfig << "\"";
  record_printing::PrintGrid("BoardColor", d.BoardColor, o);
  record_printing::PrintGrid("BoardLinks", d.BoardLinks, o);
  record_printing::PrintGrid("SolColor", d.SolColor, o);
  record_printing::PrintGrid("SolLinks", d.SolLinks, o);
  o << "}";
}

}  // namespace tesselka
