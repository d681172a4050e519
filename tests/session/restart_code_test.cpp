// SPDX-License-Identifier: MIT
// Ctrl+R, a played puzzle code and F4 through the session: each is one step (or none), undo
// takes it back exactly, and the record keeps counting the same puzzle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/new_puzzle.h"
#include "generator/puzzle_code.h"
#include "play/hint.h"
#include "played_board.h"
#include "session/game_session.h"
#include "state/choices.h"

namespace tesselka {
namespace {

constexpr int kRight = 2;  // lifts the tile alone by default

// The record as the window keeps it, on a clock the test moves.
class KeptRecord : public GameRecord {
 public:
  // Time comes only from Now, so elapsed times in the record are exact and move when the test adds
  // to Now.
  void Seen(const PuzzleSighting& p) override { Keeper.Observe(p, Now); }
  void Dropped() override { Keeper.Dropped(); }
  void Hinted() override {
    ++Hints;
    Keeper.Hinted();
  }
  StatisticsKeeper Keeper;
  int64_t Now = 0;
  int Hints = 0;
};

using fixtures::PlayedBoard;
using fixtures::PlayedBoardOf;

// A session started without a saved game and with only the record connected. The fixed default
// seed gives the game the same start on each run.
class SessionTest : public testing::Test {
 protected:
  explicit SessionTest(uint64_t seed = 7) : game_(seed) {}
  void SetUp() override {
    session_.Connect({nullptr, nullptr, nullptr, &record_});
    session_.Start(nullptr, 15, 15);
  }

  // A point 5 pixels inside the cell's near edge, at the cell size in force when called. With 32
  // pixel cells, cell 3 gives 101, within 96 to 127.
  double Px(int cell) const { return cell * game_.State.CellSize + 5.0; }
  StepOutcome Lift(int x, int y) { return session_.Press(kRight, 0, Px(x), Px(y)); }
  StepOutcome Put(int x, int y) { return session_.Release(kRight, 0, Px(x), Px(y)); }
  // Plays the hint: the drop that follows it.
  bool PlayHint() {
    // Uses FindHint rather than session_.Hint, so playing hints does not add to record_.Hints.
    // Returns false with nothing lifted when there is no hint, when it concerns a held tile or
    // when its target is taken.
    const std::optional<HintMark> h = FindHint(game_.State);
    if (!h || h->Held || game_.State.BoardColor[h->ToY][h->ToX] != kFree) return false;
    Lift(h->FromX, h->FromY);
    return Put(h->ToX, h->ToY).Dropped;
  }
  // Some drops into the play area, as a player makes them.
  void PlaySome(int drops) {
    // Stops at the first hint that cannot be played, so a large count such as 1000 means play
    // until solved. The clock advances only after a drop that succeeded, 1000 ms each.
    for (int i = 0; i < drops && PlayHint(); ++i) record_.Now += 1000;
  }

