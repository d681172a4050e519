// SPDX-License-Identifier: MIT
#include "play/keyboard_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::Mid;
using fixtures::RecordingScreen;
using Kind = RecordingScreen::Kind;

using fixtures::S;

// Each test drives PlayKey on a real game and reads the result from three places: the outcome
// returned, the game state, and the calls the recording screen collected. Tests clear the screen's
// record just before the key they check, so that the walk there does not count.
class KeyboardPlayTest : public testing::Test {
 protected:
  KeyboardPlayTest() : view(&g.State) {
    g.View = &view;
    s.CellSize = S;
    fixtures::SetLevel(s, 4);  // area 6..9
  }

  // Shows the cursor and walks it to (x, y) from wherever it is.
  void GoTo(int x, int y) {
    // The first key is spent on showing the cursor and moves nothing, so the loops below start
    // from the cell where it appeared. The target has to be on the board: at an edge the cursor
    // stands still and a loop would never end. Anything in the hand is carried along.
    if (!c.Shown) {
      ASSERT_EQ(PlayKey(g, c, BoardKey::Right, 0), KeyOutcome::Shown);
    }
    while (c.X < x) PlayKey(g, c, BoardKey::Right, 0);
    while (c.X > x) PlayKey(g, c, BoardKey::Left, 0);
    while (c.Y < y) PlayKey(g, c, BoardKey::Down, 0);
    while (c.Y > y) PlayKey(g, c, BoardKey::Up, 0);
    // A fatal failure in here leaves only this helper; the test that called it runs on.
    ASSERT_EQ(c.X, x);
    ASSERT_EQ(c.Y, y);
  }

  Game g{1};
  RecordingScreen view;
  // Bound to g's state, so g has to be declared before it. Tests that assign a fresh GameState
  // keep this reference valid, since the object itself stays.
  GameState& s = g.State;
  KeyCursor c;
};

TEST_F(KeyboardPlayTest, TheFirstKeyOnlyShowsTheCursorOnTheAreasFirstCell) {
  fixtures::PutPicture(s, 6, 6, {"1"});  // a tile under the cursor's first cell
  const BoardKey keys[] = {BoardKey::Left, BoardKey::Right, BoardKey::Up, BoardKey::Down,
                           BoardKey::Space};
  for (BoardKey k : keys) {
    SCOPED_TRACE(static_cast<int>(k));
    // A new hidden cursor for each key, while board and hand are shared; that works only because
    // none of these keys may change them.
    KeyCursor fresh;
    view.Clear();
    EXPECT_EQ(PlayKey(g, fresh, k, 0), KeyOutcome::Shown);
    EXPECT_TRUE(fresh.Shown);
    EXPECT_EQ(fresh.X, 6);
    EXPECT_EQ(fresh.Y, 6);
    EXPECT_EQ(s.Hold.DragState, 0) << "Space lifted at a cursor the player had not seen";
    EXPECT_EQ(s.BoardColor[6][6], 1);
    EXPECT_EQ(view.Count(Kind::PaintBoard), 1);  // the cursor needs drawing
  }
}

struct MoveCase {
  const char* Name;
  int X, Y;
  BoardKey Key;
  int WantX, WantY;
  KeyOutcome Want;
};

