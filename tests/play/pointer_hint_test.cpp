// SPDX-License-Identifier: MIT
#include "play/pointer_hint.h"

#include <gtest/gtest.h>

#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::Mid;

using fixtures::S;

// Checks the pointer hint against what a press or a release would do at the same spot. With an
// empty hand the hint depends on the cell under the pointer and on the configuration letter chosen
// by button and modifiers; with tiles in hand it depends on whether they fit where they would
// land. The holding tests therefore run a real PickUp first, ask HintAt, and use Drop to confirm
// or set up the answer. All tests share one small board, with tiles at (1,1), (2,1), (4,1) and
// (9,9).
class PointerHintTest : public testing::Test {
 protected:
  PointerHintTest() {
    s.CellSize = S;
    fixtures::SetLevel(s, 4);  // area 6..9
    // A joined pair in the margin, a lone tile beside it, and one tile in the area.
    fixtures::PutPicture(s, 1, 1, {"1-1 . 2"});
    fixtures::PutPicture(s, 9, 9, {"3"});
  }

  PointerHint At(int button, int shift, int cx, int cy) const {
    return HintAt(s, button, shift, Mid(s, cx), Mid(s, cy));
  }

  Game g{1};
  GameState& s = g.State;
};

struct NoHoldCase {
  const char* Name;
  const char* Config;
  int Button;  // 0: no button down
  int Shift;
  int CX, CY;
  PointerHint Expect;
};

// The letter's place in the text is four or five characters per button group plus the modifier: in
// "J-CA" Shift selects index 1, the '-', so the hint is Plain, while Ctrl selects index 2, the C,
// and gives Lift.
TEST_F(PointerHintTest, WithNothingHeldATileShowsWhetherThePressWouldLiftIt) {
  const NoHoldCase cases[] = {
      {"default, no button: the left button's J lifts", kDefaultMouseConfig, 0, 0, 1, 1,
       PointerHint::Lift},
      {"a tile in the play area lifts too", kDefaultMouseConfig, 0, 0, 9, 9, PointerHint::Lift},
      {"a free margin cell", kDefaultMouseConfig, 0, 0, 3, 1, PointerHint::Plain},
      {"a free play-area cell", kDefaultMouseConfig, 0, 0, 7, 7, PointerHint::Plain},
      {"no button: the left letter for Shift", "J-CA", 0, kShift, 1, 1, PointerHint::Plain},
      {"no button: the left letter for Ctrl", "J-CA", 0, kCtrl, 1, 1, PointerHint::Lift},
      {"Alt falls away as in a press", "J-CA", 0, kShift | kAlt, 1, 1, PointerHint::Plain},
      {"right button down reads its own group", "SSSS,----", kButtonRight, 0, 1, 1,
       PointerHint::Plain},
      {"middle button reads the fourth group", "----,----,----,S---", kButtonMiddle, 0, 1, 1,
       PointerHint::Lift},
      {"a letter beyond the text lifts nothing", "S", 0, kCtrl, 1, 1, PointerHint::Plain},
      {"an unknown letter lifts one tile", "X", 0, 0, 4, 1, PointerHint::Lift},
  };
  for (const NoHoldCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s.MouseConfig = c.Config;
    EXPECT_EQ(At(c.Button, c.Shift, c.CX, c.CY), c.Expect);
  }
}

TEST_F(PointerHintTest, PointsBeyondTheBoardLiftNothing) {
  const double points[][2] = {{-1, 40}, {40, -20}, {16 * S + 1, 40}, {40, 16 * S + 3}, {1e9, 40}};
  // Column 0 and row 0 hold no tile on this board, and 1e9 is far outside the 16-bit pixel range,
  // so it must not wrap back onto a cell.
  for (const auto& p : points) EXPECT_EQ(HintAt(s, 0, 0, p[0], p[1]), PointerHint::Plain);
}

TEST_F(PointerHintTest, WhileHoldingTheHintAgreesWithWhatTheReleaseDoes) {
  struct Case {
    const char* Name;
    const char* Config;  // lifts at (1, 1): S the left tile of the pair, J the pair
    // The press is at the middle of (1, 1), so the held tile's left edge starts at S. An offset of
    // 2 * S + 15 puts it at 3 * S + 15, still nearer free column 3; two pixels more and column 4
    // with the lone tile is nearer. Likewise -S - 40 puts the edge at -40.
    double DX, DY;       // pointer offset from the press, in pixels
    PointerHint Expect;
  };
  const Case cases[] = {
      {"single over its own cell", "S", 0, 0, PointerHint::Carry},
      {"single over a free area cell", "S", 5 * S, 5 * S + 7, PointerHint::Carry},
      {"single over the lone tile", "S", 3 * S, 0, PointerHint::Refused},
      {"single over the pair's other tile", "S", S, 0, PointerHint::Refused},
      {"single across two cells, nearer the free one", "S", 2 * S + 15, 0, PointerHint::Carry},
      {"single across two cells, nearer the lone tile", "S", 2 * S + 17, 0, PointerHint::Refused},
      {"single 40 pixels beyond the left edge lands in column 0", "S", -S - 40, 0,
       PointerHint::Carry},
      {"single 50 pixels beyond the left edge is refused", "S", -S - 50, 0, PointerHint::Refused},
      {"cluster over the free area", "J", 5 * S, 5 * S, PointerHint::Carry},
      {"cluster back where it was", "J", 0, 0, PointerHint::Carry},
      {"cluster with one tile on the lone tile", "J", 2 * S, 0, PointerHint::Refused},
      {"cluster off the top edge", "J", 0, -3 * S, PointerHint::Refused},
      {"cluster with one tile off the right edge", "J", 14 * S, 0, PointerHint::Refused},
      {"cluster with one tile on the area tile", "J", 7 * S, 8 * S, PointerHint::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case plays on its own copy, because PickUp and Drop change the board and the hold.
    Game h{1};
    h.State = s;
    h.State.MouseConfig = c.Config;
    PickUp(h, kButtonLeft, 0, Mid(h.State, 1), Mid(h.State, 1));
    ASSERT_NE(h.State.Hold.DragState, 0);
    const double x = Mid(h.State, 1) + c.DX, y = Mid(h.State, 1) + c.DY;
    // The hint has to be read before Drop, since an accepted release empties the hold and HintAt
    // would then answer for an empty hand.
    EXPECT_EQ(HintAt(h.State, kButtonLeft, 0, x, y), c.Expect);
    // And the release does what the pointer promised.
    Drop(h, kButtonLeft, 0, x, y);
    // DragState 0 means the hand is empty, so the tiles were put down exactly when Carry was
    // expected.
    EXPECT_EQ(h.State.Hold.DragState == 0, c.Expect == PointerHint::Carry);
  }
}

TEST_F(PointerHintTest, AReleaseThatWasRefusedStillShowsRefusedAndAFreePlaceCarry) {
  s.MouseConfig = "S";
  PickUp(g, kButtonLeft, 0, Mid(s, 1), Mid(s, 1));
  Drop(g, kButtonLeft, 0, Mid(s, 4), Mid(s, 1));  // onto the lone tile
  // The refused tile stays in hand (-1 is a single tile), so the hints below, asked with no button
  // down, still judge the landing place.
  ASSERT_EQ(s.Hold.DragState, -1);
  EXPECT_EQ(HintAt(s, 0, 0, Mid(s, 4), Mid(s, 1)), PointerHint::Refused);
  EXPECT_EQ(HintAt(s, 0, 0, Mid(s, 8), Mid(s, 8)), PointerHint::Carry);
}

}  // namespace
}  // namespace tesselka
