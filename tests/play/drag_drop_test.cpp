// SPDX-License-Identifier: MIT
#include "play/drag_drop.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::Mid;
using fixtures::RecordingScreen;
using Kind = RecordingScreen::Kind;
using CellList = std::vector<std::pair<int, int>>;

using fixtures::kAllSingle;
using fixtures::S;
constexpr char kAllSameColor[] = "CCCC,CCCC,CCCC,CCCC";

class DragDropTest : public testing::Test {
 protected:
  DragDropTest() : view(&g.State) {
    g.View = &view;
    s.CellSize = S;
  }

  // Lifts the tile or cluster under the middle of (cx, cy): the grab offset is then (16, 16).
  void Lift(const char* config, int cx, int cy) {
    s.MouseConfig = config;
    PickUp(g, kButtonLeft, 0, Mid(s, cx), Mid(s, cy));
    ASSERT_NE(s.Hold.DragState, 0);
    view.Clear();
  }

  // Pointer position that puts the held picture's top-left corner at (px, py).
  double PointerX(double px) const { return px + s.Hold.GrabDX; }
  double PointerY(double py) const { return py + s.Hold.GrabDY; }

  // The board as a picture first, which reads best when a tile moved; then every field.
  void ExpectUnchanged(const GameState& before) {
    EXPECT_EQ(fixtures::ColorText(s.BoardColor), fixtures::ColorText(before.BoardColor));
    EXPECT_EQ(s, before);
  }

  // A finished 4 x 4 area of two colours, its solution equal to the board.
  void SolvedArea() {
    fixtures::SetLevel(s, 4);
    s.GroupCount = 2;
    fixtures::DrawPicture(s.SolColor, s.SolLinks, 6, 6,
                          {"1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"});
    fixtures::PlaceSolution(s);
  }

  Game g{1};
  RecordingScreen view;
  GameState& s = g.State;
};

TEST_F(DragDropTest, WithNothingHeldMovesAndReleasesDoNothing) {
  SolvedArea();
  s.Hold.LastX = 77;
  s.Hold.LastY = 78;
  const GameState before = s;
  DragMove(g, kButtonLeft, 0, Mid(s, 7), Mid(s, 7));
  Drop(g, kButtonLeft, 0, Mid(s, 2), Mid(s, 2));
  Drop(g, -1, 0, Mid(s, 2), Mid(s, 2));
  ExpectUnchanged(before);
  EXPECT_TRUE(view.Calls.empty());
}

struct MoveStep {
  const char* Name;
  double PX, PY;     // where the picture's corner goes
  int LastX, LastY;  // the corner kept for the next step, rounded half to even
  CellList Redrawn;  // cells under the previous picture, in order
};

TEST_F(DragDropTest, SingleTileFollowsThePointerAndRedrawsWhereItWas) {
  s.BoardColor[5][5] = 3;
  s.BoardLinks[5][5] = 5;
  Lift(kAllSingle, 5, 5);  // the picture's corner starts at (160, 160)
  const GameState board = s;
  // Each step redraws the 2 x 2 cells the previous picture could cover (those on the board)
  // and then the picture itself, unsnapped.
  const MoveStep steps[] = {
      {"from where it was lifted", 184.7, 154.2, 185, 154, {{5, 5}, {6, 5}, {5, 6}, {6, 6}}},
      {"from (185, 154)", -6, 484, -6, 484, {{5, 4}, {6, 4}, {5, 5}, {6, 5}}},
      {"from the lower left corner", -40, 130.5, -40, 130, {{0, 15}, {1, 15}}},
      {"from 40 px left: column -1 skipped", 495.5, 490, 496, 490, {{0, 4}, {0, 5}}},
      {"from the lower right corner", 30000, -30000, 30000, -30000, {{15, 15}}},
      {"from far away: nothing to redraw", 3, 3, 3, 3, {}},
  };
  for (const MoveStep& m : steps) {
    SCOPED_TRACE(m.Name);
    view.Clear();
    DragMove(g, kButtonLeft, 0, PointerX(m.PX), PointerY(m.PY));
    EXPECT_EQ(view.DrawnCells(), m.Redrawn);
    ASSERT_FALSE(view.Calls.empty());
    const auto& last = view.Calls.back();
    EXPECT_EQ(last.What, Kind::DrawHeldTile);
    EXPECT_DOUBLE_EQ(last.PX, m.PX);
    EXPECT_DOUBLE_EQ(last.PY, m.PY);
    EXPECT_EQ(view.Count(Kind::PaintBoard), 0);
    EXPECT_EQ(s.Hold.LastX, m.LastX);
    EXPECT_EQ(s.Hold.LastY, m.LastY);
    EXPECT_EQ(s.BoardColor, board.BoardColor);
    EXPECT_EQ(s.Hold.DragState, -1);
  }
}