TEST_F(KeyboardPlayTest, ArrowsMoveOneCellAndStopAtTheBoardsEdge) {
  const MoveCase cases[] = {
      {"right", 6, 6, BoardKey::Right, 7, 6, KeyOutcome::Moved},
      {"left into the margin", 6, 6, BoardKey::Left, 5, 6, KeyOutcome::Moved},
      {"up", 6, 6, BoardKey::Up, 6, 5, KeyOutcome::Moved},
      {"down", 6, 6, BoardKey::Down, 6, 7, KeyOutcome::Moved},
      {"left edge", 0, 3, BoardKey::Left, 0, 3, KeyOutcome::Nothing},
      {"top edge", 3, 0, BoardKey::Up, 3, 0, KeyOutcome::Nothing},
      {"right edge", 15, 3, BoardKey::Right, 15, 3, KeyOutcome::Nothing},
      {"bottom edge", 3, 15, BoardKey::Down, 3, 15, KeyOutcome::Nothing},
  };
  for (const MoveCase& m : cases) {
    SCOPED_TRACE(m.Name);
    // The cursor is kept from case to case, so it walks here from where the last case left it.
    GoTo(m.X, m.Y);
    view.Clear();
    EXPECT_EQ(PlayKey(g, c, m.Key, 0), m.Want);
    EXPECT_EQ(c.X, m.WantX);
    EXPECT_EQ(c.Y, m.WantY);
    if (m.Want == KeyOutcome::Moved) {
      // The cell left behind and the new one, nothing else.
      const std::vector<std::pair<int, int>> cells = {{m.X, m.Y}, {m.WantX, m.WantY}};
      // Order matters in this comparison: the cell left behind is drawn first, then the new one.
      EXPECT_EQ(view.DrawnCells(), cells);
      EXPECT_EQ(view.Count(Kind::PaintBoard), 0);
    } else {
      EXPECT_TRUE(view.Calls.empty());
    }
  }
}

TEST_F(KeyboardPlayTest, MovingOverAShownBannerRepaintsTheWholeBoard) {
  GoTo(6, 6);
  // Set only after the walk, so the single key below is the one that meets the banner.
  s.ResultState = 2;
  view.Clear();
  EXPECT_EQ(PlayKey(g, c, BoardKey::Down, 0), KeyOutcome::Moved);
  EXPECT_EQ(view.Count(Kind::PaintBoard), 1);
  EXPECT_EQ(view.Count(Kind::DrawCell), 0);
}

struct LiftCase {
  const char* Name;
  // A mask of modifiers, so several can be combined with a bitwise or.
  int Shift;
};

// Space lifts exactly what a left-button press at the cell's centre with the same modifiers
// lifts, whatever the configuration makes of them.
TEST_F(KeyboardPlayTest, SpaceLiftsAsTheLeftButtonWould) {
  // A joined pair, a same-coloured tile touching it unjoined, a tile of another colour.
  const char* configs[] = {kDefaultMouseConfig, "SJAC,SSSS,SSSS,SSSS", "-SCA"};
  const LiftCase cases[] = {
      {"no modifier", 0},       {"Shift", kShift}, {"Ctrl", kCtrl}, {"Shift+Ctrl", kShift | kCtrl},
      {"Alt falls away", kAlt},
  };
  for (const char* config : configs) {
    for (const LiftCase& l : cases) {
      SCOPED_TRACE(std::string(config) + " " + l.Name);
      Game mouse{1};
      // Both games are built from nothing for every case, hand included, so a tile lifted in the
      // previous round cannot leak into this one. The level has to be set again because the fresh
      // state drops what the fixture set.
      for (Game* game : {&g, &mouse}) {
        GameState& st = game->State;
        st = GameState{};
        st.CellSize = S;
        fixtures::SetLevel(st, 4);
        st.MouseConfig = config;
        // The cursor goes to (2, 1), the right half of the pair. Its partner is on the left, the
        // unjoined tile of the same colour on the right at (3, 1), and colour 2 lies below, so
        // each way of choosing a group can lift a different set.
        fixtures::PutPicture(st, 1, 1, {"1-1 1", "    |", "2 2 1"});
      }
      c = KeyCursor{};
      GoTo(2, 1);
      const KeyOutcome got = PlayKey(g, c, BoardKey::Space, l.Shift);
      PickUp(mouse, kButtonLeft, l.Shift, Mid(s, 2), Mid(s, 1));
      // The expected outcome is read from the mouse game instead of being written out, so the test
      // holds for any configuration added to the list.
      EXPECT_EQ(got, mouse.State.Hold.DragState != 0 ? KeyOutcome::Lifted : KeyOutcome::Nothing);
      EXPECT_EQ(fixtures::ColorText(s.BoardColor), fixtures::ColorText(mouse.State.BoardColor));
      EXPECT_EQ(fixtures::TileText(fixtures::HandTiles(s.Hold)),
                fixtures::TileText(fixtures::HandTiles(mouse.State.Hold)));
      EXPECT_EQ(s.Hold.FromX, 2);
      EXPECT_EQ(s.Hold.FromY, 1);
    }
  }
}

