// SPDX-License-Identifier: MIT
// The session's inputs, each saying what it did; the banner's clock, the record, the saver and
// undo all follow those outcomes.
#include "session/game_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "play/keyboard_play.h"
#include "session_rig.h"
#include "state/choices.h"
#include "state/game.h"

namespace tesselka {
namespace {

using fixtures::Board;
using fixtures::kHomeX;
using fixtures::kHomeY;
using fixtures::kOutX;
using fixtures::kOutY;
using fixtures::Px;
using fixtures::SessionRig;
using Steps = std::function<void(SessionRig&)>;
using Input = std::function<StepOutcome(SessionRig&)>;

// Builds the outcome a case expects: the listed flags are true, the others keep their defaults,
// and both results are kNoResult unless given. A case in which the banner is up before or after
// the input has to name the results itself.
StepOutcome Outcome(std::initializer_list<bool StepOutcome::*> set, int16_t before = kNoResult,
                    int16_t after = kNoResult) {
  StepOutcome o;
  // Each entry is a pointer to a bool member, so o.*flag sets whichever flag the caller listed.
  for (bool StepOutcome::*flag : set) o.*flag = true;
  o.ResultBefore = before;
  o.ResultAfter = after;
  return o;
}

constexpr auto kLifted = &StepOutcome::Lifted;
constexpr auto kDropped = &StepOutcome::Dropped;
constexpr auto kRefused = &StepOutcome::Refused;
constexpr auto kPutBack = &StepOutcome::PutBack;
constexpr auto kNewPuzzle = &StepOutcome::NewPuzzle;
constexpr auto kRestored = &StepOutcome::Restored;
constexpr auto kStep = &StepOutcome::Step;
constexpr auto kChanged = &StepOutcome::Changed;

void Nothing(SessionRig&) {}
// Leaves the tile from the out cell in hand, with the button still down as far as the session
// knows. Callers go on with a release, a put-back or some other input.
void PressStray(SessionRig& r) {
  r.session.Press(1, 0, Px(kOutX), Px(kOutY));
}
// The first key only shows the cursor, on the area's first cell (6, 6), which holds a tile.
void ShowCursor(SessionRig& r) {
  // This Left moves nothing. The cursor stays on (6, 6), so a Space straight after it lifts that
  // tile.
  r.session.Key(BoardKey::Left, 0);
}
// Ends with the tile of (6, 6) in hand and the cursor one cell to the left of its home. The first
// Left, in ShowCursor, is used up by showing the cursor; the second one moves it from 6 to 5.
void LiftByKey(SessionRig& r) {
  ShowCursor(r);
  r.session.Key(BoardKey::Space, 0);
  r.session.Key(BoardKey::Left, 0);  // over (5, 6), a free cell of the margin
}
// The shortest way to one undo step: the stray tile goes to (3, 3), a free cell, so the board
// changes but the puzzle is not finished.
void DropStrayInMargin(SessionRig& r) {
  PressStray(r);
  r.session.Release(1, 0, Px(3), Px(3));
}

// One input on a fresh session. Before brings the session to the state wanted, Do is the single
// input under test, and the remaining fields say what has to be seen after it.
struct InputCase {
  const char* Name;
  Board From;
  Steps Before;  // what the log forgets
  Input Do;
  // Compared as a whole, so a flag set without need fails the case just as a missing one does.
  StepOutcome Want;
  // "seen 2" is a sighting with kResultGenerated and "seen 0" one with kNoResult. The order
  // matters: a finishing drop has to read "dropped", "seen 2", "save", or the solve would be
  // recorded without its last drop.
  std::vector<std::string> Told;  // the record and the saver, in order
  bool HoldsAfter;
  // Counted from the start of the session, with the steps made in Before included. That is why a
  // redo that does nothing after DropStrayInMargin still expects 1.
  size_t UndoSteps;
};

// Dropped, Step and Changed are told apart on purpose. A drop on the cell the tile came from is
// Dropped and Changed, is told to the record and saved, but adds no undo step. A put-back is
// neither a step nor a change, and a background type is a change without a step.
TEST(GameSessionTest, EachInputSaysWhatItDidAndThePortsFollow) {
  const int16_t other = kLevels[3];
  const std::vector<InputCase> cases = {
      {"a press on a tile lifts it",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.Press(1, 0, Px(kOutX), Px(kOutY)); },
       Outcome({kLifted}),
       {},
       true,
       0},
      {"a press on a free cell does nothing",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.Press(1, 0, Px(3), Px(3)); },
       Outcome({}),
       {},
       false,
       0},
      {"a drop on a free cell is a step and is saved",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.Release(1, 0, Px(3), Px(3)); },
       Outcome({kDropped, kStep, kChanged}),
       {"dropped", "save"},
       false,
       1},
      {"the drop that finishes is counted before the record sees the result",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.Release(1, 0, Px(kHomeX), Px(kHomeY)); },
       Outcome({kDropped, kStep, kChanged}, kNoResult, kResultGenerated),
       {"dropped", "seen 2", "save"},
       false,
       1},
      {"a drop where the tile was lifted changes no board: no step",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.Release(1, 0, Px(kOutX), Px(kOutY)); },
       Outcome({kDropped, kChanged}),
       {"dropped", "save"},
       false,
       0},
      {"a drop on a taken cell is refused and the tile stays held",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.Release(1, 0, Px(6), Px(6)); },
       Outcome({kRefused}),
       {},
       true,
       0},
      {"a release with nothing held does nothing",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.Release(1, 0, Px(3), Px(3)); },
       Outcome({}),
       {},
       false,
       0},
      {"Space on a tile lifts it",
       Board::OneOut,
       ShowCursor,
       [](SessionRig& r) { return r.session.Key(BoardKey::Space, 0); },
       Outcome({kLifted}),
       {},
       true,
       0},
      {"Space over a free cell drops",
       Board::OneOut,
       LiftByKey,
       [](SessionRig& r) { return r.session.Key(BoardKey::Space, 0); },
       Outcome({kDropped, kStep, kChanged}),
       {"dropped", "save"},
       false,
       1},
      {"Space over a taken cell is refused",
       Board::OneOut,
       [](SessionRig& r) {
         // The cursor starts at (5, 6) with the tile of (6, 6) in hand. One Right would bring it
         // over that tile's own, now empty, cell, where a drop is allowed; the second reaches (7,
         // 6), which is taken.
         LiftByKey(r);
         r.session.Key(BoardKey::Right, 0);
         r.session.Key(BoardKey::Right, 0);  // over (7, 6)
       },
       [](SessionRig& r) { return r.session.Key(BoardKey::Space, 0); },
       Outcome({kRefused}),
       {},
       true,
       0},
      {"Backspace puts back: no step, nothing saved",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.Key(BoardKey::PutBack, 0); },
       Outcome({kPutBack}),
       {},
       false,
       0},
      {"the window's put-back does the same",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.PutBack(); },
       Outcome({kPutBack}),
       {},
       false,
       0},
      {"a put-back with nothing held does nothing",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.PutBack(); },
       Outcome({}),
       {},
       false,
       0},
      {"a new puzzle is a step the record sees",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.NewPuzzle(); },
       Outcome({kNewPuzzle, kStep, kChanged}),
       {"seen 0", "save"},
       false,
       1},
      {"a new puzzle drops what is held",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.NewPuzzle(); },
       Outcome({kNewPuzzle, kStep, kChanged}),
       {"seen 0", "save"},
       false,
       1},
      {"a new puzzle on a solved board takes its result away",
       Board::Solved,
       Nothing,
       [](SessionRig& r) { return r.session.NewPuzzle(); },
       Outcome({kNewPuzzle, kStep, kChanged}, kResultGenerated, kNoResult),
       {"seen 0", "save"},
       false,
       1},
      {"a piece setting makes a new puzzle",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.ChoosePiece(kPieceCodes[7]); },
       Outcome({kNewPuzzle, kStep, kChanged}),
       {"seen 0", "save"},
       false,
       1},
      {"a level makes a new puzzle",
       Board::OneOut,
       Nothing,
       [other](SessionRig& r) { return r.session.ChooseLevel(other); },
       Outcome({kNewPuzzle, kStep, kChanged}),
       {"seen 0", "save"},
       false,
       1},
      {"a background type is only saved",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.ChooseType(7); },
       Outcome({kChanged}),
       {"save"},
       false,
       0},
      {"undo brings the step before back",
       Board::OneOut,
       DropStrayInMargin,
       [](SessionRig& r) { return r.session.Undo(); },
       Outcome({kRestored, kChanged}),
       {"seen 0", "save"},
       false,
       0},
      {"redo brings the undone step back",
       Board::OneOut,
       [](SessionRig& r) {
         // The drop and its undo leave no undo step and one step to redo, so the redo under test
         // brings the count back to 1.
         DropStrayInMargin(r);
         r.session.Undo();
       },
       [](SessionRig& r) { return r.session.Redo(); },
       Outcome({kRestored, kChanged}),
       {"seen 0", "save"},
       false,
       1},
      {"undo of the finishing drop takes the result away",
       Board::OneOut,
       [](SessionRig& r) { r.Finish(); },
       [](SessionRig& r) { return r.session.Undo(); },
       Outcome({kRestored, kChanged}, kResultGenerated, kNoResult),
       {"seen 0", "save"},
       false,
       0},
      {"undo with no step before it restores nothing and saves nothing",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.Undo(); },
       Outcome({}),
       {},
       false,
       0},
      {"undo with no step before it puts a hold back and saves nothing",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.Undo(); },
       Outcome({}),
       {},
       false,
       0},
      {"redo with nothing undone restores nothing and saves nothing",
       Board::OneOut,
       DropStrayInMargin,
       [](SessionRig& r) { return r.session.Redo(); },
       Outcome({}),
       {},
       false,
       1},
      {"redo after a new step restores nothing and saves nothing",
       Board::OneOut,
       [](SessionRig& r) {
         // The new puzzle is a step made after the undo, and it throws away the drop that could
         // have been redone. The one undo step expected afterwards is the new puzzle's own.
         DropStrayInMargin(r);
         r.session.Undo();
         r.session.NewPuzzle();
       },
       [](SessionRig& r) { return r.session.Redo(); },
       Outcome({}),
       {},
       false,
       1},
      {"choosing the type in use saves nothing",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.ChooseType(4); },
       Outcome({}),
       {},
       false,
       0},
      {"an edited mouse text is saved",
       Board::OneOut,
       [](SessionRig& r) { r.game.State.MouseConfig = "CCCC,SSSS,SSSS,SSSS"; },
       [](SessionRig& r) { return r.session.MouseConfigEdited(fixtures::kAllSingle); },
       Outcome({kChanged}),
       {"save"},
       false,
       0},
      {"an edit that kept the text saves nothing",
       Board::OneOut,
       Nothing,
       [](SessionRig& r) { return r.session.MouseConfigEdited(fixtures::kAllSingle); },
       Outcome({}),
       {},
       false,
       0},
      {"closing puts back what is held",
       Board::OneOut,
       PressStray,
       [](SessionRig& r) { return r.session.Close(); },
       Outcome({kPutBack}),
       {},
       false,
       0},
      {"closing while holding a tile of the solved board gives the result back",
       Board::Solved,
       [](SessionRig& r) { r.session.Press(1, 0, Px(kHomeX), Px(kHomeY)); },
       [](SessionRig& r) { return r.session.Close(); },
       Outcome({kPutBack}, kNoResult, kResultGenerated),
       {"seen 2"},
       false,
       0},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new rig for each case, so no board, history or held tile carries over from the one before.
    SessionRig r;
    r.StartFrom(c.From);
    c.Before(r);
    // Has to come between Before and Do: the start and the preparing inputs write to the log as
    // well, and Told lists only what the input under test caused.
    r.Forget();
    EXPECT_EQ(c.Do(r), c.Want);
    EXPECT_EQ(r.log, c.Told);
    EXPECT_EQ(r.Holding(), c.HoldsAfter);
    // Forget clears the log but not the history, so this still counts the steps made in Before.
    EXPECT_EQ(r.session.History().UndoSteps(), c.UndoSteps);
  }
}