// A three-tile L lifted by its corner (6, 5): tiles at offsets (0, 0), (-1, 0) and (-1, 1).
void DrawLCluster(GameState& s) {
  fixtures::PutPicture(s, 5, 5, {"1-1", "|  ", "1  "});
}

struct ClusterMoveCase {
  const char* Name;
  double PX, PY;  // the picture's corner
  int AX, AY;     // where the anchor is shown
  int LastX, LastY;
};

TEST_F(DragDropTest, ClusterIsShownSnappedWithoutChangingTheBoard) {
  DrawLCluster(s);
  s.BoardColor[10][9] = 7;  // something to be shown over
  s.BoardLinks[10][9] = 2;
  Lift(kAllSameColor, 6, 5);
  ASSERT_EQ(s.Hold.DragState, 2);
  const GameState lifted = s;
  const ClusterMoveCase cases[] = {
      {"nearer to the cell on the right", 215, 170.5, 7, 5, 215, 170},
      {"exactly half way goes right and down", 208, 176, 7, 6, 208, 176},
      {"over another tile", 10 * S + 3, 9 * S - 4, 10, 9, 323, 284},
      {"partly beyond the left edge", -20, 100, 0, 3, -20, 100},
      {"partly below the board", 100, 15 * S + 10, 3, 15, 100, 490},
      {"wholly beyond the right edge", 17 * S, 10, 17, 0, 544, 10},
  };
  for (const ClusterMoveCase& c : cases) {
    SCOPED_TRACE(c.Name);
    view.Clear();
    DragMove(g, kButtonLeft, 0, PointerX(c.PX), PointerY(c.PY));
    ASSERT_EQ(view.Count(Kind::PaintBoard), 1);
    EXPECT_EQ(view.Count(Kind::DrawHeldTile), 0);
    Grid wantColor = lifted.BoardColor, wantLinks = lifted.BoardLinks;
    for (int i = 0; i <= s.Hold.DragState; ++i) {
      const GroupTile& t = s.Hold.DragGroup[i];
      const int x = c.AX + t.DX, y = c.AY + t.DY;
      if (!InBoard(x, y)) continue;
      wantColor[y][x] = t.Color;
      wantLinks[y][x] = t.Links;
    }
    EXPECT_EQ(fixtures::ColorText(view.PaintedColor[0]), fixtures::ColorText(wantColor));
    EXPECT_EQ(view.PaintedLinks[0], wantLinks);
    // Only the picture moved: the grids are as before the move.
    EXPECT_EQ(s.BoardColor, lifted.BoardColor);
    EXPECT_EQ(s.BoardLinks, lifted.BoardLinks);
    EXPECT_EQ(s.Hold.DragState, 2);
    EXPECT_EQ(s.Hold.LastX, c.LastX);
    EXPECT_EQ(s.Hold.LastY, c.LastY);
  }
}

struct DropCase {
  const char* Name;
  double PX, PY;                          // the picture's corner at the release
  std::optional<std::pair<int, int>> At;  // the anchor's new cell; none: refused
};