TEST_F(KeyboardPlayTest, ACarriedTileIsShownOnTheCursorCellAndDroppedThere) {
  fixtures::PutPicture(s, 1, 1, {"3"});
  GoTo(1, 1);
  view.Clear();
  ASSERT_EQ(PlayKey(g, c, BoardKey::Space, kShift), KeyOutcome::Lifted);
  // Shown at once, on its own cell, without waiting for a pointer move.
  ASSERT_EQ(view.Calls.back().What, Kind::DrawHeldTile);
  EXPECT_DOUBLE_EQ(view.Calls.back().PX, 1 * S);
  EXPECT_DOUBLE_EQ(view.Calls.back().PY, 1 * S);
  for (int i = 0; i < 3; ++i) {
    view.Clear();
    ASSERT_EQ(PlayKey(g, c, BoardKey::Right, 0), KeyOutcome::Moved);
    ASSERT_EQ(view.Calls.back().What, Kind::DrawHeldTile);
    // The cursor starts on column 1, so the three steps put the picture's corner at columns 2, 3
    // and 4, exactly on cell corners.
    EXPECT_DOUBLE_EQ(view.Calls.back().PX, (2 + i) * S) << "not on the grid";
    EXPECT_DOUBLE_EQ(view.Calls.back().PY, 1 * S);
  }
  EXPECT_EQ(s.BoardColor[1][1], kFree);
  EXPECT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Dropped);
  EXPECT_EQ(s.Hold.DragState, 0);
  // Grids are indexed row first: this is cell (4, 1), three steps right of the start.
  EXPECT_EQ(s.BoardColor[1][4], 3);
  EXPECT_EQ(s.BoardColor[1][1], kFree);
}

TEST_F(KeyboardPlayTest, ADropIsRefusedWhereAMouseDropWouldBe) {
  // A pair lifted by its left tile; a tile to drop onto at (6, 3).
  fixtures::PutPicture(s, 1, 1, {"1-1"});
  fixtures::PutPicture(s, 6, 3, {"4"});
  GoTo(1, 1);
  ASSERT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Lifted);
  // The index of the last tile, so 1 means a pair. The tile under the cursor is the anchor and its
  // partner sits one column to the right, which the refusals below build on.
  ASSERT_EQ(s.Hold.DragState, 1);
  struct Refusal {
    const char* Name;
    int X, Y;
  };
  // With the partner at X + 1, column 5 puts it on the tile at (6, 3), and column 15 puts it on
  // column 16, off the board. One lift serves all three, since a refused hold stays in the hand.
  const Refusal refusals[] = {
      {"the anchor onto a tile", 6, 3},
      {"the partner onto a tile", 5, 3},
      {"the partner beyond the right edge", 15, 3},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.Name);
    GoTo(r.X, r.Y);
    const GameState before = s;
    EXPECT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Refused);
    EXPECT_EQ(s.Hold.DragState, 1);
    EXPECT_EQ(s.BoardColor, before.BoardColor);
  }
  // Still in the hand: carried on and dropped on free cells.
  GoTo(4, 3);
  view.Clear();
  EXPECT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Dropped);
  EXPECT_EQ(s.BoardColor[3][4], 1);
  EXPECT_EQ(s.BoardColor[3][5], 1);
  EXPECT_EQ(s.BoardColor[3][6], 4);
  EXPECT_EQ(s.BoardColor[1][1], kFree);
  EXPECT_EQ(view.Count(Kind::PaintBoard), 1);
}

