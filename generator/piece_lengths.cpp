// SPDX-License-Identifier: MIT
#include "generator/piece_lengths.h"

#include <cmath>

namespace tesselka {

PieceLengths LengthsFor(int16_t pieceCode, int16_t level) {
  const int cls = pieceCode / 10;
  const int var = pieceCode % 10;
  PieceLengths p;
  // The order of operations is part of the puzzle's character: keep it as it stands.
  p.Base = (cls * 2 + 3) + (level - 4) * (0.5 + cls * 0.3);
  p.Spread = ((p.Base - 3) * 0.7 + 0.8) * var;
  p.Low = p.Base - p.Spread;
  p.Width = p.Spread + p.Spread;
  return p;
}

LengthRange DrawnLengths(int16_t pieceCode, int16_t level) {
  const PieceLengths p = LengthsFor(pieceCode, level);
  // The draw is Low plus a fraction of Width below one, cut toward zero: the top of the range
  // is the last whole number below Low + Width.
  const int low = static_cast<int16_t>(p.Low);
  const int high = static_cast<int>(std::ceil(p.Low + p.Width)) - 1;
  return {low, high < low ? low : high};
}

}  // namespace tesselka
