// SPDX-License-Identifier: MIT
#include "display/banner.h"

#include <gtest/gtest.h>

#include "drawing_fixtures.h"

namespace tesselka {
namespace {

constexpr uint32_t kPaper = 0xFF0000FFu;

// A board view on paper that no sheet pixel equals, showing a result at a level.
struct BannerBoard : DrawnBoard {
  BannerBoard(int cellSize, int level, int16_t result) : DrawnBoard(cellSize) {
    game.State.Level = static_cast<int16_t>(level);
    SetArea(game.State);
    for (int y = 0; y < 16 * cellSize; ++y)
      for (int x = 0; x < 16 * cellSize; ++x)
        const_cast<PixelImage&>(canvas.Image()).Set(x, y, kPaper);
    game.State.ResultState = result;
  }
  PixelRect Touched() const {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = 0; y < canvas.Image().Height(); ++y)
      for (int x = 0; x < canvas.Image().Width(); ++x)
        if (At(x, y) != kPaper) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
};

TEST(DrawBanner, SitsCentredAboveThePlayArea) {
  struct Case {
    const char* Name;
    int CellSize, Level;
    int16_t Result;
    PixelRect Expect;  // the pixels the banner covers
  };
  const Case cases[] = {
      // 12 columns of 16 pixels from x 160; the rows end 16 pixels above the area (y 160).
      {"result 1, cell 32, level 5", 32, 5, 1, {160, 96, 192, 48}},
      // Column 1 starts at x 0; the area starts at y 48, too close for the gap: top 0.
      {"result 2, cell 16, level 10", 16, 10, 2, {0, 0, 256, 48}},
      {"result 2, cell 48, level 4", 48, 4, 2, {256, 224, 256, 48}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    BannerBoard b(k.CellSize, k.Level, k.Result);
    DrawBanner(b.game.State, b.canvas, b.sheets);
    const PixelRect r = b.Touched();
    EXPECT_EQ(r.X, k.Expect.X);
    EXPECT_EQ(r.Y, k.Expect.Y);
    EXPECT_EQ(r.W, k.Expect.W);
    EXPECT_EQ(r.H, k.Expect.H);
  }
}

TEST(DrawBanner, UsesSixteenPixelTilesInTheSlotsColours) {
  BannerBoard b(32, 5, 1);
  b.game.State.Banner.WaveColors = {4, 1, 2, 3, 0, 5, 6, 7, 8, 9};
  DrawBanner(b.game.State, b.canvas, b.sheets);
  // Column 1 is slot 0, its top row code "D" (mask 3): tile (48, row 4 x 16), unscaled.
  EXPECT_EQ(b.At(160, 96), b.sheets.TileSheet.At(48, 64));
  EXPECT_EQ(b.At(175, 111), b.sheets.TileSheet.At(63, 79));
  // Column 4 (slot 1) row 0 is "@": nothing drawn there.
  EXPECT_EQ(b.At(160 + 48, 96), kPaper);
  // Column 12 (slot 6) bottom row "A": mask 0 in sheet row 6.
  EXPECT_EQ(b.At(160 + 176, 128), b.sheets.TileSheet.At(0, 96));
}

TEST(DrawBanner, SolvedBannerColumnsFollowTheHueCircle) {
  BannerBoard b(32, 5, 2);
  b.game.State.Banner.BannerPhase = 11;
  DrawBanner(b.game.State, b.canvas, b.sheets);
  const BannerOrigin o = BannerOriginFor(b.game.State, kBannerSolved);
  // Column 1, slot 0: hue (11 + 0) mod 12 = "L" = row 11; its top code "D" is mask 3.
  EXPECT_EQ(b.At(16 + o.X, o.Y), b.sheets.TileSheet.At(48, 11 * 16));
  // Column 16, slot 7: hue (11 + 7) mod 12 = 6 = "E" = row 4; its top code "C" is mask 2.
  EXPECT_EQ(b.At(16 * 16 + o.X, o.Y), b.sheets.TileSheet.At(32, 4 * 16));
}

TEST(AdvanceBanner, WaveMovesOnAndNeverRepeatsItsNewestColour) {
  GameState s;
  s.ResultState = 1;
  Random rng(7);
  SeedWaveColors(s.Banner, rng);
  for (int tick = 0; tick < 2000; ++tick) {
    const auto before = s.Banner.WaveColors;
    AdvanceBanner(s, rng);
    const auto& w = s.Banner.WaveColors;
    for (int k = 1; k < 10; ++k) ASSERT_EQ(w[k], before[k - 1]);
    ASSERT_NE(w[0], before[0]) << "slot 0 kept its colour";
    ASSERT_GE(w[0], 0);
    ASSERT_LE(w[0], 17);
  }
}

TEST(AdvanceBanner, SolvedHuesTurnOneStepATick) {
  GameState s;
  s.ResultState = 2;
  s.Banner.BannerPhase = 10;
  Random rng(1);
  AdvanceBanner(s, rng);
  EXPECT_EQ(s.Banner.BannerPhase, 11);
  AdvanceBanner(s, rng);
  EXPECT_EQ(s.Banner.BannerPhase, 0);
}

TEST(SeedWaveColors, RepeatedDrawsBecomeSeventeen) {
  // Over many seeds: entries lie in 0..17, and 17 appears only where a draw repeated.
  bool saw17 = false;
  for (uint64_t seed = 0; seed < 500; ++seed) {
    BannerState b;
    Random rng(seed);
    SeedWaveColors(b, rng);
    for (int k = 0; k < 10; ++k) {
      ASSERT_GE(b.WaveColors[k], 0);
      ASSERT_LE(b.WaveColors[k], 17);
      saw17 |= b.WaveColors[k] == 17;
    }
    EXPECT_NE(b.WaveColors[0], 17);  // the first draw has nothing to repeat
  }
  EXPECT_TRUE(saw17);
}

TEST(TickBanner, DrawsTheFirstFrameAtOnceWhenAResultIsSet) {
  BannerBoard b(32, 5, 0);
  SetResult(b.game, 1);
  EXPECT_NE(b.At(160, 96), kPaper);
}

TEST(PaintBoard, KeepsAShownBannerWithoutAdvancingIt) {
  BannerBoard b(32, 5, 0);
  SetResult(b.game, 2);
  const int16_t phase = b.game.State.Banner.BannerPhase;
  const uint32_t first = b.At(160, 96);
  b.view.PaintBoard();  // as after the completing drop
  EXPECT_EQ(b.At(160, 96), first);
  EXPECT_EQ(b.game.State.Banner.BannerPhase, phase);
  SetResult(b.game, 0);
  b.view.PaintBoard();
  EXPECT_EQ(b.At(160, 96) >> 20 & 0xF, 2u);  // the margin's pattern again
}

}  // namespace
}  // namespace tesselka
