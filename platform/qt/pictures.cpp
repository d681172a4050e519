// SPDX-License-Identifier: MIT
#include "platform/qt/pictures.h"

#include <algorithm>
#include <cmath>

namespace tesselka {

// Divides 1440 by the density: 96 gives 15, 144 gives 10.
int TwipsPerPixel(double dotsPerInch) {
  // Written negated so that NaN lands here too.
  if (!(dotsPerInch > 0)) return 15;
  return std::max(1, static_cast<int>(std::lround(1440.0 / dotsPerInch)));
}

}  // namespace tesselka
