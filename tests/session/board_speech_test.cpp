// SPDX-License-Identifier: MIT
// What the screen reader is told, as facts: cells, the hand, each input's news through the
// real session, refusals, the cells a step changes, and what F2 and F4 show.
#include "session/board_speech.h"

#include <gtest/gtest.h>

#include <vector>

#include "play/hint.h"
#include "play/open_ends.h"
#include "session/game_session.h"

namespace tesselka {
namespace {

using S = Side;

TEST(BoardSpeechTest, PipeSidesAreSaidClockwiseFromTheTop) {
  const struct {
    int16_t Links;
    std::vector<Side> Sides;
  } cases[] = {
      {0, {}},
      {LinkBit(0), {S::Right}},
      {LinkBit(1), {S::Down}},
      {LinkBit(2), {S::Left}},
      {LinkBit(3), {S::Up}},
      {int16_t(LinkBit(0) | LinkBit(3)), {S::Up, S::Right}},
      {int16_t(LinkBit(1) | LinkBit(2)), {S::Down, S::Left}},
      {int16_t(LinkBit(0) | LinkBit(2)), {S::Right, S::Left}},
      {int16_t(LinkBit(1) | LinkBit(3)), {S::Up, S::Down}},
      {15, {S::Up, S::Right, S::Down, S::Left}},
  };
  for (const auto& c : cases) EXPECT_EQ(PipeSides(c.Links), c.Sides) << c.Links;
}

// A level-4 board (play area 6..9) with a tile in the margin and one in the play area.
GameState SmallBoard() {
  GameState s;
  s.Level = 4;
  SetArea(s);
  s.BoardColor[2][4] = 1;  // row 3, column 5
  s.BoardLinks[2][4] = int16_t(LinkBit(0) | LinkBit(3));
  s.BoardColor[7][7] = 18;
  s.BoardLinks[7][7] = 0;
  return s;
}

TEST(BoardSpeechTest, CellsTellRowColumnPlaceAndTile) {
  const GameState s = SmallBoard();
  const struct {
    int X, Y;
    CellFacts Facts;
  } cases[] = {
      {4, 2, {3, 5, false, 1, {S::Up, S::Right}}},
      {7, 7, {8, 8, true, 18, {}}},
      {0, 0, {1, 1, false, kFree, {}}},
      {6, 6, {7, 7, true, kFree, {}}},    // the play area's first cell
      {9, 9, {10, 10, true, kFree, {}}},  // and its last
      {10, 9, {10, 11, false, kFree, {}}},
      {15, 15, {16, 16, false, kFree, {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(FactsOfCell(s, c.X, c.Y), c.Facts) << c.X << "," << c.Y;
}

TEST(BoardSpeechTest, TheHandTellsItsTilesAndColoursOnce) {
  HoldState empty;
  EXPECT_EQ(FactsOfHand(empty), HandFacts{});

  HoldState single;
  single.DragState = kHoldSingle;
  single.DragColor = 3;
  single.DragLinks = LinkBit(1);
  EXPECT_EQ(FactsOfHand(single), (HandFacts{1, {3}, TileFacts{3, {S::Down}}}));

  HoldState cluster;
  cluster.DragState = 2;  // three tiles
  cluster.DragGroup[0] = {5, LinkBit(0), 0, 0};
  cluster.DragGroup[1] = {5, LinkBit(2), 1, 0};
  cluster.DragGroup[2] = {2, 0, 0, 1};
  EXPECT_EQ(FactsOfHand(cluster), (HandFacts{3, {5, 2}, std::nullopt}));
}

TEST(BoardSpeechTest, RefusalsSayWhetherTheCellIsTakenOrOffTheBoard) {
  GameState s = SmallBoard();
  s.Hold.DragState = 1;  // two tiles side by side
  s.Hold.DragGroup[0] = {2, LinkBit(0), 0, 0};
  s.Hold.DragGroup[1] = {2, LinkBit(2), 1, 0};
  const struct {
    int X, Y;
    Refusal R;
  } cases[] = {
      {0, 0, Refusal::None},      {14, 0, Refusal::None}, {15, 0, Refusal::OffBoard},
      {4, 2, Refusal::Taken},     {3, 2, Refusal::Taken}, {6, 7, Refusal::Taken},
      {-1, 3, Refusal::OffBoard},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusalAt(s, c.X, c.Y), c.R) << c.X << "," << c.Y;
}

TEST(BoardSpeechTest, ChangedCellsAreTheTilesMovedAndTheFreeCellsALevelMoves) {
  const GameState s = SmallBoard();
  const BoardPicture before = PictureOf(s);
  EXPECT_TRUE(ChangedCells(before, before).empty());

  GameState moved = s;
  moved.BoardColor[2][4] = kFree;
  moved.BoardLinks[2][4] = 0;
  moved.BoardColor[6][6] = 1;
  moved.BoardLinks[6][6] = 9;
  EXPECT_EQ(ChangedCells(before, PictureOf(moved)), (std::vector<int>{2 * 16 + 4, 6 * 16 + 6}));

  // Leftover links on a free cell are no change anyone could hear.
  GameState stale = s;
  stale.BoardLinks[0][0] = 5;
  EXPECT_TRUE(ChangedCells(before, PictureOf(stale)).empty());

  // Level 5 (area 5..9) makes the row and column 5 cells play area: 9 free of the 11.
  GameState wider = s;
  wider.Level = 5;
  SetArea(wider);
  EXPECT_EQ(ChangedCells(before, PictureOf(wider)).size(), 9u);
}

TEST(BoardSpeechTest, TheCursorCellOnlyWhileShown) {
  KeyCursor c;
  c.X = 3;
  c.Y = 2;
  EXPECT_EQ(CursorCell(c), std::nullopt);
  c.Shown = true;
  EXPECT_EQ(CursorCell(c), 2 * 16 + 3);
}

// Each input's outcome from the real session, and what it is to be called.
class SessionNewsTest : public testing::Test {
 protected:
  void SetUp() override {
    session_.Connect({nullptr, nullptr, nullptr, nullptr});
    session_.Start(nullptr, 15, 15);
  }
  StepNews Said(const StepOutcome& o) {
    const size_t after = session_.History().RedoSteps();
    const StepNews n = NewsOf(o, redo_, after);
    redo_ = after;
    return n;
  }
  double Px(int cell) const { return cell * game_.State.CellSize + 5.0; }
  // The margin tile of the hint, lifted alone with the right button.
  HintMark LiftHinted() {
    const std::optional<HintMark> h = FindHint(game_.State);
    EXPECT_TRUE(h && !h->Held);
    EXPECT_EQ(Said(session_.Press(2, 0, Px(h->FromX), Px(h->FromY))), StepNews::Lifted);
    return *h;
  }

  Game game_{7};
  GameSession session_{game_};
  size_t redo_ = 0;
};

TEST_F(SessionNewsTest, EveryInputIsCalledByWhatItDid) {
  const HintMark h = LiftHinted();
  // Released on a tile still lying in the margin: refused.
  int tx = -1, ty = -1;
  for (int y = 0; y < kBoardSize && tx < 0; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (game_.State.BoardColor[y][x] != kFree) {
        tx = x;
        ty = y;
        break;
      }
  ASSERT_GE(tx, 0);
  EXPECT_EQ(Said(session_.Release(2, 0, Px(tx), Px(ty))), StepNews::Refused);
  EXPECT_EQ(Said(session_.PutBack()), StepNews::PutBack);
  LiftHinted();
  EXPECT_EQ(Said(session_.Release(2, 0, Px(h.ToX), Px(h.ToY))), StepNews::Dropped);
  EXPECT_EQ(Said(session_.Undo()), StepNews::Undone);
  EXPECT_EQ(Said(session_.Redo()), StepNews::Redone);
  EXPECT_EQ(Said(session_.Restart()), StepNews::Restarted);
  EXPECT_EQ(Said(session_.NewPuzzle()), StepNews::NewPuzzle);
  EXPECT_EQ(Said(session_.ChooseLevel(6)), StepNews::NewPuzzle);
  EXPECT_EQ(Said(session_.ChooseType(3)), StepNews::None);
  EXPECT_EQ(Said(session_.Undo()), StepNews::Undone);
  // Keys: the first only shows the cursor.
  EXPECT_EQ(Said(session_.Key(BoardKey::Right, 0)), StepNews::None);
}

TEST_F(SessionNewsTest, ARestartWithTheHandFullIsARestart) {
  const HintMark h = LiftHinted();
  EXPECT_EQ(Said(session_.Release(2, 0, Px(h.ToX), Px(h.ToY))), StepNews::Dropped);
  LiftHinted();
  EXPECT_EQ(Said(session_.Restart()), StepNews::Restarted);
}

// At the puzzle's start a restart has nothing to lay out: only the hand goes back.
TEST_F(SessionNewsTest, ARestartAtTheStartIsAPutBack) {
  LiftHinted();
  EXPECT_EQ(Said(session_.Restart()), StepNews::PutBack);
}

TEST_F(SessionNewsTest, NothingToUndoIsNoNews) {
  EXPECT_EQ(Said(session_.Undo()), StepNews::None);
  EXPECT_EQ(Said(session_.Redo()), StepNews::None);
}

TEST(BoardSpeechTest, OpenEndsAreTheMarkedCellsAndSplitColours) {
  GameState s = SmallBoard();
  OpenEnds marks;
  marks.Ends[7][7] = LinkBit(2);
  marks.Ends[6][8] = int16_t(LinkBit(1) | LinkBit(3));
  marks.Split[18] = true;
  marks.Split[2] = true;
  s.BoardColor[6][8] = 2;
  const OpenEndFacts f = FactsOfOpenEnds(s, marks);
  const std::vector<OpenEndFacts::Cell> cells = {{7, 9, 2, {S::Up, S::Down}},
                                                 {8, 8, 18, {S::Left}}};
  EXPECT_EQ(f.Cells, cells);
  EXPECT_EQ(f.SplitColors, (std::vector<int16_t>{2, 18}));
  EXPECT_EQ(FactsOfOpenEnds(s, OpenEnds{}), OpenEndFacts{});
}

TEST(BoardSpeechTest, AHintNamesTheSolutionsTileAndBothCells) {
  GameState s = SmallBoard();
  s.SolColor[6][7] = 4;
  s.SolLinks[6][7] = int16_t(LinkBit(2) | LinkBit(1));
  const HintFacts onBoard = FactsOfHint(s, {false, 1, 2, 7, 6});
  EXPECT_EQ(onBoard, (HintFacts{{4, {S::Down, S::Left}}, false, 3, 2, 7, 8}));
  const HintFacts held = FactsOfHint(s, {true, 1, 2, 7, 6});
  EXPECT_TRUE(held.Held);
}

}  // namespace
}  // namespace tesselka
