// SPDX-License-Identifier: MIT
// Undo and redo of drops and new puzzles: each step undone brings back exactly the state before
// it, redone exactly the state after it, and the history forgets only what it must.
#include "play/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "generator/new_puzzle.h"
#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::Mid;
using fixtures::RecordingScreen;

// What an undo promises to bring back.
struct Seen {
  Grid BoardColor, BoardLinks, SolColor, SolLinks;
  int GroupCount, ResultState, Level, PieceCode, AreaFirst, AreaLast, DragState;
  // Every member takes part in the comparison, links and solution included. Of the hold only
  // DragState counts: 0 for an empty hand, -1 for a single tile, and the last group index for a
  // cluster, so 1 for a joined pair.
  bool operator==(const Seen&) const = default;
};

// The values are matched to Seen's members by position. Seven of them are plain ints in a row, so
// swapping two here or in Seen still compiles but mislabels the failure text.
Seen See(const GameState& s) {
  return {s.BoardColor, s.BoardLinks, s.SolColor,  s.SolLinks, s.GroupCount,    s.ResultState,
          s.Level,      s.PieceCode,  s.AreaFirst, s.AreaLast, s.Hold.DragState};
}

// Links, solution and area bounds are left out, so two states that compare unequal can still print
// the same text.
std::string Describe(const Seen& v) {
  return fixtures::ColorText(v.BoardColor) + "groups " + std::to_string(v.GroupCount) +
         ", result " + std::to_string(v.ResultState) + ", level " + std::to_string(v.Level) +
         ", piece " + std::to_string(v.PieceCode) + ", held " + std::to_string(v.DragState);
}

// GoogleTest finds this by the argument's namespace and uses it when a comparison of two Seen
// values fails. It has to stay in the same namespace as Seen.
void PrintTo(const Seen& v, std::ostream* os) {
  *os << "\n" << Describe(v);
}

// A small hand-made puzzle: a two-tile joined pair and a lone tile in the margin, the area of
// level 4 empty, its solution the pair above the lone tile.
void SmallPuzzle(GameState& s) {
  fixtures::SetLevel(s, 4);
  s.PieceCode = 0;
  s.GroupCount = 2;
  s.SolColor = Grid{};
  s.SolLinks = Grid{};
  fixtures::DrawPicture(s.SolColor, s.SolLinks, 6, 6,
                        {"1-1 2 2", "    | |", "2-2 2 2", "| ", "2 2 2 2"});
  fixtures::ClearBoard(s);
  // Tiles stand at every second character, so the pair lies at (0, 0) and (1, 0) and the lone tile
  // at (3, 0). The tests below press at these cells by number.
  fixtures::PutPicture(s, 0, 0, {"1-1 . 2"});
  s.ResultState = 0;
}

// One press and release with the default mouse letters: the left button lifts a joined
// cluster, the right button a single tile.
void Carry(Game& g, int button, int fromX, int fromY, int toX, int toY) {
  // Nothing here checks that the press lifted a tile or that the release was accepted. After a
  // refused drop the tile is still in the hand, so callers look at the board, DragState or
  // Record's answer.
  const GameState& s = g.State;
  PickUp(g, button, 0, Mid(s, fromX), Mid(s, fromY));
  DragMove(g, button, 0, Mid(s, toX), Mid(s, toY));
  Drop(g, button, 0, Mid(s, toX), Mid(s, toY));
}

// Step has to amount to exactly one recorded step, because the test calls Record once after it and
// expects a second Undo to fail.
struct StepCase {
  const char* Name;
  std::function<void(Game&)> Setup;  // before the history starts
  std::function<void(Game&)> Step;
};

class UndoSteps : public testing::TestWithParam<StepCase> {};