  Game game_;
  // Must follow game_: members are made in this order and destroyed in reverse, so the game
  // outlives the session that refers to it.
  GameSession session_{game_};
  KeptRecord record_;
};

TEST_F(SessionTest, RestartLaysTheStartingTrayOutAsOneStepThatUndoTakesBack) {
  struct Case {
    std::string name;
    std::function<void()> play;
    bool step;  // a restart that changes nothing is no step
    bool putBack;
  };
  const std::vector<Case> cases = {
      {"at the start", [] {}, false, false},
      {"after drops", [this] { PlaySome(3); }, true, false},
      {"with a tile held", [this] { PlaySome(2); }, true, true},
      {"solved, banner shown", [this] { PlaySome(1000); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.NewPuzzle();
    const PlayedBoard start = PlayedBoardOf(game_.State);
    c.play();
    // The case is picked out by its name, so the prefix must stay if the case is renamed.
    if (c.name.starts_with("solved")) {
      ASSERT_EQ(game_.State.ResultState, kResultGenerated);
    }
    const PlayedBoard played = PlayedBoardOf(game_.State);
    // Lifted only after played is taken: Restart puts the tile back, so its undo must give the
    // board with the hand empty.
    if (c.putBack) Lift(FindHint(game_.State)->FromX, FindHint(game_.State)->FromY);
    const size_t steps = session_.History().UndoSteps();

    const StepOutcome o = session_.Restart();
    EXPECT_EQ(o.Step, c.step);
    EXPECT_EQ(o.PutBack, c.putBack);
    EXPECT_FALSE(o.NewPuzzle);
    EXPECT_FALSE(o.Declined);
    EXPECT_EQ(PlayedBoardOf(game_.State), start);
    EXPECT_FALSE(game_.State.Hold.Holding());
    EXPECT_EQ(session_.History().UndoSteps(), steps + (c.step ? 1 : 0));
    // No step was added, so the newest one is still the new puzzle, and Undo would take that back
    // instead.
    if (!c.step) continue;

    session_.Undo();
    EXPECT_EQ(PlayedBoardOf(game_.State), played) << "undo gives back the board exactly";
    session_.Redo();
    EXPECT_EQ(PlayedBoardOf(game_.State), start);
  }
}

TEST_F(SessionTest, RestartKeepsThePuzzleForTheRecordItsClockAndDropsGoOn) {
  PlaySome(3);
  session_.Restart();
  record_.Now += 1000;
  PlaySome(2);
  // The clock goes 3000 ms for three drops, 1000 by hand and 2000 for two more, which gives 6000,
  // and 3 + 2 drops give 5. A restart counted as a new puzzle would split these totals and raise
  // Started to 2.
  const Statistics& r = record_.Keeper.Record(record_.Now);
  ASSERT_EQ(r.Recent.size(), 1u);
  EXPECT_EQ(r.Recent.back().Drops, 5);
  EXPECT_EQ(r.Recent.back().ElapsedMs, 6000);
  EXPECT_EQ(r.Settings.at({game_.State.Level, game_.State.PieceCode}).Started, 1);
}

// A solution made by hand in the file: a code spells it when it is an arrangement, else the
// generator's tray lays it out when its colours allow, else nothing moves.
TEST_F(SessionTest, RestartOfAPuzzleWithoutASeedOrWithoutACode) {
  struct Case {
    std::string name;
    std::function<void(GameState&)> edit;
    bool declined;
  };
  const std::vector<Case> cases = {
      {"seed unknown: the long code's tray", [](GameState& s) { s.PuzzleSeed.reset(); }, false},
      {"a group count that does not match: the tray from the solution",
       [](GameState& s) {
         s.PuzzleSeed.reset();
         ++s.GroupCount;
       },
       false},
      {"a colour beyond the group count: declined",
       [](GameState& s) {
         s.PuzzleSeed.reset();
         // One above the highest colour the group count allows: with 4 groups this is colour 5.
         s.SolColor[s.AreaFirst][s.AreaFirst] = static_cast<int16_t>(s.GroupCount + 1);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.NewPuzzle();
    c.edit(game_.State);
    PlaySome(2);
    // A tile is held across the restart. The snapshot below is taken with it in hand, so for the
    // declined case it also covers Hold.
    Lift(FindHint(game_.State) ? FindHint(game_.State)->FromX : 0,
         FindHint(game_.State) ? FindHint(game_.State)->FromY : 0);
    const GameState before = game_.State;
    const StepOutcome o = session_.Restart();
    EXPECT_EQ(o.Declined, c.declined);
    if (c.declined) {
      EXPECT_EQ(game_.State, before) << "not even the hand changes";
      session_.PutBack();
      continue;
    }
    EXPECT_TRUE(o.Step);
    const GameState& s = game_.State;
    int tiles = 0;
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x) tiles += s.BoardColor[y][x] > 0;
    EXPECT_EQ(tiles, s.Level * s.Level);
    EXPECT_EQ(s.SolColor, before.SolColor);
    EXPECT_EQ(PuzzleKey(s), PuzzleKey(before));
    // A copy, because s refers to the live state that the second Restart works on.
    GameState again = s;
    session_.Restart();
    EXPECT_EQ(PlayedBoardOf(s), PlayedBoardOf(again)) << "always the same tray";
  }
}

TEST(RestartPropertyTest, RestartThenUndoGivesBackTheBoardExactly) {
  for (const int16_t level : kLevels)
    for (const int16_t piece : kPieceCodes)
      for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(testing::Message()
                     << "level " << level << " piece " << piece << " seed " << seed);
        // Mixes the three loop values into the game's seed: level 8, piece 30 and seed 2 give
        // 15838 + 248 + 30 = 16116.
        Game g(seed * 7919 + level * 31 + piece);
        GameSession session(g);
        session.Start(nullptr, 15, 15);
        session.ChooseLevel(level);
        session.ChoosePiece(piece);
        // Taken after both choices, since either one makes a new puzzle.
        const PlayedBoard start = PlayedBoardOf(g.State);
        // A few single-tile drops, wherever the hint says or onto any free cell.
        const int cs = g.State.CellSize;
        for (int i = 0; i < static_cast<int>(seed) * 3; ++i) {
          const std::optional<HintMark> h = FindHint(g.State);
          if (!h) break;
          session.Press(kRight, 0, h->FromX * cs + 5, h->FromY * cs + 5);
          session.Release(kRight, 0, h->ToX * cs + 5, h->ToY * cs + 5);
          // A target may be taken here, unlike in PlayHint, and a refused drop keeps the tile in
          // hand. Putting it back empties the hand for the next hint; after a good drop it does
          // nothing.
          session.PutBack();
        }
        const PlayedBoard played = PlayedBoardOf(g.State);
        const StepOutcome o = session.Restart();
        ASSERT_FALSE(o.Declined);
        EXPECT_EQ(PlayedBoardOf(g.State), start);
        if (!o.Step) continue;
        session.Undo();
        EXPECT_EQ(PlayedBoardOf(g.State), played);
      }
}

TEST_F(SessionTest, PlayingACodeIsANewPuzzleStepWithTheCodesChoices) {
  GameState made;
  made.Level = 8;
  made.PieceCode = 30;
  SetArea(made);
  MakePuzzleFromSeed(made, 123456789);
  CodedPuzzle shortCode = *PuzzleOf(made);
  ASSERT_TRUE(shortCode.Seed);
  // The same puzzle spelled the other way: no seed, but the solution's colours and links in full.
  // Both codes must therefore lead to made.SolColor.
  CodedPuzzle longCode = shortCode;
  longCode.Seed.reset();
  longCode.SolColor = made.SolColor;
  longCode.SolLinks = made.SolLinks;

  for (const CodedPuzzle& code : {shortCode, longCode}) {
    SCOPED_TRACE(code.Seed ? "short" : "long");
    session_.NewPuzzle();
    PlaySome(2);
    const GameState before = game_.State;
    Lift(FindHint(game_.State)->FromX, FindHint(game_.State)->FromY);
    const StepOutcome o = session_.PlayCode(code);
    EXPECT_TRUE(o.NewPuzzle);
    EXPECT_TRUE(o.FromCode);
    EXPECT_TRUE(o.Step);
    EXPECT_TRUE(o.Changed);
    // Lays the code out on a copy without the session, so the board the session played is compared
    // with the generator's own result.
    GameState expected = game_.State;
    MakeCodedPuzzle(expected, code);
    EXPECT_EQ(PlayedBoardOf(game_.State), PlayedBoardOf(expected));
    EXPECT_EQ(game_.State.Level, 8);
    EXPECT_EQ(game_.State.PieceCode, 30);
    EXPECT_EQ(game_.State.SolColor, made.SolColor);
    EXPECT_FALSE(game_.State.Hold.Holding());
    EXPECT_EQ(PuzzleCode(game_.State), EncodePuzzleCode(code)) << "the same code again";

    // The new puzzle took the hand's tiles with the old one: undo gives the board as it was
    // before the lift.
    EXPECT_TRUE(session_.Undo().Restored);
    EXPECT_EQ(PlayedBoardOf(game_.State), PlayedBoardOf(before));
  }
}

TEST_F(SessionTest, AHintTellsTheRecordAndLeavesTheBoardAlone) {
  const GameState before = game_.State;
  const std::optional<HintMark> h = session_.Hint();
  ASSERT_TRUE(h);
  EXPECT_EQ(game_.State, before);
  EXPECT_EQ(record_.Hints, 1);
  // Solves the board through FindHint alone, so only the session_.Hint call that follows could
  // still raise the count.
  PlaySome(1000);
  ASSERT_EQ(game_.State.ResultState, kResultGenerated);
  EXPECT_FALSE(session_.Hint()) << "nothing to hint on a solved board";
  EXPECT_EQ(record_.Hints, 1);
}

}  // namespace
}  // namespace tesselka
