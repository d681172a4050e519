// SPDX-License-Identifier: MIT
// The screen's measure for window geometry.
#pragma once

namespace tesselka {

// The screen's twips (1/1440 inch) per pixel, a whole number as window geometry needs.
int TwipsPerPixel(double dotsPerInch);

}  // namespace tesselka