TEST_P(UndoSteps, UndoBringsBackTheStateBeforeAndRedoTheStateAfter) {
  Game g(7);
  RecordingScreen view(&g.State);
  g.View = &view;
  g.State.MouseConfig = kDefaultMouseConfig;
  GetParam().Setup(g);
  UndoHistory h;
  // Start takes the state as it is now for the oldest one that undo can reach, so Setup has to be
  // finished by this point.
  h.Start(g.State);
  const Seen before = See(g.State);
  GetParam().Step(g);
  ASSERT_TRUE(h.Record(g.State));
  const Seen after = See(g.State);
  // If the step did nothing, the comparisons after Undo and Redo would pass without proving
  // anything.
  ASSERT_NE(before, after) << "the step changed nothing";

  // Forgets the calls made by Setup and Step, so that those counted below come from Undo alone.
  view.Clear();
  ASSERT_TRUE(h.Undo(g));
  EXPECT_EQ(See(g.State), before) << Describe(See(g.State)) << "\nnot\n" << Describe(before);
  EXPECT_GE(view.Count(RecordingScreen::Kind::PaintBoard), 1);
  // A restored result runs its banner again; none shown stops the timer.
  ASSERT_FALSE(view.Calls.empty());
  // With Solved as the setup, before holds result 2 and the last call must be TickBanner. With
  // SmallPuzzle it holds 0, and the last call must be something else.
  EXPECT_EQ(view.Calls.back().What == RecordingScreen::Kind::TickBanner, before.ResultState != 0);
  // The only step is already undone, so this must return false and leave the state alone. The
  // second Redo below checks the other end in the same way.
  EXPECT_FALSE(h.Undo(g));
  EXPECT_EQ(See(g.State), before);

  ASSERT_TRUE(h.Redo(g));
  EXPECT_EQ(See(g.State), after) << Describe(See(g.State)) << "\nnot\n" << Describe(after);
  EXPECT_FALSE(h.Redo(g));
  EXPECT_EQ(See(g.State), after);
}

void Fresh(Game& g) {
  g.State.Level = 6;
  g.State.PieceCode = 21;
  NewPuzzle(g);
}

