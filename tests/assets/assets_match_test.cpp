// SPDX-License-Identifier: MIT
// The PNGs committed under assets/ are what the game ships; the drawing code is what the tests
// check. This keeps the two the same: redraw with make_assets whenever the art changes.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "assets/sheet_art.h"

#ifndef TESSELKA_SOURCE_DIR
#error "TESSELKA_SOURCE_DIR must name the source tree"
#endif

namespace tesselka {
namespace {

struct CommittedPicture {
  std::string File;
  std::function<PixelImage()> Draw;
};

std::vector<CommittedPicture> Pictures() {
  std::vector<CommittedPicture> all = {{"tile_sheet.png", DrawTileSheet},
                                       {"pattern_sheet.png", DrawPatternSheet}};
  for (int size : kIconSizes) {
    all.push_back({"icon-" + std::to_string(size) + ".png", [size] { return DrawIcon(size); }});
  }
  return all;
}

TEST(AssetsMatchTest, CommittedPngsEqualTheDrawingCode) {
  for (const CommittedPicture& p : Pictures()) {
    SCOPED_TRACE(p.File);
    const std::string path = std::string(TESSELKA_SOURCE_DIR) + "/assets/" + p.File;
    const QImage loaded(QString::fromStdString(path));
    ASSERT_FALSE(loaded.isNull()) << "cannot read " << path;
    // RGB32 is 0xFFRRGGBB per pixel, the PixelImage layout, whatever the file stored.
    const QImage png = loaded.convertToFormat(QImage::Format_RGB32);
    const PixelImage drawn = p.Draw();
    ASSERT_EQ(png.width(), drawn.Width());
    ASSERT_EQ(png.height(), drawn.Height());
    int wrong = 0;
    for (int y = 0; y < drawn.Height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(png.constScanLine(y));
      for (int x = 0; x < drawn.Width(); ++x) {
        if (row[x] == drawn.At(x, y)) continue;
        if (++wrong <= 5) {
          ADD_FAILURE() << "at " << x << "," << y << ": file " << std::hex << row[x] << ", code "
                        << drawn.At(x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels differ; rerun make_assets into assets/";
  }
}

}  // namespace
}  // namespace tesselka
