// SPDX-License-Identifier: MIT
// Writes the game's pictures as PNG files into the folder given on the command line:
//   make_assets <folder>
// The sheets are saved as 24-bit RGB; nothing in them is transparent.
#include <QImage>
#include <QString>
#include <cstdio>
#include <string>

#include "assets/sheet_art.h"

namespace {

bool Save(const tesselka::PixelImage& image, const std::string& folder, const std::string& name) {
  // The PixelImage's 0xAARRGGBB words are exactly QImage's RGB32 layout; the wrapper only
  // borrows the memory, and the conversion makes the copy that is written.
  const QImage wrapped(reinterpret_cast<const uchar*>(image.Data()), image.Width(), image.Height(),
                       image.BytesPerLine(), QImage::Format_RGB32);
  const QImage rgb = wrapped.convertToFormat(QImage::Format_RGB888);
  const std::string path = folder + "/" + name;
  if (!rgb.save(QString::fromStdString(path), "PNG")) {
    std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = Save(tesselka::DrawTileSheet(), folder, "tile_sheet.png");
  ok = Save(tesselka::DrawPatternSheet(), folder, "pattern_sheet.png") && ok;
  for (int size : tesselka::kIconSizes) {
    ok = Save(tesselka::DrawIcon(size), folder, "icon-" + std::to_string(size) + ".png") && ok;
  }
  return ok ? 0 : 1;
}