// The board and result come back with undo and redo as they were, however the steps came.
TEST(GameSessionTest, UndoAndRedoRestoreTheBoardsOfTheStepsThatChangedIt) {
  SessionRig r;
  r.StartFrom(Board::OneOut);
  // A copy, not a reference, because the session's state changes under the inputs that follow and
  // the boards are compared with it later.
  const GameState start = r.session.State();
  r.Click(1, kOutX, kOutY);  // lifted and put down in place: no step
  DropStrayInMargin(r);
  // The board after the only step of this test, kept for the check after the redo.
  const GameState moved = r.session.State();
  r.session.Press(1, 0, Px(3), Px(3));
  r.session.Release(1, 0, Px(6), Px(6));  // refused: still held, no step
  r.session.PutBack();                    // no step either
  // Three gestures came after the start: a click in place, a drop in the margin, and a refused
  // drop that was put back. Only the second changed the board, so there is one step.
  EXPECT_EQ(r.session.History().UndoSteps(), 1u);

  // With a single step in the history, the first undo must reach the starting board. The click in
  // place would otherwise show up here as an undo that changes nothing.
  EXPECT_TRUE(r.session.Undo().Restored);
  EXPECT_EQ(fixtures::ColorText(r.session.State().BoardColor),
            fixtures::ColorText(start.BoardColor));
  // Already at the start, so this undo restores nothing. It must also leave the redo step alone,
  // since the next line needs it.
  EXPECT_FALSE(r.session.Undo().Restored);
  EXPECT_TRUE(r.session.Redo().Restored);
  EXPECT_EQ(fixtures::ColorText(r.session.State().BoardColor),
            fixtures::ColorText(moved.BoardColor));
  // The one undone step has been redone, so nothing is left to redo.
  EXPECT_FALSE(r.session.Redo().Restored);
}

