// SPDX-License-Identifier: MIT
// A session's start: from no file, from a whole saved game, and from texts cut short, which
// keep what came before the cut; the window's place is handed back to the shell.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"
#include "session/start_up.h"
#include "session_rig.h"
#include "state/choices.h"
#include "text_files.h"

namespace tesselka {
namespace {

using fixtures::Board;
using fixtures::SessionRig;

// A fresh puzzle with the default choices: what every start without a whole file gives.
void ExpectFreshDefaultPuzzle(const GameState& s) {
  // The type is kept in the state as its list index, while piece and level are kept as the values
  // their tables hold at the default index.
  EXPECT_EQ(s.BackType, kDefaultTypeIndex);
  EXPECT_EQ(s.PieceCode, kPieceCodes[kDefaultPieceIndex]);
  EXPECT_EQ(s.Level, kLevels[kDefaultLevelIndex]);
  EXPECT_EQ(s.ResultState, kNoResult);
  EXPECT_FALSE(s.Hold.Holding());
  EXPECT_GT(s.GroupCount, 0);
  EXPECT_EQ(fixtures::BoardTiles(s), fixtures::SolutionTiles(s));
}

// The twips are passed as 12 and 18, two different values, so a start that swapped the axes would
// fail here.
TEST(StartUpTest, WithoutAFileAFreshPuzzleWithTheDefaults) {
  SessionRig r;
  const StartResult start = r.session.Start(nullptr, 12, 18);
  EXPECT_FALSE(start.Restored);
  EXPECT_EQ(start.WindowLeft, std::nullopt);
  EXPECT_EQ(start.WindowTop, std::nullopt);
  const GameState& s = r.session.State();
  ExpectFreshDefaultPuzzle(s);
  EXPECT_EQ(s.CellSize, 32);
  EXPECT_EQ(s.MouseConfig, kDefaultMouseConfig);
  EXPECT_EQ(s.TwipsX, 12);
  EXPECT_EQ(s.TwipsY, 18);
  // The record sees the puzzle once; undo starts here; nothing asks for a save.
  EXPECT_EQ(r.log, (fixtures::Log{"seen 0"}));
  // The fresh puzzle is the starting point of the history and not a step in it, so Undo has
  // nothing to return to and its outcome reports no restore.
  EXPECT_EQ(r.session.History().UndoSteps(), 0u);
  EXPECT_FALSE(r.session.Undo().Restored);
  EXPECT_FALSE(r.clock.On);
}

// The data goes through the file's text and back before the session starts, so formatting, reading
// and starting are checked together against the same StateFileData.
TEST(StartUpTest, AWholeSavedGameIsTakenAsWritten) {
  for (const Board board : {Board::OneOut, Board::Solved}) {
    SCOPED_TRACE(board == Board::Solved ? "solved" : "unfinished");
    const StateFileData d = fixtures::SavedData(board);
    SessionRig r;
    const SavedGame saved = ReadSavedGame(FormatStateFile(d));
    const StartResult start = r.session.Start(&saved, 15, 15);
    EXPECT_TRUE(start.Restored);
    EXPECT_EQ(start.WindowLeft, d.WindowLeft);
    EXPECT_EQ(start.WindowTop, d.WindowTop);
    const GameState& s = r.session.State();
    EXPECT_EQ(fixtures::ColorText(s.BoardColor), fixtures::ColorText(d.BoardColor));
    EXPECT_EQ(s.BoardLinks, d.BoardLinks);
    EXPECT_EQ(s.SolColor, d.SolColor);
    EXPECT_EQ(s.GroupCount, d.GroupCount);
    EXPECT_EQ(s.ResultState, d.ResultState);
    EXPECT_EQ(s.BackType, d.TypeIndex);
    // The file stores list indices and the state stores the chosen values, so piece and level are
    // looked up in their tables before comparing; the type needs no lookup.
    EXPECT_EQ(s.PieceCode, kPieceCodes[static_cast<size_t>(d.PieceIndex)]);
    EXPECT_EQ(s.Level, kLevels[static_cast<size_t>(d.LevelIndex)]);
    EXPECT_EQ(s.CellSize, d.CellSize);
    EXPECT_EQ(s.MouseConfig, d.MouseConfig);
    EXPECT_EQ(r.log, (fixtures::Log{"seen " + std::to_string(d.ResultState)}));
    // Stops the test unless there is exactly one sighting, because the next line reads element 0.
    ASSERT_EQ(r.record.Sightings.size(), 1u);
    EXPECT_EQ(r.record.Sightings[0], SightingOf(s));
    // Only the solved board is saved with a result shown, so only that start may leave the
    // banner's clock running; the unfinished board carries kNoResult.
    EXPECT_EQ(r.clock.On, board == Board::Solved);
    EXPECT_EQ(r.session.History().UndoSteps(), 0u);
  }
}

// The four flags say which values the kept lines still yield. A false flag expects an empty
// optional from the reader and, for cell size and mouse text, the default in the started game.
struct CutCase {
  const char* Name;
  int Lines;  // lines kept of the whole file
  bool Left, Top, CellSize, Mouse;
};

// The kLine constants serve as counts of kept lines: keeping kLineLeft lines includes the left
// position itself. Keeping the result line adds no flag, since a result is of no use without the
// whole board. Even a text lacking just its last line starts a fresh puzzle.
TEST(StartUpTest, ATextCutShortKeepsThePlaceSizeAndMouseReadBeforeTheCut) {
  const std::vector<CutCase> cases = {
      {"empty", 0, false, false, false, false},
      {"only the list choices", kLineLevel, false, false, false, false},
      {"up to the left", kLineLeft, true, false, false, false},
      {"up to the top", kLineTop, true, true, false, false},
      {"up to the cell size", kLineCellSize, true, true, true, false},
      {"up to the result", kLineResult, true, true, true, false},
      {"up to the mouse text", kLineMouse, true, true, true, true},
      {"all but the last line", kStateFileLines - 1, true, true, true, true},
  };
  // The cell size of 24 differs from the default 32, so a value kept from the text can be told
  // from one filled in by the start.
  StateFileData d = fixtures::SavedData(Board::OneOut);
  d.CellSize = 24;
  d.MouseConfig = "CCCC,SSSS,JJJJ,AAAA";
  const std::vector<std::string> lines = fixtures::SplitCrLf(FormatStateFile(d));
  // The cases cut by line number, so the whole text must have exactly this many lines before any
  // iterator is moved into it.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kStateFileLines));
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string text =
        fixtures::JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + c.Lines));
    const SavedGame saved = ReadSavedGame(text);
    EXPECT_EQ(saved.Whole, std::nullopt);
    // The value is wrapped in an optional because a plain int16_t and std::nullopt have no common
    // type for the conditional expression.
    EXPECT_EQ(saved.WindowLeft, c.Left ? std::optional<int16_t>(d.WindowLeft) : std::nullopt);
    EXPECT_EQ(saved.WindowTop, c.Top ? std::optional<int16_t>(d.WindowTop) : std::nullopt);
    EXPECT_EQ(saved.CellSize, c.CellSize ? std::optional<int16_t>(d.CellSize) : std::nullopt);
    EXPECT_EQ(saved.MouseConfig, c.Mouse ? std::optional(d.MouseConfig) : std::nullopt);