TEST_F(DragDropTest, SingleTileLandsOnTheNearestFreeCell) {
  // Picture lifted from (5, 5); (9, 9) holds another tile.
  const DropCase cases[] = {
      {"over its own cell: put back", 160, 160, {{5, 5}}},
      {"15 px right: still its cell", 175, 160, {{5, 5}}},
      {"14.5 px right: halves to even, still its cell", 174.5, 160, {{5, 5}}},
      {"15.5 px right: halves to even, the next cell", 175.5, 160, {{6, 5}}},
      {"half way: the next cell", 176, 176, {{6, 6}}},
      {"17 px up-left: the cell up-left", 143, 143, {{4, 4}}},
      {"40 px left of the board: column 0", -40, 100, {{0, 3}}},
      {"40 px above the board: row 0", 100, -40, {{3, 0}}},
      {"50 px left of the board: refused", -50, 100, std::nullopt},
      {"15 px past the right edge: column 15", 15 * S + 15, 100, {{15, 3}}},
      {"16 px past the right edge: refused", 15 * S + 16, 100, std::nullopt},
      {"16 px past the bottom: refused", 100, 15 * S + 16, std::nullopt},
      {"onto another tile: refused", 9 * S + 5, 9 * S - 5, std::nullopt},
      {"far away: refused", 30000, 30000, std::nullopt},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    s.BoardColor[5][5] = 3;
    s.BoardLinks[5][5] = 5;
    s.BoardColor[9][9] = 4;
    s.BoardLinks[9][9] = 10;
    Lift(kAllSingle, 5, 5);
    const GameState held = s;
    Drop(g, kButtonLeft, 0, PointerX(c.PX), PointerY(c.PY));
    if (!c.At) {
      ExpectUnchanged(held);
      EXPECT_TRUE(view.Calls.empty());
      continue;
    }
    const auto [x, y] = *c.At;
    EXPECT_EQ(s.BoardColor[y][x], 3);
    EXPECT_EQ(s.BoardLinks[y][x], 5);
    EXPECT_EQ(fixtures::BoardTiles(s), fixtures::BoardAndHandTiles(held));
    EXPECT_EQ(s.Hold.DragState, 0);
    EXPECT_EQ(s.Hold.DragColor, 0);
    EXPECT_EQ(s.Hold.DragLinks, 0);
    ASSERT_EQ(view.Count(Kind::PaintBoard), 1);
    EXPECT_EQ(view.PaintedColor[0], s.BoardColor);
  }
}

TEST_F(DragDropTest, ClusterLandsWholeOrNotAtAll) {
  // The L lifted by (6, 5) has tiles at offsets (0, 0), (-1, 0), (-1, 1).
  const DropCase cases[] = {
      {"back where it came from", 6 * S, 5 * S, {{6, 5}}},
      {"two cells right, four down", 8 * S + 10, 9 * S - 10, {{8, 9}}},
      {"its left column on column 0", 1 * S - 12, 0, {{1, 0}}},
      {"its left column would be left of the board", 0, 3 * S, std::nullopt},
      {"its lower tile would be below the board", 3 * S, 15 * S, std::nullopt},
      {"its lowest row on row 15", 3 * S, 14 * S, {{3, 14}}},
      {"anchor column 16", 16 * S, 3 * S, std::nullopt},
      {"one tile onto another tile", 10 * S, 9 * S, std::nullopt},
      {"anchor onto another tile", 9 * S, 10 * S, std::nullopt},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    s.CellSize = S;
    DrawLCluster(s);
    s.BoardColor[10][9] = 7;
    s.BoardLinks[10][9] = 2;
    const GameState start = s;
    Lift(kAllSameColor, 6, 5);
    ASSERT_EQ(s.Hold.DragState, 2);
    const GameState held = s;
    Drop(g, kButtonLeft, 0, PointerX(c.PX), PointerY(c.PY));
    if (!c.At) {
      ExpectUnchanged(held);
      EXPECT_TRUE(view.Calls.empty());
      continue;
    }
    const auto [ax, ay] = *c.At;
    // The same shape, moved: each tile keeps its offset from the anchor.
    for (int i = 0; i <= held.Hold.DragState; ++i) {
      const GroupTile& t = held.Hold.DragGroup[i];
      const int ox = 6 + t.DX, oy = 5 + t.DY;
      EXPECT_EQ(s.BoardColor[ay + t.DY][ax + t.DX], start.BoardColor[oy][ox]) << i;
      EXPECT_EQ(s.BoardLinks[ay + t.DY][ax + t.DX], start.BoardLinks[oy][ox]) << i;
    }
    EXPECT_EQ(fixtures::BoardTiles(s), fixtures::BoardTiles(start));
    EXPECT_EQ(s.Hold.DragState, 0);
    EXPECT_EQ(view.Count(Kind::PaintBoard), 1);
  }
}

struct CheckCase {
  const char* Name;
  int Button;
  int16_t ShownBefore;  // ResultState set by hand while holding
  int16_t After;
  bool BannerStarted;
};