// ---------------------------------------------------------------------------------------------
// The banner's clock

struct ClockStep {
  // One step of a single long play. Unlike an InputCase it has no board of its own and starts from
  // whatever the step before it left.
  const char* Name;
  Input Do;
  bool On;  // the clock runs after the step
};

// The steps depend on their order. The clock goes on with the finishing drop, off when a tile of
// the solved board is lifted, stays off over a put-back by key because the test expects the result
// not to be shown then, and comes on again when the tile is dropped on its own cell.
TEST(GameSessionTest, TheBannerClockRunsExactlyWhileAResultIsShown) {
  const std::vector<ClockStep> steps = {
      {"the stray tile lifted", [](SessionRig& r) { return r.session.Press(1, 0, Px(1), Px(1)); },
       false},
      {"and dropped home, finishing the puzzle",
       [](SessionRig& r) { return r.session.Release(1, 0, Px(kHomeX), Px(kHomeY)); }, true},
      {"a tile of the solved board lifted",
       [](SessionRig& r) { return r.session.Press(2, 0, Px(6), Px(9)); }, false},
      {"moved about", [](SessionRig& r) { return r.session.Move(2, 0, Px(2), Px(2)); }, false},
      {"and put back by key", [](SessionRig& r) { return r.session.Key(BoardKey::PutBack, 0); },
       false},
      {"lifted again", [](SessionRig& r) { return r.session.Press(1, 0, Px(6), Px(9)); }, false},
      {"and dropped on its own cell",
       [](SessionRig& r) { return r.session.Release(1, 0, Px(6), Px(9)); }, true},
      {"a background type", [](SessionRig& r) { return r.session.ChooseType(2); }, true},
      {"undo of the finishing drop", [](SessionRig& r) { return r.session.Undo(); }, false},
      {"redo of it", [](SessionRig& r) { return r.session.Redo(); }, true},
      {"a new puzzle", [](SessionRig& r) { return r.session.NewPuzzle(); }, false},
  };
  // One rig for the whole list; a rig for each step would leave the releases with nothing in hand
  // and undo with no history.
  SessionRig r;
  r.StartFrom(Board::OneOut);
  // The board starts with one tile out of place and so without a result, which makes the first
  // switch on the finishing drop's doing.
  EXPECT_FALSE(r.clock.On);
  for (const ClockStep& s : steps) {
    SCOPED_TRACE(s.Name);
    const StepOutcome o = s.Do(r);
    EXPECT_EQ(r.clock.On, s.On);
    // Checks the clock against the game's own result as well as against the table, so the two
    // cannot drift apart unnoticed.
    EXPECT_EQ(r.clock.On, r.Result() != kNoResult);
    // The screen's own timer hook is told the same.
    EXPECT_EQ(r.screen.TimerOn(), s.On);
    // The outcome has to report the same result that the clock follows, since callers go by the
    // outcome.
    EXPECT_EQ(o.ResultAfter != kNoResult, s.On);
  }
}