    SessionRig r;
    const StartResult start = r.session.Start(&saved, 15, 15);
    // Not restored means only that the puzzle is fresh; the window's place is still handed back
    // where it was read.
    EXPECT_FALSE(start.Restored);
    EXPECT_EQ(start.WindowLeft, saved.WindowLeft);
    EXPECT_EQ(start.WindowTop, saved.WindowTop);
    const GameState& s = r.session.State();
    ExpectFreshDefaultPuzzle(s);
    EXPECT_EQ(s.CellSize, c.CellSize ? d.CellSize : 32);
    EXPECT_EQ(s.MouseConfig, c.Mouse ? d.MouseConfig : kDefaultMouseConfig);
    EXPECT_EQ(r.log, (fixtures::Log{"seen 0"}));
  }
}

// A second start begins again: the steps of the first
// game cannot be undone into the second.
TEST(StartUpTest, AStartForgetsTheStepsOfTheGameBefore) {
  // One rig is used for both starts, so the second one meets a history that already holds steps.
  SessionRig r;
  r.StartFrom(Board::OneOut);
  r.Finish();
  r.session.NewPuzzle();
  // The finishing drop and the new puzzle are one step each. Without these two steps the zero
  // expected after the second start would prove nothing.
  ASSERT_EQ(r.session.History().UndoSteps(), 2u);
  r.StartFrom(Board::Solved);
  EXPECT_EQ(r.session.History().UndoSteps(), 0u);
  EXPECT_FALSE(r.session.Undo().Restored);
  EXPECT_EQ(r.session.State().ResultState, kResultGenerated);
  // The second game was saved solved, so its start must also set the clock running.
  EXPECT_TRUE(r.clock.On);
}

}  // namespace
}  // namespace tesselka