void Solved(Game& g) {
  SmallPuzzle(g.State);
  fixtures::ClearBoard(g.State);
  fixtures::PlaceSolution(g.State);
  // The result is set by hand, since the solution was placed directly and no drop has graded it.
  SetResult(g, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoSteps,
    testing::Values(StepCase{"SingleTileDrop", [](Game& g) { SmallPuzzle(g.State); },
                             [](Game& g) { Carry(g, kButtonRight, 3, 0, 9, 9); }},
                    StepCase{"ClusterDrop", [](Game& g) { SmallPuzzle(g.State); },
                             [](Game& g) { Carry(g, kButtonLeft, 0, 0, 6, 6); }},
                    StepCase{"DropThatCompletesThePuzzle",
                             [](Game& g) {
                               Solved(g);
                               // The last tile of the solution sits in the margin.
                               g.State.BoardColor[9][9] = 0;
                               g.State.BoardLinks[9][9] = 0;
                               g.State.BoardColor[0][15] = 2;
                               g.State.BoardLinks[0][15] = g.State.SolLinks[9][9];
                               SetResult(g, 0);
                             },
                             [](Game& g) { Carry(g, kButtonRight, 15, 0, 9, 9); }},
                    StepCase{"NewPuzzleOverAGameInProgress",
                             [](Game& g) {
                               Fresh(g);
                               Carry(g, kButtonRight, 0, 0, 0, 0);
                             },
                             [](Game& g) { NewPuzzle(g); }},
                    StepCase{"NewPuzzleAfterAResult", Solved, [](Game& g) { NewPuzzle(g); }},
                    StepCase{"LevelChoice", Fresh,
                             [](Game& g) {
                               // The level changes inside the step, after Start has seen level 6.
                               // Undo must therefore return 6 together with the old board, and
                               // redo must return 10 with the new one.
                               g.State.Level = 10;
                               NewPuzzle(g);
                             }},
                    StepCase{"PieceChoice", Fresh,
                             [](Game& g) {
                               g.State.PieceCode = 40;
                               NewPuzzle(g);
                             }}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

class UndoFixture : public testing::Test {
 protected:
  UndoFixture() : g_(11) {
    SmallPuzzle(g_.State);
    // Starts only once the puzzle is in place, otherwise the first undo could lead back to a board
    // without it.
    history_.Start(g_.State);
  }
  Game g_;
  UndoHistory history_;
};

TEST_F(UndoFixture, UndoWhileHoldingPutsTheHoldBackThenUndoesTheLastStep) {
  const Seen start = See(g_.State);
  Carry(g_, kButtonRight, 3, 0, 9, 9);
  ASSERT_TRUE(history_.Record(g_.State));
  const Seen dropped = See(g_.State);
  // This lift is never recorded, so the history still holds just the one drop when Undo is called.
  PickUp(g_, kButtonLeft, 0, Mid(g_.State, 0), Mid(g_.State, 0));
  DragMove(g_, kButtonLeft, 0, Mid(g_.State, 7), Mid(g_.State, 7));
  ASSERT_GT(g_.State.Hold.DragState, 0);

  ASSERT_TRUE(history_.Undo(g_));
  EXPECT_EQ(See(g_.State), start);
  // The redo leads to the state after the drop with an empty hand. The lifted pair was never a
  // state of its own.
  ASSERT_TRUE(history_.Redo(g_));
  EXPECT_EQ(See(g_.State), dropped);
}

TEST_F(UndoFixture, UndoWhileHoldingWithNothingToUndoOnlyPutsTheHoldBack) {
  const Seen start = See(g_.State);
  PickUp(g_, kButtonRight, 0, Mid(g_.State, 3), Mid(g_.State, 0));
  ASSERT_EQ(g_.State.Hold.DragState, -1);
  // False means that no step was undone, not that nothing changed: the held tile has gone back to
  // its cell.
  EXPECT_FALSE(history_.Undo(g_));
  EXPECT_EQ(See(g_.State), start);
}

TEST_F(UndoFixture, ANewStepDropsWhatCouldBeRedone) {
  Carry(g_, kButtonRight, 3, 0, 9, 9);
  ASSERT_TRUE(history_.Record(g_.State));
  const Seen first = See(g_.State);
  Carry(g_, kButtonLeft, 0, 0, 6, 6);
  ASSERT_TRUE(history_.Record(g_.State));
  ASSERT_TRUE(history_.Undo(g_));
  EXPECT_EQ(See(g_.State), first);
  EXPECT_EQ(history_.RedoSteps(), 1u);

  // The undo has returned the lone tile to (9, 9), so it can be lifted from there. Recording this
  // drop discards the undone cluster drop, and the new step then undoes to the same state, first.
  Carry(g_, kButtonRight, 9, 9, 12, 12);
  ASSERT_TRUE(history_.Record(g_.State));
  const Seen branch = See(g_.State);
  EXPECT_EQ(history_.RedoSteps(), 0u);
  EXPECT_FALSE(history_.Redo(g_));
  EXPECT_EQ(See(g_.State), branch);
  ASSERT_TRUE(history_.Undo(g_));
  EXPECT_EQ(See(g_.State), first);
}

TEST_F(UndoFixture, ADropWhereTheTilesCameFromIsNoStep) {
  // The pair is lifted and released on its own cells, so the board equals the one Start saw and
  // Record has nothing to keep.
  Carry(g_, kButtonLeft, 0, 0, 0, 0);
  EXPECT_FALSE(history_.Record(g_.State));
  EXPECT_EQ(history_.UndoSteps(), 0u);
  // Nor is a refused drop: the tile is still held.
  PickUp(g_, kButtonRight, 0, Mid(g_.State, 3), Mid(g_.State, 0));
  // Cell (0, 0) is taken by the pair, so the release is refused and DragState stays -1.
  Drop(g_, kButtonRight, 0, Mid(g_.State, 0), Mid(g_.State, 0));
  ASSERT_EQ(g_.State.Hold.DragState, -1);
  EXPECT_FALSE(history_.Record(g_.State));
}

struct DepthCase {
  size_t Depth;
  int Steps;
};

class UndoDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(UndoDepth, KeepsTheLatestStepsUpToItsDepth) {
  const auto [depth, steps] = GetParam();
  Game g(3);
  SmallPuzzle(g.State);
  UndoHistory h(depth);
  h.Start(g.State);
  // The lone tile walks along the bottom rows; every position is a step.
  std::vector<Seen> states{See(g.State)};
  int x = 3, y = 0;
  for (int i = 0; i < steps; ++i) {
    // From (3, 0) the tile goes right along row 0, reaches (15, 0) after 12 steps and then jumps
    // to (0, 15). After that it alternates between rows 15 and 14. This path avoids the pair, and
    // each cell differs from the one before, so no carry is a drop in place.
    const int nx = (x + 1) % kBoardSize, ny = nx == 0 ? (y == 15 ? 14 : 15) : y;
    Carry(g, kButtonRight, x, y, nx, ny);
    ASSERT_EQ(g.State.BoardColor[ny][nx], 2) << "step " << i;
    ASSERT_TRUE(h.Record(g.State));
    states.push_back(See(g.State));
    x = nx;
    y = ny;
  }
  const size_t kept = std::min<size_t>(depth, static_cast<size_t>(steps));
  EXPECT_EQ(h.UndoSteps(), kept);
  for (size_t i = 1; i <= kept; ++i) {
    ASSERT_TRUE(h.Undo(g));
    // states[0] is the start and states[i] the state after i steps. With depth 3 and 4 steps there
    // are five entries: the undos give states[3], [2] and [1], and states[0] is out of reach.
    ASSERT_EQ(See(g.State), states[states.size() - 1 - i]) << "undo " << i;
  }
  EXPECT_FALSE(h.Undo(g));
  for (size_t i = kept; i >= 1; --i) ASSERT_TRUE(h.Redo(g));
  EXPECT_EQ(See(g.State), states.back());
}

INSTANTIATE_TEST_SUITE_P(Bounds, UndoDepth,
                         testing::Values(DepthCase{kUndoDepth, 1005}, DepthCase{kUndoDepth, 40},
                                         DepthCase{3, 4}, DepthCase{1, 2}));

TEST(UndoMemory, StaysBoundedOnceTheDepthIsReached) {
  Game g(5);
  g.State.Level = 10;
  g.State.PieceCode = 41;
  UndoHistory h;
  NewPuzzle(g);
  h.Start(g.State);
  // New puzzles are the dearest steps: each brings its own solution.
  auto steps = [&](size_t n) {
    for (size_t i = 0; i < n; ++i) {
      NewPuzzle(g);
      ASSERT_TRUE(h.Record(g.State));
    }
  };
  // Goes 10 steps past the limit, so the oldest steps are already being dropped when the memory is
  // measured.
  steps(kUndoDepth + 10);
  EXPECT_EQ(h.UndoSteps(), kUndoDepth);
  const size_t full = h.MemoryBytes();
  steps(kUndoDepth / 2);
  EXPECT_EQ(h.UndoSteps(), kUndoDepth);
  // Exact equality requires that a new step takes just as many bytes as the one it pushes out.
  EXPECT_EQ(h.MemoryBytes(), full);
  // Two compact copies of a board per step at most, well below what GameState copies take.
  EXPECT_LT(full, (kUndoDepth + 1) * sizeof(GameState) / 2);
}

// Random play mixed with random undo and redo. After every event the tiles on the board and
// in the hand are exactly the current puzzle's; at the end, undoing everything gives back the
// first board and redoing everything the last.
class UndoSoak : public testing::TestWithParam<uint64_t> {};

// Compares with the solution now in the state, so it also holds after an undo across a new puzzle,
// provided that board and solution are restored together. It counts tiles and ignores where they
// lie.
testing::AssertionResult TilesKept(const GameState& s) {
  const fixtures::TileCount have = fixtures::BoardAndHandTiles(s);
  const fixtures::TileCount want = fixtures::SolutionTiles(s);
  if (have == want) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "tiles " << fixtures::TileText(have) << "\nnot " << fixtures::TileText(want);
}

TEST_P(UndoSoak, MixedPlayKeepsTilesAndUndoesBackToTheStart) {
  const uint64_t seed = GetParam();
  Game g(seed);
  std::mt19937_64 rnd(seed * 104729);
  auto Int = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rnd); };
  g.State.Level = static_cast<int16_t>(Int(4, 10));
  g.State.PieceCode = 11;
  NewPuzzle(g);
  UndoHistory h;
  h.Start(g.State);
  const Seen first = See(g.State);
  static const char* const kConfigs[] = {kDefaultMouseConfig, "AAAA,AAAA,AAAA,AAAA", "S",
                                         "CCCC,SSSS,----,JJJJ"};
  int undos = 0, redos = 0, steps = 0;
  for (int i = 0; i < 6000; ++i) {
    GameState& s = g.State;
    const int pick = Int(0, 99);
    // Cells run from -1 to 16, one beyond the board on either side, so some events miss it. With a
    // cell size of 32 this gives -32 to 543.
    const double px = Int(-1, 16) * s.CellSize + Int(0, s.CellSize - 1);
    const double py = Int(-1, 16) * s.CellSize + Int(0, s.CellSize - 1);
    const int button = Int(0, 3) == 0 ? kButtonRight : kButtonLeft;
    // Out of 100 picks, 35 press, 15 move, 30 release, 8 undo, 7 redo, 1 makes a new puzzle and 4
    // change the mouse letters. Over 6000 events that is about 60 new puzzles.
    if (pick < 35) {
      PickUp(g, button, Int(0, 3), px, py);
    } else if (pick < 50) {
      DragMove(g, button, 0, px, py);
    } else if (pick < 80) {
      const bool held = s.Hold.DragState != 0;
      Drop(g, button, 0, px, py);
      // Records only when this release emptied the hand. Record's bool adds 0 or 1, so a drop back
      // in place is not counted.
      if (held && s.Hold.DragState == 0) steps += h.Record(s);
    } else if (pick < 88) {
      undos += h.Undo(g);
    } else if (pick < 95) {
      redos += h.Redo(g);
    } else if (pick < 96) {
      if (Int(0, 2) == 0) s.Level = static_cast<int16_t>(Int(4, 10));
      NewPuzzle(g);
      steps += h.Record(s);
    } else {
      // This can happen while tiles are held, and they must survive that too.
      s.MouseConfig = kConfigs[Int(0, 3)];
    }
    ASSERT_TRUE(TilesKept(s)) << "after event " << i;
    ASSERT_LE(h.UndoSteps(), kUndoDepth);
  }
  ASSERT_GT(steps, 0);
  ASSERT_GT(undos, 0);
  ASSERT_GT(redos, 0);
  // Play may stop with tiles in the hand. Undo would put them back and redo would not lift them
  // again, so last could never be reached.
  if (g.State.Hold.DragState != 0) {
    PutBack(g);
    h.Record(g.State);
  }
  const Seen last = See(g.State);
  // Read before the undo loop empties it, as the redo loop needs the same number. It can be
  // smaller than steps, which also counts steps undone and then replaced by others.
  const size_t back = h.UndoSteps();
  // Fewer steps than the depth were kept, so every one of them can be undone.
  ASSERT_LT(steps, static_cast<int>(kUndoDepth));
  while (h.Undo(g)) ASSERT_TRUE(TilesKept(g.State));
  EXPECT_EQ(See(g.State), first);
  for (size_t i = 0; i < back; ++i) {
    ASSERT_TRUE(h.Redo(g));
    ASSERT_TRUE(TilesKept(g.State));
  }
  EXPECT_EQ(See(g.State), last);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoSoak, testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace tesselka
