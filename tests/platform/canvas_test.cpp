// SPDX-License-Identifier: MIT
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tesselka {
namespace {

// A source whose every pixel names its own coordinates, so a wrong mapping shows at once.
PixelImage Numbered(int w, int h) {
  PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, Rgb(static_cast<uint32_t>(x << 8 | y)));
  return img;
}

constexpr uint32_t kPaper = 0xFF123456u;

Canvas PaperCanvas(int w, int h) {
  Canvas c;
  c.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) const_cast<PixelImage&>(c.Image()).Set(x, y, kPaper);
  return c;
}

// Which source pixel each destination pixel of a 16-pixel source shows, written out: one
// hexadecimal digit per destination column (and, scaled alike both ways, per row). Each
// destination pixel shows the source pixel under its centre, so whole factors repeat every
// pixel, one and a half doubles every second one, and 18 doubles the two a quarter in from
// either edge.
TEST(Canvas, ScaledCopySamplesEachDestinationPixelAtItsCentre) {
  const PixelImage src = Numbered(16, 16);
  struct Case {
    const char* Name;
    std::string Sources;
  };
  const Case cases[] = {
      {"double", "00112233445566778899aabbccddeeff"},
      {"one and a half", "011233455677899abbcddeff"},
      {"triple", "000111222333444555666777888999aaabbbcccdddeeefff"},
      {"odd", "01234456789abccdef"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const int size = static_cast<int>(k.Sources.size());
    auto source = [&](int i) { return std::stoi(k.Sources.substr(i, 1), nullptr, 16); };
    Canvas c = PaperCanvas(64, 64);
    c.Copy(src, 5, 7, size, size, 0, 0, 16, 16);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        ASSERT_EQ(c.Image().At(5 + x, 7 + y), src.At(source(x), source(y))) << x << "," << y;
    EXPECT_EQ(c.Image().At(4, 7), kPaper);
    EXPECT_EQ(c.Image().At(5 + size, 7), kPaper);
  }
}

TEST(Canvas, CopiesAreClippedToBothImages) {
  const PixelImage src = Numbered(20, 20);
  struct Case {
    const char* Name;
    int DX, DY, SX, SY, DW, SW;
    int ExpectChangedW;  // columns written
  };
  const Case cases[] = {
      {"hangs off the left", -3, 0, 0, 0, 8, 8, 5},
      {"hangs off the right", 12, 0, 0, 0, 8, 8, 4},
      {"source runs past its right edge", 0, 0, 16, 0, 8, 8, 4},
      {"source starts left of its image", 0, 0, -2, 0, 8, 8, 6},
      {"entirely off the canvas", 40, 40, 0, 0, 8, 8, 0},
      {"scaled, hangs off the left", -4, 0, 0, 0, 16, 8, 12},
      // A carried tile far beyond the board: no sum may overflow on the way to nothing.
      {"starts near the end of the int range", 2147483647 - 4, 0, 0, 0, 8, 8, 0},
      {"ends near the start of the int range", -2147483647, 0, 0, 0, 8, 8, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    Canvas c = PaperCanvas(16, 16);
    PixelRect changed;
    c.OnChanged = [&](const PixelRect& r) { changed = r; };
    c.Copy(src, k.DX, k.DY, k.DW, k.DW, k.SX, k.SY, k.SW, k.SW);
    int written = 0;
    for (int x = 0; x < 16; ++x) written += c.Image().At(x, 0) != kPaper;
    EXPECT_EQ(written, k.ExpectChangedW);
    if (k.ExpectChangedW > 0) {
      EXPECT_EQ(changed.W, k.ExpectChangedW);
      EXPECT_GE(changed.X, 0);
      EXPECT_LE(changed.X + changed.W, 16);
    }
  }
}

TEST(Canvas, UnscaledCopyKeepsPixelsAligned) {
  const PixelImage src = Numbered(64, 64);
  Canvas c = PaperCanvas(32, 32);
  c.Copy(src, -5, 3, 20, 20, 10, 11, 20, 20);
  EXPECT_EQ(c.Image().At(0, 3), src.At(15, 11));
  EXPECT_EQ(c.Image().At(14, 22), src.At(29, 30));
  EXPECT_EQ(c.Image().At(15, 3), kPaper);
  EXPECT_EQ(c.Image().At(0, 23), kPaper);
}

TEST(Canvas, FilledBoxIncludesBothCorners) {
  Canvas c = PaperCanvas(10, 10);
  c.FillBlack(2, 3, 4, 5);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x <= 4 && y >= 3 && y <= 5;
      EXPECT_EQ(c.Image().At(x, y) == 0xFF000000u, inside) << x << "," << y;
    }
}

TEST(Canvas, FilledBoxOffTheImageTouchesNothingOutside) {
  Canvas c = PaperCanvas(10, 10);
  c.FillBlack(-5, -5, 0, 0);
  EXPECT_EQ(c.Image().At(0, 0), 0xFF000000u);
  EXPECT_EQ(c.Image().At(1, 0), kPaper);
  c.FillBlack(20, 20, 30, 30);
  EXPECT_EQ(c.Image().At(9, 9), kPaper);
}

// A drawer that remembers what it left on the canvas relies on the revision to learn that
// someone else has drawn: every change must move it, and a call that changes nothing may not.
TEST(Canvas, RevisionMovesWithEveryChangeAndOnlyThen) {
  struct Case {
    const char* Name;
    std::function<void(Canvas&)> Act;
    bool Changes;
  };
  const PixelImage src = Numbered(8, 8);
  const Case cases[] = {
      {"an unscaled copy", [&](Canvas& c) { c.Copy(src, 1, 1, 4, 4, 0, 0, 4, 4); }, true},
      {"a scaled copy", [&](Canvas& c) { c.Copy(src, 0, 0, 10, 10, 0, 0, 8, 8); }, true},
      {"a copy partly off the image", [&](Canvas& c) { c.Copy(src, -3, 14, 8, 8, 0, 0, 8, 8); },
       true},
      {"a black box", [](Canvas& c) { c.FillBlack(2, 2, 2, 2); }, true},
      {"a new image of the same size", [](Canvas& c) { c.Resize(16, 16); }, true},
      {"an empty image", [](Canvas& c) { c.Resize(0, 0); }, true},
      {"the image taken away", [](Canvas& c) { (void)c.TakeImage(); }, true},
      {"a copy wholly off the image", [&](Canvas& c) { c.Copy(src, 16, 0, 4, 4, 0, 0, 4, 4); },
       false},
      {"a copy from wholly outside the source",
       [&](Canvas& c) { c.Copy(src, 0, 0, 4, 4, 8, 8, 4, 4); }, false},
      {"an empty copy", [&](Canvas& c) { c.Copy(src, 0, 0, 0, 4, 0, 0, 4, 4); }, false},
      {"a black box off the image", [](Canvas& c) { c.FillBlack(20, 20, 30, 30); }, false},
      {"a black box with its corners swapped", [](Canvas& c) { c.FillBlack(5, 5, 4, 4); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    Canvas c = PaperCanvas(16, 16);
    const uint64_t before = c.Revision();
    k.Act(c);
    EXPECT_EQ(c.Revision() != before, k.Changes);
  }
}

}  // namespace
}  // namespace tesselka
