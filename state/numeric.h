// SPDX-License-Identifier: MIT
// Number conversions shared by every rule: rounding, integer division and 16-bit ranges.
#pragma once

#include <cstdint>

namespace tesselka {

// To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// std::lround and qRound send halves away from zero, which moves snapped tiles by a cell.
long RoundHalfEven(double v);

// Rounds half-even into a 16-bit integer; false when the value does not fit (or is NaN).
bool ToInt16(double v, int16_t& out);

// Rounds half-even and saturates to 16 bits: for pointer positions, which may lie far
// outside the board while the pointer is captured but never need more than 16 bits.
int16_t Round16(double v);

// Integer division that drops the remainder toward zero, as C++ does: (-24) div 32 = 0.
// Named so that the snapping code says what it relies on.
constexpr int Div(int a, int b) {
  return a / b;
}

}  // namespace tesselka