// No input is sent here: starting from a saved solved board must switch the clock on by itself,
// and starting from an unfinished one must leave it off.
TEST(GameSessionTest, TheBannerClockRunsFromTheStartOfASavedSolvedGame) {
  for (const Board board : {Board::Solved, Board::OneOut}) {
    const bool solved = board == Board::Solved;
    SCOPED_TRACE(solved ? "solved" : "unfinished");
    SessionRig r;
    r.StartFrom(board);
    EXPECT_EQ(r.clock.On, solved);
    EXPECT_EQ(r.screen.TimerOn(), solved);
  }
}

// The rules set a result of their own accord too (the solution check, undo): whatever sets
// it, the clock follows through the session's screen.
TEST(GameSessionTest, AResultTheRulesSetReachesTheClock) {
  SessionRig r;
  r.StartFrom(Board::OneOut);
  // Called on the game and not on the session, so no input method has a chance to switch the
  // clock; the news can only come through the screen the session gave the game.
  SetResult(r.game, kResultValid);
  EXPECT_TRUE(r.clock.On);
  EXPECT_TRUE(r.screen.TimerOn());
  SetResult(r.game, kNoResult);
  EXPECT_FALSE(r.clock.On);
  // One switch on for kResultValid and one off for kNoResult make 2.
  EXPECT_EQ(r.clock.Switches, 2);
}

