// SPDX-License-Identifier: MIT
// The tool bar's lists: their entries and item data, one table that start-up, the state file,
// the window and the tests share. Choosing an entry is the session's business.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// The entry whose item data is value, -1 when no entry has it.
template <size_t N>
constexpr int EntryOf(const std::array<int16_t, N>& data, int16_t value) {
  for (size_t i = 0; i < N; ++i)
    if (data[i] == value) return static_cast<int>(i);
  return -1;
}

template <size_t N, typename T>
constexpr bool HasEntry(const std::array<T, N>&, int index) {
  return index >= 0 && static_cast<size_t>(index) < N;
}

}  // namespace tesselka