TEST_F(DragDropTest, ReleaseGradesTheBoardUnlessItIsPuttingBack) {
  const CheckCase cases[] = {
      {"left button completes the solution", kButtonLeft, 0, 2, true},
      {"any button but -1 grades, even 0", 0, 0, 2, true},
      {"-1 puts back without grading", -1, 0, 0, false},
      {"-1 leaves a shown result alone", -1, 1, 1, false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    s.CellSize = S;
    SolvedArea();
    Lift(kAllSingle, 7, 8);
    s.ResultState = c.ShownBefore;
    Drop(g, c.Button, 0, PointerX(7 * S), PointerY(8 * S));
    EXPECT_EQ(s.Hold.DragState, 0);
    EXPECT_EQ(s.ResultState, c.After);
    if (c.BannerStarted) {
      // The result is set first, so that the repaint already shows its banner.
      ASSERT_EQ(view.Calls.size(), 3u);
      EXPECT_EQ(view.Calls[0].What, Kind::SetBannerTimer);
      EXPECT_TRUE(view.Calls[0].On);
      EXPECT_EQ(view.Calls[1].What, Kind::TickBanner);
      EXPECT_EQ(view.Calls[2].What, Kind::PaintBoard);
    } else {
      ASSERT_EQ(view.Calls.size(), 1u);
      EXPECT_EQ(view.Calls[0].What, Kind::PaintBoard);
    }
  }
}

TEST_F(DragDropTest, AfterARefusedReleaseTheTileStaysInHandAndDropsLater) {
  SolvedArea();
  Lift(kAllSingle, 9, 9);  // the last tile of the area
  // Released over another tile: refused.
  Drop(g, kButtonLeft, 0, PointerX(8 * S + 3), PointerY(9 * S));
  ASSERT_EQ(s.Hold.DragState, -1);
  EXPECT_TRUE(view.Calls.empty());
  // The picture still follows the pointer.
  DragMove(g, kButtonLeft, 0, PointerX(300.5), PointerY(299.5));
  ASSERT_FALSE(view.Calls.empty());
  EXPECT_EQ(view.Calls.back().What, Kind::DrawHeldTile);
  EXPECT_DOUBLE_EQ(view.Calls.back().PX, 300.5);
  // A click where it belongs: the press is ignored (the pointer moved), the release drops it
  // and grades the finished area.
  view.Clear();
  PickUp(g, kButtonLeft, 0, PointerX(9 * S - 2), PointerY(9 * S + 2));
  EXPECT_EQ(s.Hold.DragState, -1);
  Drop(g, kButtonLeft, 0, PointerX(9 * S - 2), PointerY(9 * S + 2));
  EXPECT_EQ(s.Hold.DragState, 0);
  EXPECT_EQ(s.BoardColor, s.SolColor);
  EXPECT_EQ(s.ResultState, 2);
  EXPECT_EQ(view.Count(Kind::TickBanner), 1);
}

TEST(SnapCell, AddsHalfACellThenDropsTowardZero) {
  struct Case {
    double V;
    int Size;
    int Cell;
  };
  const Case cases[] = {{0, 32, 0},      {15.4, 32, 0},   {15.5, 32, 1},  {16, 32, 1},
                        {14.5, 32, 0},   {-16, 32, 0},    {-47.4, 32, 0}, {-46.5, 32, 0},
                        {-47.5, 32, -1}, {-48.5, 32, -1}, {8, 16, 1},     {7.5, 16, 1},
                        {6.5, 16, 0}};
  for (const Case& c : cases) EXPECT_EQ(SnapCell(c.V, c.Size), c.Cell) << c.V << " / " << c.Size;
}

// Positions far beyond any screen must stay off the board, not wrap back onto it.
TEST_F(DragDropTest, ReleaseFarBeyondTheBoardIsRefused) {
  const double far[] = {1e30, std::numeric_limits<double>::infinity(), -1e30, 4294967296.0 + 100};
  for (double x : far) {
    SCOPED_TRACE(std::to_string(x));
    s = GameState{};
    s.CellSize = S;
    s.BoardColor[5][5] = 3;
    Lift(kAllSingle, 5, 5);
    Drop(g, kButtonLeft, 0, x, Mid(s, 3));
    EXPECT_EQ(s.Hold.DragState, -1) << "landed:\n" << fixtures::ColorText(s.BoardColor);
  }
}

}  // namespace
}  // namespace tesselka
