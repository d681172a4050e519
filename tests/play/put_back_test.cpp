// SPDX-License-Identifier: MIT
#include "play/put_back.h"

#include <gtest/gtest.h>

#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::Mid;
using Kind = fixtures::RecordingScreen::Kind;

class PutBackTest : public testing::Test {
 protected:
  PutBackTest() : view(&g.State) {
    g.View = &view;
    s.CellSize = 32;
    fixtures::SetLevel(s, 4);
    // A joined L of colour 1 in the margin beside a lone tile of colour 2.
    fixtures::PutPicture(s, 1, 1, {"1-1 2", "|    ", "1    "});
  }

  Game g{1};
  fixtures::RecordingScreen view;
  GameState& s = g.State;
};

TEST_F(PutBackTest, TheHoldGoesBackWhereItCameFromAfterAnyCarrying) {
  struct Case {
    const char* Name;
    const char* Config;
    int CX, CY;         // the press
    double ToX, ToY;    // where the pointer is carried before the put-back
    bool RefusedFirst;  // a release onto the lone tile comes before it
    int CellSize;       // changed while the tiles are held
  };
  const Case cases[] = {
      {"a single tile, not moved", "S", 1, 1, Mid(s, 1), Mid(s, 1), false, 32},
      {"a single tile carried over the area", "S", 2, 1, Mid(s, 7), Mid(s, 8), false, 32},
      {"a single tile after a refused drop", "S", 1, 2, Mid(s, 3), Mid(s, 1), true, 32},
      {"a cluster carried off the board", "J", 2, 1, -300, 40, false, 32},
      {"a cluster after a refused drop", "J", 1, 1, Mid(s, 3), Mid(s, 1), true, 32},
      {"a cluster while the cell size changed", "J", 1, 2, Mid(s, 7), Mid(s, 7), false, 16},
      {"every touching tile", "A", 1, 1, Mid(s, 9), Mid(s, 9), false, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    s.CellSize = 32;
    const GameState before = s;
    s.MouseConfig = c.Config;
    PickUp(g, kButtonLeft, 0, Mid(s, c.CX), Mid(s, c.CY));
    ASSERT_NE(s.Hold.DragState, 0);
    DragMove(g, kButtonLeft, 0, c.ToX, c.ToY);
    if (c.RefusedFirst) {
      Drop(g, kButtonLeft, 0, c.ToX, c.ToY);
      ASSERT_NE(s.Hold.DragState, 0);
    }
    s.CellSize = static_cast<int16_t>(c.CellSize);
    view.Clear();
    EXPECT_TRUE(PutBackHold(g));
    EXPECT_EQ(s.Hold.DragState, 0);
    EXPECT_EQ(fixtures::ColorText(s.BoardColor), fixtures::ColorText(before.BoardColor));
    EXPECT_EQ(s.BoardLinks, before.BoardLinks);
    EXPECT_EQ(fixtures::BoardTiles(s), fixtures::BoardTiles(before));
    // One full repaint, which also wipes the picture of a carried single tile.
    ASSERT_EQ(view.Calls.size(), 1u);
    EXPECT_EQ(view.Calls[0].What, Kind::PaintBoard);
  }
}

TEST_F(PutBackTest, WithNothingHeldNothingHappens) {
  const GameState before = s;
  EXPECT_FALSE(PutBackHold(g));
  EXPECT_EQ(s.BoardColor, before.BoardColor);
  EXPECT_TRUE(view.Calls.empty());
}

TEST_F(PutBackTest, DoesNotGrade) {
  // The last tile of a finished area lifted and put back: no banner comes of it, as with the
  // put-back of a second button. Dropping it with the mouse still finishes the puzzle.
  fixtures::SetLevel(s, 4);
  s.GroupCount = 1;
  fixtures::DrawPicture(
      s.SolColor, s.SolLinks, 6, 6,
      {"3-3-3-3", "|      ", "3-3-3-3", "      |", "3-3-3-3", "|      ", "3-3-3-3"});
  fixtures::PlaceSolution(s);
  s.MouseConfig = "S";
  PickUp(g, kButtonLeft, 0, Mid(s, 9), Mid(s, 9));
  ASSERT_EQ(s.Hold.DragState, -1);
  EXPECT_TRUE(PutBackHold(g));
  EXPECT_EQ(s.ResultState, 0);
  PickUp(g, kButtonLeft, 0, Mid(s, 9), Mid(s, 9));
  Drop(g, kButtonLeft, 0, Mid(s, 9), Mid(s, 9));
  EXPECT_EQ(s.ResultState, 2);
}

}  // namespace
}  // namespace tesselka
