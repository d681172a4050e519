// SPDX-License-Identifier: MIT
// Pictures embedded in the program, as pixel images.
#pragma once

#include <QString>

#include "platform/pixel_image.h"

namespace tesselka {

// A resource picture (":/...") as opaque 32-bit pixels; an empty image when it is missing.
PixelImage LoadPicture(const QString& resource);

// The screen's twips (1/1440 inch) per pixel, a whole number as window geometry needs.
int TwipsPerPixel(double dotsPerInch);

}  // namespace tesselka
