#include "generator/piece_lengths.h"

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

}  // namespace tesselka