// Where Space would be refused the hold is not laid over the cells, so that their own tiles
// show; the cursor says so for the drawing. Where it would go through, the hold is shown as
// it always was.
TEST_F(KeyboardPlayTest, TheCursorTellsWhereSpaceWouldBeRefused) {
  struct Case {
    const char* Name;
    const char* Lifted;  // picture at (1, 1), lifted by Space there
    int X, Y;            // where the cursor then goes
    bool Refusing;
  };
  const Case cases[] = {
      {"one tile onto a tile", "3", 6, 3, true},
      {"one tile onto a free cell", "3", 5, 3, false},
      {"a pair's partner onto a tile", "1-1", 5, 3, true},
      {"a pair's partner beyond the right edge", "1-1", 15, 2, true},
      {"a pair onto free cells", "1-1", 4, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    // Only the grids and the cursor are reset, not the hand. That is enough because every case
    // ends by dropping the hold or putting it back.
    s.BoardColor = {};
    s.BoardLinks = {};
    c = KeyCursor{};
    fixtures::PutPicture(s, 1, 1, {k.Lifted});
    fixtures::PutPicture(s, 6, 3, {"4"});
    GoTo(1, 1);
    ASSERT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Lifted);
    EXPECT_FALSE(c.Refusing) << "lifted from free cells";
    GoTo(k.X, k.Y);
    EXPECT_EQ(c.Refusing, k.Refusing);
    // The board without the held tiles, which is what a refusing cell must show.
    const Grid board = s.BoardColor;
    // Along the row and back: the same cell, shown afresh.
    PlayKey(g, c, BoardKey::Left, 0);
    view.Clear();
    PlayKey(g, c, BoardKey::Right, 0);
    EXPECT_EQ(c.Refusing, k.Refusing);
    if (k.Refusing) {
      EXPECT_EQ(view.Count(Kind::DrawHeldTile), 0) << "the hold drawn over the cells";
      ASSERT_FALSE(view.PaintedColor.empty());
      EXPECT_EQ(view.PaintedColor.back(), board) << "the hold laid over the cells";
      // The hold's position still follows the cursor while its picture is withheld.
      EXPECT_EQ(s.Hold.LastX, k.X * S);
      EXPECT_EQ(s.Hold.LastY, k.Y * S);
      EXPECT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Refused);
      EXPECT_TRUE(c.Refusing);
      EXPECT_EQ(PlayKey(g, c, BoardKey::PutBack, 0), KeyOutcome::PutBack);
    } else {
      EXPECT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Dropped);
    }
    // Both ways of emptying the hand, dropping and putting back, must also clear the flag.
    EXPECT_FALSE(c.Refusing);
  }
}

TEST_F(KeyboardPlayTest, ACarriedClusterIsPreviewedWhereItWouldLand) {
  fixtures::PutPicture(s, 1, 1, {"1-1"});
  GoTo(1, 1);
  ASSERT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Lifted);
  view.Clear();
  ASSERT_EQ(PlayKey(g, c, BoardKey::Down, 0), KeyOutcome::Moved);
  ASSERT_EQ(view.PaintedColor.size(), 1u);
  // Indexed by paint, then row, then column: the pair appears on (1, 2) and (2, 2) in the painted
  // picture only, while the stored board keeps those cells free.
  EXPECT_EQ(view.PaintedColor[0][2][1], 1);
  EXPECT_EQ(view.PaintedColor[0][2][2], 1);
  EXPECT_EQ(view.PaintedColor[0][1][1], kFree);
  EXPECT_EQ(s.BoardColor[2][1], kFree) << "a preview changed the board";
}

TEST_F(KeyboardPlayTest, BackspacePutsTheHoldBackWhereItCameFrom) {
  fixtures::PutPicture(s, 1, 1, {"1-1"});
  const GameState start = s;
  // The cursor is still hidden here, yet the outcome is Nothing and not Shown: with an empty hand
  // this key does not count as the first one.
  EXPECT_EQ(PlayKey(g, c, BoardKey::PutBack, 0), KeyOutcome::Nothing);
  GoTo(1, 1);
  ASSERT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Lifted);
  GoTo(8, 8);
  view.Clear();
  EXPECT_EQ(PlayKey(g, c, BoardKey::PutBack, 0), KeyOutcome::PutBack);
  EXPECT_EQ(s.Hold.DragState, 0);
  EXPECT_EQ(s.BoardColor, start.BoardColor);
  EXPECT_EQ(s.BoardLinks, start.BoardLinks);
  EXPECT_EQ(s.ResultState, 0);
  EXPECT_EQ(view.Count(Kind::PaintBoard), 1);
}

