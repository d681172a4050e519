// SPDX-License-Identifier: MIT
#include "platform/qt/pictures.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tesselka {

PixelImage LoadPicture(const QString& resource) {
  const QImage img = QImage(resource).convertToFormat(QImage::Format_RGB32);
  if (img.isNull()) return {};
  PixelImage out(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y)
    std::memcpy(out.Row(y), img.constScanLine(y), static_cast<size_t>(out.BytesPerLine()));
  return out;
}

int TwipsPerPixel(double dotsPerInch) {
  if (!(dotsPerInch > 0)) return 15;
  return std::max(1, static_cast<int>(std::lround(1440.0 / dotsPerInch)));
}

}  // namespace tesselka