// A session that goes leaves the game drawing nowhere rather than through it.
TEST(GameSessionTest, AGoneSessionLeavesTheGameHeadless) {
  Game game{3};
  // Declared outside the inner block because the session keeps a pointer to it and the checks
  // after the session's end still read it.
  fixtures::RecordingClock clock;
  {
    GameSession session(game);
    // Only the clock is connected. The other three ports are null, and the session has to manage
    // without them.
    session.Connect({nullptr, &clock, nullptr, nullptr});
    SetResult(game, kResultValid);
    EXPECT_TRUE(clock.On);
  }
  // The game outlives the session here, so its view must point back to the game's own Headless; a
  // view left on the session's screen would dangle.
  EXPECT_EQ(game.View, &game.Headless);
  SetResult(game, kNoResult);
  // Still on, although the result was just taken away: nobody passes the change to the clock any
  // more. An "off" here would mean that the call still went through the old connection.
  EXPECT_TRUE(clock.On);
}

// ---------------------------------------------------------------------------------------------
// The double click: the toolkit sends press, release, double click, release.

struct DoubleClickCase {
  // One pair of clicks on one cell. The first click may itself lift and drop a tile, so the state
  // is checked both between the two clicks and after them.
  const char* Name;
  Board From;
  Steps Before;  // how the result came to be shown, if it did
  int Button;
  int CX, CY;         // where the pair is clicked
  bool NextPuzzle;    // the double click made a new puzzle
  bool BannerBefore;  // the banner was back before the double click came
};

