// SPDX-License-Identifier: MIT
// The tool bar's lists and what choosing an entry does. The entries and their item data
// live here so that start-up, the window and the tests share one table.
#pragma once

#include <array>
#include <cstdint>

#include "state/game.h"

namespace tesselka {

inline constexpr std::array<const char*, 10> kTypeNames = {"A", "B", "C", "D", "E",
                                                           "F", "G", "H", "I", "J"};
inline constexpr std::array<const char*, 10> kPieceNames = {"1A", "1B", "2A", "2B", "3A",
                                                            "3B", "4A", "4B", "5A", "5B"};
inline constexpr std::array<int16_t, 10> kPieceCodes = {0, 1, 10, 11, 20, 21, 30, 31, 40, 41};
inline constexpr std::array<const char*, 7> kLevelNames = {"4", "5", "6", "7", "8", "9", "10"};
inline constexpr std::array<int16_t, 7> kLevels = {4, 5, 6, 7, 8, 9, 10};

// Entries chosen on a first start.
constexpr int kDefaultTypeIndex = 0;   // "A"
constexpr int kDefaultPieceIndex = 3;  // "2B"
constexpr int kDefaultLevelIndex = 1;  // "5"

void OnTypeClick(Game& g, int index);
void OnPieceClick(Game& g, int16_t pieceCode);
void OnLevelClick(Game& g, int16_t level);

}  // namespace tesselka