TEST_F(KeyboardPlayTest, TheLastTileDroppedByKeysIsGradedAsAMouseDrop) {
  // Has to equal the number of joined networks in the solution, two here, or the finished board
  // would grade as 0.
  s.GroupCount = 2;
  fixtures::DrawPicture(s.SolColor, s.SolLinks, 6, 6,
                        {"1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"});
  fixtures::PlaceSolution(s);
  // The corner tile waits in the margin.
  s.BoardColor[1][1] = s.BoardColor[9][9];
  // Colour and links are copied out before the corner is cleared; the other order would leave the
  // margin with an empty cell.
  s.BoardLinks[1][1] = s.BoardLinks[9][9];
  s.BoardColor[9][9] = kFree;
  s.BoardLinks[9][9] = 0;
  GoTo(1, 1);
  ASSERT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Lifted);
  GoTo(9, 9);
  EXPECT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Dropped);
  EXPECT_EQ(s.ResultState, 2);
}

TEST_F(KeyboardPlayTest, AMousePressHidesTheCursorWhichComesBackWhereItWas) {
  // Hiding a cursor that was never shown must be harmless.
  HideCursor(g, c);
  EXPECT_FALSE(c.Shown);
  GoTo(3, 12);
  view.Clear();
  HideCursor(g, c);
  EXPECT_FALSE(c.Shown);
  EXPECT_EQ(view.Count(Kind::PaintBoard), 1);  // the outline is taken off
  view.Clear();
  HideCursor(g, c);
  EXPECT_TRUE(view.Calls.empty());
  // The key only brings the cursor back, so Y stays 12, and it returns to its old cell instead of
  // the area's first one.
  EXPECT_EQ(PlayKey(g, c, BoardKey::Up, 0), KeyOutcome::Shown);
  EXPECT_EQ(c.X, 3);
  EXPECT_EQ(c.Y, 12);
}

TEST_F(KeyboardPlayTest, TheKeysTakeOverAHoldTheMouseLifted) {
  fixtures::PutPicture(s, 2, 2, {"5"});
  s.MouseConfig = kDefaultMouseConfig;
  // Pressing off centre gives a grab offset of (21, 13) with 32-pixel cells. The move below then
  // puts the picture's corner at (361 - 21, 158 - 13) = (340, 145), which rounds to cell (11, 5).
  PickUp(g, kButtonLeft, 0, Mid(s, 2) + 5, Mid(s, 2) - 3);
  ASSERT_EQ(s.Hold.DragState, -1);
  DragMove(g, kButtonLeft, 0, 11 * S + 9, 4 * S + 30);  // picture's corner near (11, 5)
  view.Clear();
  ASSERT_EQ(PlayKey(g, c, BoardKey::Left, 0), KeyOutcome::Shown);
  // Still 11 and not 10: Left showed the cursor on the hold's nearest cell without also moving it.
  EXPECT_EQ(c.X, 11);
  EXPECT_EQ(c.Y, 5);
  // Lined up with the cursor at once.
  ASSERT_EQ(view.Calls.back().What, Kind::DrawHeldTile);
  EXPECT_DOUBLE_EQ(view.Calls.back().PX, 11 * S);
  EXPECT_DOUBLE_EQ(view.Calls.back().PY, 5 * S);
  EXPECT_EQ(PlayKey(g, c, BoardKey::Space, 0), KeyOutcome::Dropped);
  EXPECT_EQ(s.BoardColor[5][11], 5);
}

}  // namespace
}  // namespace tesselka
