// SPDX-License-Identifier: MIT
// Start-up keeps as much of a damaged state file as it can: a left position whose top line is
// damaged, and the board of a file whose result or solution holds values no game writes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fake_host.h"
#include "persist/files/file_io.h"
#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"
#include "temp_folder.h"
#include "test_boards.h"
#include "text_files.h"

namespace tesselka {
namespace {

// Level 4 (list index 0), two colours: the top half and the bottom half of the 4 x 4 area.
const std::vector<std::string_view> kSolution = {
    "1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2",
};
// The halves swapped: every pipe met, one network a colour, not the solution.
const std::vector<std::string_view> kSwapped = {
    "2-2-2-2", "      |", "2-2-2-2", "", "1-1-1-1", "|      ", "1-1-1-1",
};

StateFileData SavedGame(const std::vector<std::string_view>& board, int16_t result) {
  StateFileData d;
  d.TypeIndex = 4;
  d.PieceIndex = 2;
  d.LevelIndex = 0;
  d.WindowLeft = 1500;
  d.WindowTop = 900;
  d.CellSize = 24;
  d.GroupCount = 2;
  d.ResultState = result;
  d.MouseConfig = "SJCA,SSCA,CSCA,-SCA";
  fixtures::DrawPicture(d.SolColor, d.SolLinks, 6, 6, kSolution);
  fixtures::DrawPicture(d.BoardColor, d.BoardLinks, 6, 6, board);
  return d;
}

class ReaderKeepsTest : public fixtures::TempFolderTest {
 protected:
  ReaderKeepsTest() : TempFolderTest("tesselka_reader_", "Tesselka.dat") { game.View = &view; }

  void Load(const std::string& text) {
    ASSERT_TRUE(ReplaceFile(path, text));
    LoadState(game, host, path);
  }

  Game game{7};
  fixtures::RecordingScreen view;
  FakeHost host{game};
};

TEST_F(ReaderKeepsTest, ADamagedTopKeepsTheLeft) {
  struct Case {
    const char* name;
    int line;  // from 1
    const char* text;
    int left, top;
  };
  const Case cases[] = {
      {"top not a number", 5, "top", 1500, 888}, {"top beyond 16 bits", 5, " 40000 ", 1500, 888},
      {"empty top line", 5, "", 1500, 888},      {"left damaged: neither", 4, "left", 777, 888},
      {"both good", 0, "", 1500, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = fixtures::SplitCrLf(FormatStateFile(SavedGame(kSolution, 0)));
    if (c.line > 0) lines[c.line - 1] = c.text;
    host.Left = 777;
    host.Top = 888;
    Load(fixtures::JoinCrLf(lines));
    EXPECT_EQ(host.Left, c.left);
    EXPECT_EQ(host.Top, c.top);
  }
}

TEST_F(ReaderKeepsTest, AnUnknownResultIsGradedAfresh) {
  struct Case {
    const char* name;
    std::vector<std::string_view> board;
    int16_t result;  // as written
    int16_t expect;
  };
  const std::vector<std::string_view> unfinished = {
      "1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2 .",
  };
  const Case cases[] = {
      {"3 on the solved board", kSolution, 3, 2},
      {"-1 on the solved board", kSolution, -1, 2},
      {"3 on another valid arrangement", kSwapped, 3, 1},
      {"32767 on an unfinished board", unfinished, 32767, 0},
      // A known result is taken as written, whatever the board.
      {"2 on an unfinished board", unfinished, 2, 2},
      {"0 on the solved board", kSolution, 0, 0},
      {"1 on the solved board", kSolution, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StateFileData d = SavedGame(c.board, c.result);
    Load(FormatStateFile(d));
    const GameState& s = game.State;
    EXPECT_EQ(s.ResultState, c.expect);
    EXPECT_EQ(view.TimerOn(), c.expect != 0);
    // The rest of the file stands.
    EXPECT_EQ(s.BoardColor, d.BoardColor);
    EXPECT_EQ(s.BoardLinks, d.BoardLinks);
    EXPECT_EQ(s.SolColor, d.SolColor);
    EXPECT_EQ(s.Level, 4);
    EXPECT_EQ(s.BackType, 4);
    EXPECT_EQ(s.CellSize, 24);
    EXPECT_EQ(s.MouseConfig, "SJCA,SSCA,CSCA,-SCA");
  }
}

TEST_F(ReaderKeepsTest, ASolutionNoTileCanHaveKeepsTheBoardWithoutAResult) {
  struct Case {
    const char* name;
    int line;    // from 1
    int column;  // from 0
    char c;
    int16_t result;
  };
  // Lines 42..57 are the solution's colours, 58..73 its pipes; row 6 is line 48 and 64.
  const Case cases[] = {
      {"a space among the colours, in the area", 48, 7, ' ', 2},
      {"a lower case letter among the colours, in the margin", 43, 0, 'b', 1},
      {"colour 19", 48, 6, 'T', 2},
      {"an exclamation mark among the pipes", 64, 9, '!', 2},
      {"mask 16 outside the area", 58, 15, 'Q', 1},
      {"a byte beyond ASCII, with an unknown result as well", 70, 3, '\xE9', 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines =
        fixtures::SplitCrLf(FormatStateFile(SavedGame(kSolution, c.result)));
    lines[c.line - 1][c.column] = c.c;
    Load(fixtures::JoinCrLf(lines));
    const GameState& s = game.State;
    EXPECT_EQ(s.ResultState, 0);
    EXPECT_FALSE(view.TimerOn());
    const StateFileData d = SavedGame(kSolution, c.result);
    EXPECT_EQ(s.BoardColor, d.BoardColor);
    EXPECT_EQ(s.BoardLinks, d.BoardLinks);
    EXPECT_EQ(s.SolColor[c.line < 58 ? c.line - 42 : 0][c.line < 58 ? c.column : 0],
              c.line < 58 ? static_cast<unsigned char>(c.c) - 65 : d.SolColor[0][0]);
    EXPECT_EQ(s.MouseConfig, "SJCA,SSCA,CSCA,-SCA");
  }
}

TEST_F(ReaderKeepsTest, TheBoardItselfIsStillRefused) {
  // What the tile sheet has no picture for, or the hold no room for, refuses the file.
  struct Case {
    const char* name;
    int line;
    int column;
    char c;
  };
  const Case cases[] = {
      {"colour 19 on the board", 12, 3, 'T'},
      {"a space on the board", 16, 6, ' '},
      {"mask 16 on the board", 30, 2, 'Q'},
      {"an exclamation mark among the board's pipes", 26, 0, '!'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = fixtures::SplitCrLf(FormatStateFile(SavedGame(kSolution, 2)));
    lines[c.line - 1][c.column] = c.c;
    Load(fixtures::JoinCrLf(lines));
    // The fallback: default choices and a fresh 5 x 5 puzzle.
    EXPECT_EQ(game.State.Level, 5);
    EXPECT_EQ(game.State.ResultState, 0);
    EXPECT_NE(game.State.SolColor, SavedGame(kSolution, 2).SolColor);
  }
}

}  // namespace
}  // namespace tesselka
