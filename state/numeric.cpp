// SPDX-License-Identifier: MIT
#include "state/numeric.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace tesselka {

long RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kMax = 0x1p62;  // half the range of a 64-bit long, exactly a double
  if (v > kMax) return static_cast<long>(kMax);
  if (v < -kMax) return static_cast<long>(-kMax);
  // The default floating-point environment rounds to nearest-even; nearbyint honours it.
  return static_cast<long>(std::nearbyint(v));
}

bool ToInt16(double v, int16_t& out) {
  if (!std::isfinite(v)) return false;
  const long r = RoundHalfEven(v);
  if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
    return false;
  out = static_cast<int16_t>(r);
  return true;
}

int16_t Round16(double v) {
  const long r = RoundHalfEven(v);
  if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(r);
}

}  // namespace tesselka
