// SPDX-License-Identifier: MIT
#include "geometry/window_fit.h"

#include <gtest/gtest.h>

namespace tesselka {
namespace {

constexpr SurfaceFrame kFrame{4, 4};

// The client area a cell size leads to, for building cases from cell sizes.
int ClientFor(int cells) {
  return cells * 16 + 4;
}

TEST(CellSizeForClient, SnapsToAnEvenSizeThatFits) {
  struct Case {
    const char* Name;
    int ClientW, ClientH;
    int Expect;
  };
  const Case cases[] = {
      {"31-pixel cells are raised to 32", ClientFor(31), ClientFor(31) + kBoardTop, 32},
      {"the tighter direction decides", ClientFor(40), ClientFor(30) + kBoardTop, 30},
      {"a few spare pixels do not make a larger cell", ClientFor(24) + 15,
       ClientFor(24) + kBoardTop + 15, 24},
      {"odd width, even height", ClientFor(33), ClientFor(40) + kBoardTop, 34},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    EXPECT_EQ(CellSizeForClient(k.ClientW, k.ClientH, kFrame), k.Expect);
  }
}

TEST(ClampCellSize, KeepsTheBoardBetween16And48) {
  EXPECT_EQ(ClampCellSize(CellSizeForClient(100, 100, kFrame)), 16);
  EXPECT_EQ(ClampCellSize(CellSizeForClient(0, 0, kFrame)), 16);
  EXPECT_EQ(ClampCellSize(CellSizeForClient(5000, 5000, kFrame)), 48);
  EXPECT_EQ(ClampCellSize(30), 30);
}

// A state file edited by hand may hold any number; the window must not be resized again
// once the window manager has it.
TEST(SettledCellSize, IsWhatTheFirstResizeMakesOfTheFilesCellSize) {
  struct Case {
    const char* Name;
    int CellSize, Expect;
  };
  const Case cases[] = {
      {"an even size stays", 32, 32},
      {"odd 25 is raised to 26", 25, 26},
      {"odd 17, under the tool bar's width, is raised to 18", 17, 18},
      {"odd 47 is raised to the largest", 47, 48},
      {"below the smallest", 3, 16},
      {"beyond the largest", 49, 48},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const int settled = SettledCellSize(k.CellSize, kFrame);
    EXPECT_EQ(settled, k.Expect);
    // Settled indeed: its own window fits it again.
    const WindowLayout l = LayoutFor(settled, kFrame);
    EXPECT_EQ(ClampCellSize(CellSizeForClient(l.ClientWidth, l.ClientHeight, kFrame)), settled);
  }
}

TEST(LayoutFor, CentresWhicheverIsNarrower) {
  struct Case {
    const char* Name;
    int CellSize;
    WindowLayout Expect;
  };
  const Case cases[] = {
      // 16 x 16 + 4 = 260 pixels: narrower than the 305-pixel tool bar.
      {"16: board under the tool bar", 16, {305, 48 + 260, 22, 260, 0}},
      {"18: still narrower", 18, {305, 48 + 292, 6, 292, 0}},
      // 16 x 20 + 4 = 324: wider.
      {"20: tool bar over the board", 20, {324, 48 + 324, 0, 324, 9}},
      {"48: the largest", 48, {772, 48 + 772, 0, 772, 233}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const WindowLayout l = LayoutFor(k.CellSize, kFrame);
    EXPECT_EQ(l.ClientWidth, k.Expect.ClientWidth);
    EXPECT_EQ(l.ClientHeight, k.Expect.ClientHeight);
    EXPECT_EQ(l.BoardLeft, k.Expect.BoardLeft);
    EXPECT_EQ(l.BoardOuter, k.Expect.BoardOuter);
    EXPECT_EQ(l.ToolBarLeft, k.Expect.ToolBarLeft);
  }
}

TEST(FitRoundTrip, ASnappedWindowKeepsItsCellSize) {
  // The window's own resize runs the fit again; it must settle on the same size.
  for (int s = kMinCellSize; s <= kMaxCellSize; s += 2) {
    const WindowLayout l = LayoutFor(s, kFrame);
    EXPECT_EQ(CellSizeForClient(l.ClientWidth, l.ClientHeight, kFrame), s) << s;
  }
}

}  // namespace
}  // namespace tesselka
