// SPDX-License-Identifier: MIT
// Target group lengths from the piece setting and the level.
#pragma once

#include <cstdint>

#include "state/random.h"

namespace tesselka {

struct PieceLengths {
  double Base = 0;
  double Spread = 0;  // 0 for the fixed-length variant A
  double Low = 0;
  double Width = 0;
};

PieceLengths LengthsFor(int16_t pieceCode, int16_t level);

// Variant A always gives the whole part of Base; variant B falls in [Base - Spread, Base + Spread).
inline int16_t DrawLength(const PieceLengths& p, Random& rng) {
  return static_cast<int16_t>(rng.Next() * p.Width + p.Low);
}

// The smallest and largest length DrawLength can give, for telling the player what a piece
// setting means.
struct LengthRange {
  int Min = 0;
  int Max = 0;
};
LengthRange DrawnLengths(int16_t pieceCode, int16_t level);

}  // namespace tesselka
