// SPDX-License-Identifier: MIT
#include "geometry/screen_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesselka {
namespace {

// The frame adds 4 pixels to the board's 16 cells in each direction, and the rows above the board
// add 48 more to the height, which gives the 16 * c + 4 and 16 * c + 52 used below.
constexpr SurfaceFrame kFrame{4, 4};

// Each row starts from a wanted size and expects the first one, going down by 2, whose window fits
// in both directions. From 32 on 512 rows, 564 and 532 are too high and 500 fits, so the answer is
// 28.
TEST(CellSizeForScreen, LowersInStepsOfTwoUntilTheWindowFits) {
  struct Case {
    const char* name;
    int cellSize;
    // Decoration counts against the available area too: with 25 extra rows, size 28 needs 525 of
    // 512, so 26 (468 + 25 = 493) is expected.
    int decorW, decorH;
    ScreenRect available;
    // Steps of 2 keep the parity, so 33 ends at 27 and not at 28. The search stops at 16 even if
    // that window, 305 x 308, is still too large.
    int expect;
  };
  // The window is 16 * c + 4 wide (at least 305) and 16 * c + 52 high, plus decoration.
  const Case cases[] = {
      {"fits: unchanged", 32, 0, 0, {0, 0, 1280, 1024}, 32},
      {"largest fits a large screen", 48, 10, 30, {0, 0, 1920, 1080}, 48},
      {"exactly the available height", 30, 0, 0, {0, 0, 800, 16 * 30 + 52}, 30},
      {"one pixel short of it", 30, 0, 0, {0, 0, 800, 16 * 30 + 51}, 28},
      {"a scale of 2 on 1280 x 1024: 640 x 512, no frame", 32, 0, 0, {0, 0, 640, 512}, 28},
      {"the same with a window manager's frame", 32, 2, 25, {0, 0, 640, 512}, 26},
      {"a panel takes part of the height", 48, 0, 0, {0, 32, 1280, 992 - 32}, 48},
      {"too narrow rather than too low", 40, 0, 0, {0, 0, 500, 2000}, 30},
      {"an odd size steps by 2 as well", 33, 0, 0, {0, 0, 640, 512}, 27},
      {"nothing fits: the smallest size", 32, 0, 0, {0, 0, 200, 200}, 16},
      {"already the smallest", 16, 0, 0, {0, 0, 100, 100}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CellSizeForScreen(c.cellSize, kFrame, c.decorW, c.decorH, c.available), c.expect);
  }
}

TEST(WhollyOnScreen, AWindowAnyPartOfWhichIsOffTheScreenComesWhollyOntoIt) {
  // The first rectangle is the whole screen, the second the part left free by panels and docks.
  // Expected positions keep to the second, so a 590-pixel window goes no lower than 1000 - 590 =
  // 410 here.
  const ScreenArea left{{0, 0, 1280, 1024}, {0, 0, 1280, 1000}};         // a panel at the bottom
  const ScreenArea right{{1280, 0, 1920, 1080}, {1330, 0, 1870, 1080}};  // a dock at its left
  const std::vector<ScreenArea> two = {left, right};
  struct Case {
    const char* name;
    std::vector<ScreenArea> screens;
    ScreenRect window;
    // Only the expected corner is listed, because the size must come back unchanged even when the
    // window is larger than the screen.
    int x, y;
  };
  // Windows that touch no screen still need one chosen: x = 4000 goes to the right screen, whose
  // area ends at 1330 + 1870 = 3200.
  const Case cases[] = {
      {"on the screen: unchanged", two, {100, 60, 520, 590}, 100, 60},
      {"touching the panel: unchanged", two, {0, 1000 - 590, 520, 590}, 0, 1000 - 590},
      {"partly off the right edge of the last screen", two, {3000, 0, 520, 590}, 3200 - 520, 0},
      {"partly above the screen", two, {100, -500, 520, 590}, 100, 0},
      {"its bottom rows past the screen", two, {100, 500, 520, 590}, 100, 1000 - 590},
      {"one pixel over the panel", two, {40, 411, 520, 590}, 40, 410},
      {"a corner off both edges", two, {-30, -20, 520, 590}, 0, 0},
      {"over the dock of the right screen", two, {1300, 100, 520, 590}, 1330, 100},
      {"beyond the right screen", two, {4000, 200, 520, 590}, 3200 - 520, 200},
      {"below the left screen", two, {300, 1500, 520, 590}, 300, 1000 - 590},
      {"above and left of everything", two, {-900, -900, 520, 590}, 0, 0},
      {"below the right screen, near its dock", two, {1300, 1200, 520, 590}, 1330, 1080 - 590},
      {"one screen: the state file's screen is gone",
       {left},
       {2000, 1300, 520, 590},
       1280 - 520,
       1000 - 590},
      {"larger than the screen: its top left on it", {left}, {-2000, 50, 1400, 1200}, 0, 0},
      {"larger than the screen, on it: its top left at the area's",
       {left},
       {10, 50, 1400, 1200},
       0,
       0},
      {"no screens at all: unchanged", {}, {5000, 5000, 520, 590}, 5000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect r = WhollyOnScreen(c.window, c.screens);
    EXPECT_EQ(r.X, c.x);
    EXPECT_EQ(r.Y, c.y);
    EXPECT_EQ(r.W, c.window.W);
    EXPECT_EQ(r.H, c.window.H);
  }
}

TEST(WhollyOnScreen, AWindowAcrossTwoScreensGoesOntoTheOneItMostlyCovers) {
  // The screens meet at x = 1280 and nothing is reserved on them, so the shared area alone decides
  // which one is chosen.
  const std::vector<ScreenArea> two = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
                                       {{1280, 0, 1280, 1024}, {1280, 0, 1280, 1024}}};
  struct Case {
    const char* name;
    ScreenRect window;
    int x, y;
  };
  // At x = 1200, 80 columns lie on the first screen and 438 on the second, so the window moves
  // right to 1280. At x = 1000 the split is 280 to 238, and it moves left to 762.
  const Case cases[] = {
      {"inside: unchanged", {10, 10, 518, 589}, 10, 10},
      {"two pixels over the bottom right", {764, 437, 518, 589}, 762, 435},
      {"mostly on the second screen", {1200, 0, 518, 589}, 1280, 0},
      {"mostly on the first screen", {1000, 0, 518, 589}, 1280 - 518, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect r = WhollyOnScreen(c.window, two);
    EXPECT_EQ(r.X, c.x);
    EXPECT_EQ(r.Y, c.y);
  }
}

// Placement compares windows by the board they hide: an edge shared or a corner touched hides
// nothing, and rectangles far off the screen's origin must not overflow.
TEST(Overlap, CountsTheSharedAreaOnly) {
  struct Case {
    ScreenRect A, B;
    // 64 bits are needed: 70000 * 70000 is 4,900,000,000, more than a 32-bit int holds.
    int64_t Want;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, 25},
      {{0, 0, 10, 10}, {0, 0, 10, 10}, 100},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, 20},
      {{0, 0, 10, 10}, {10, 0, 10, 10}, 0},
      {{0, 0, 10, 10}, {10, 10, 5, 5}, 0},
      {{0, 0, 10, 10}, {-20, -20, 5, 5}, 0},
      {{0, 0, 0, 0}, {0, 0, 10, 10}, 0},
      {{0, 0, 70000, 70000}, {0, 0, 70000, 70000}, int64_t{70000} * 70000},
  };
  // The shared area cannot depend on the order of the arguments, so each pair is checked both
  // ways.
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(c.A, c.B), c.Want) << c.B.X << "," << c.B.Y;
    EXPECT_EQ(Overlap(c.B, c.A), c.Want) << "the other way round";
  }
}

}  // namespace
}  // namespace tesselka
