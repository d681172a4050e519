// SPDX-License-Identifier: MIT
// The text of a committed golden puzzle and the comparison against it, shared by the golden
// puzzles of fixed seeds and the golden codes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace tesselka::golden {

// Colours as '1'..'9', 'a'..'i' (10..18), pipe masks as hex digits; '.' for 0. Anything else
// would be a fault of its own and shows as '?'.
inline char ColourChar(int16_t v) {
  constexpr char kChars[] = ".123456789abcdefghi";
  return v >= 0 && v <= kMaxColors ? kChars[v] : '?';
}

inline char MaskChar(int16_t v) {
  constexpr char kChars[] = ".123456789abcdef";
  return v >= 0 && v <= 15 ? kChars[v] : '?';
}

inline void AppendGrid(std::string& out, const char* title, const Grid& g, char (*glyph)(int16_t)) {
  out += title;
  out += '\n';
  for (const auto& row : g) {
    for (int16_t v : row) out += glyph(v);
    out += '\n';
  }
}

// The first line names where the puzzle came from; then its group count, tray and solution.
inline std::string Describe(const std::string& title, const GameState& s) {
  std::string out = title + "\n";
  out += "groups " + std::to_string(s.GroupCount) + "\n";
  AppendGrid(out, "board colours", s.BoardColor, ColourChar);
  AppendGrid(out, "board pipes", s.BoardLinks, MaskChar);
  AppendGrid(out, "solution colours", s.SolColor, ColourChar);
  AppendGrid(out, "solution pipes", s.SolLinks, MaskChar);
  return out;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

inline std::string Path(const std::string& file) {
  // Appended in steps: GCC 12 warns falsely (-Warray-bounds) about operator+ on a string
  // built from a literal when the test's headers come precompiled.
  std::string path = TESSELKA_GOLDEN_DIR;
  path += '/';
  path += file;
  return path;
}

// Files are renewed only on purpose, when the algorithm is meant to change, by running the
// test with TESSELKA_WRITE_GOLDEN=1 (and saying why in the commit).
inline bool Writing() {
  return std::getenv("TESSELKA_WRITE_GOLDEN") != nullptr;
}

// Writes the file when Writing(), else checks it line by line.
inline void Check(const std::string& file, const std::string& made) {
  if (Writing()) {
    std::ofstream(Path(file), std::ios::binary) << made;
    return;
  }
  std::ifstream in(Path(file), std::ios::binary);
  ASSERT_TRUE(in) << "no file " << Path(file);
  std::stringstream committed;
  committed << in.rdbuf();
  const std::vector<std::string> want = Lines(committed.str()), got = Lines(made);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1;
}

}  // namespace tesselka::golden