TEST(GameSessionTest, ADoubleClickAfterTheResultWasShownMakesTheNextPuzzle) {
  // Finishes the puzzle before the pair begins, so the banner is already up when the first click
  // comes.
  const auto finish = [](SessionRig& r) { r.Finish(); };
  std::vector<DoubleClickCase> cases;
  // Five places for each of three buttons give 15 cases, and the unfinished board below makes 16.
  // Which button is used must make no difference.
  for (const int button : {1, 2, 4}) {
    cases.push_back({"on a free cell", Board::OneOut, finish, button, 3, 3, true, true});
    cases.push_back({"on a tile", Board::OneOut, finish, button, 6, 6, true, true});
    cases.push_back(
        {"on the tile just dropped", Board::OneOut, finish, button, kHomeX, kHomeY, true, true});
    cases.push_back({"on a free cell of a game solved in the file", Board::Solved, Nothing, button,
                     3, 3, true, true});
    cases.push_back({"on a tile of a game solved in the file", Board::Solved, Nothing, button, 8, 8,
                     true, true});
  }
  // The counterpart to the cases above: no result is shown before the pair, so the double click
  // must not replace a puzzle still being played.
  cases.push_back(
      {"on a tile of an unfinished board", Board::OneOut, Nothing, 1, 6, 6, false, false});
  for (const DoubleClickCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + ", button " + std::to_string(c.Button));
    SessionRig r;
    r.StartFrom(c.From);
    c.Before(r);
    // A copy taken before the first click, so a new puzzle made by either click would be noticed.
    const PuzzleRecord before = r.session.State().Puzzle();
    // A whole press and release. On a tile of a solved board it lifts the tile, which takes the
    // result away, and drops it in place, which brings the result back; that is why BannerBefore
    // is true for tiles too.
    r.Click(c.Button, c.CX, c.CY);
    EXPECT_EQ(r.Result() != kNoResult, c.BannerBefore);
    EXPECT_EQ(r.clock.On, c.BannerBefore);
    // Takes the place of the second press, as the toolkit sends it, and is followed by a release
    // of its own.
    const StepOutcome o = r.session.DoubleClick(c.Button, 0, Px(c.CX), Px(c.CY));
    r.session.Release(c.Button, 0, Px(c.CX), Px(c.CY));
    EXPECT_EQ(o.NewPuzzle, c.NextPuzzle);
    // The flag alone would not prove it: the puzzle itself has to differ exactly when the outcome
    // says so.
    EXPECT_EQ(r.session.State().Puzzle() != before, c.NextPuzzle);
    // The closing release must leave nothing in hand, also on the unfinished board.
    EXPECT_FALSE(r.Holding());
  }
}

// The player has not seen a banner that came with the first click of the pair: the double
// click leaves it up.
TEST(GameSessionTest, ADoubleClickWhoseFirstClickFinishedThePuzzleKeepsTheBanner) {
  for (const int button : {1, 2, 4}) {
    SCOPED_TRACE(button);
    SessionRig r;
    r.StartFrom(Board::OneOut);
    // The first click is a drag here: pressed on the stray tile, released on its home, which
    // solves the board. The result therefore appears between the two clicks.
    r.session.Press(button, 0, Px(kOutX), Px(kOutY));
    r.session.Release(button, 0, Px(kHomeX), Px(kHomeY));
    // An ASSERT, because the rest says nothing about the rule if the banner is not up by now.
    ASSERT_EQ(r.Result(), kResultGenerated);
    const PuzzleRecord before = r.session.State().Puzzle();
    // Drops the entries of the finishing drop, so the empty log below speaks for the double click
    // and its release alone.
    r.Forget();
    const StepOutcome o = r.session.DoubleClick(button, 0, Px(kHomeX), Px(kHomeY));
    r.session.Release(button, 0, Px(kHomeX), Px(kHomeY));
    // No flag at all, and the same result before and after: the double click must not even lift
    // the tile it lands on, or the result would be gone for that moment.
    EXPECT_EQ(o, (Outcome({}, kResultGenerated, kResultGenerated)));
    EXPECT_EQ(r.session.State().Puzzle(), before);
    EXPECT_EQ(r.Result(), kResultGenerated);
    EXPECT_TRUE(r.clock.On);
    EXPECT_TRUE(r.log.empty());
    // The next pair, begun with the banner shown, moves on.
    r.Click(button, 3, 3);
    // This pair's first press found the banner already up, so the rule no longer holds the double
    // click back and it makes the next puzzle.
    EXPECT_TRUE(r.session.DoubleClick(button, 0, Px(3), Px(3)).NewPuzzle);
  }
}

}  // namespace
}  // namespace tesselka
