// SPDX-License-Identifier: MIT
// Start-up and closing: the state file read into the game through the window's lists, the
// silent fallback to a fresh puzzle, and the file written back at closing.
#include "persist/state_file/saved_game.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_host.h"
#include "persist/files/file_io.h"
#include "persist/state_file/state_file.h"
#include "play/check_solution.h"
#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "recording_screen.h"
#include "state/choices.h"
#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;

using fixtures::JoinCrLf;
using fixtures::ReadFile;
using fixtures::RecordingScreen;
using fixtures::SplitCrLf;
using fixtures::WriteFile;

const std::string kFixture = std::string(TESSELKA_TEST_DATA) + "/saved_game.dat";

// A grid from its rows as the file writes them; rows not given are all "A".
Grid GridFromRows(const std::map<int, std::string>& rows) {
  Grid g{};
  for (const auto& [y, row] : rows)
    for (int x = 0; x < kBoardSize; ++x) g[y][x] = static_cast<int16_t>(row.at(x) - 65);
  return g;
}

// The game kept in tests/data/saved_game.dat: type "C", pieces "3A", level "4", three
// groups on a 4 x 4 area, the square group already in place and the other two in the margin,
// one tile each in the top-right and bottom-left corners.
void SetUpFixtureGame(Game& g, FakeHost& host) {
  GameState& s = g.State;
  s.Loading = true;  // the lists only set the play area, as at start-up
  ASSERT_TRUE(host.SelectType(2));
  ASSERT_TRUE(host.SelectPiece(4));
  ASSERT_TRUE(host.SelectLevel(0));
  s.Loading = false;
  host.Left = 2400;
  host.Top = -150;
  s.CellSize = 24;
  s.GroupCount = 3;
  s.ResultState = 0;
  s.MouseConfig = "SJCA,SSCA,CSCA,-SCA";
  s.BoardColor = GridFromRows({{0, "AAAAAAAAAAAAAAAB"},
                               {1, "ABBBBBAAAAAAAAAA"},
                               {7, "AAAAAAADDAAAAAAA"},
                               {8, "AAAAAAADDAAAAAAA"},
                               {14, "AAAAAAAAACCCCCAA"},
                               {15, "CAAAAAAAAAAAAAAA"}});
  s.BoardLinks = GridFromRows({{0, "AAAAAAAAAAAAAAAE"},
                               {1, "ADEKKJAAAAAAAAAA"},
                               {7, "AAAAAAADGAAAAAAA"},
                               {8, "AAAAAAAJMAAAAAAA"},
                               {14, "AAAAAAAAABGKKMAA"},
                               {15, "BAAAAAAAAAAAAAAA"}});
  s.SolColor = GridFromRows({{6, "AAAAAABBCCAAAAAA"},
                             {7, "AAAAAABDDCAAAAAA"},
                             {8, "AAAAAABDDCAAAAAA"},
                             {9, "AAAAAABBCCAAAAAA"}});
  s.SolLinks = GridFromRows({{6, "AAAAAADEBGAAAAAA"},
                             {7, "AAAAAAKDGKAAAAAA"},
                             {8, "AAAAAAKJMKAAAAAA"},
                             {9, "AAAAAAJEBMAAAAAA"}});
}

using Tile = std::pair<int16_t, int16_t>;  // colour, links

std::vector<Tile> Tiles(const Grid& color, const Grid& links) {
  std::vector<Tile> t;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (color[y][x] > 0) t.push_back({color[y][x], links[y][x]});
  std::sort(t.begin(), t.end());
  return t;
}

// Nothing the rules or the drawing could trip over, whatever the file held.
void ExpectUsableState(const GameState& s) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_GE(s.BoardColor[y][x], -1);
      EXPECT_LE(s.BoardColor[y][x], kMaxColors);
      EXPECT_GE(s.BoardLinks[y][x], 0);
      EXPECT_LE(s.BoardLinks[y][x], 15);
    }
  EXPECT_GE(s.CellSize, 16);
  EXPECT_LE(s.CellSize, 48);
  EXPECT_GE(s.BackType, 0);
  EXPECT_LE(s.BackType, 9);
  EXPECT_FALSE(s.Loading);
}

// The first-start choices with a newly made puzzle: "A", "2B", "5" and every solution tile of
// the 5 x 5 area waiting on the board.
void ExpectFreshDefaultPuzzle(const Game& g, const FakeHost& host) {
  const GameState& s = g.State;
  EXPECT_STREQ(kTypeNames[host.Type], "A");
  EXPECT_STREQ(kPieceNames[host.Piece], "2B");
  EXPECT_STREQ(kLevelNames[host.Level], "5");
  EXPECT_EQ(s.BackType, 0);
  EXPECT_EQ(s.PieceCode, 11);
  EXPECT_EQ(s.Level, 5);
  EXPECT_EQ(s.AreaFirst, 5);
  EXPECT_EQ(s.AreaLast, 9);
  EXPECT_EQ(s.ResultState, 0);
  EXPECT_FALSE(s.Loading);
  EXPECT_EQ(s.Hold.DragState, 0);
  EXPECT_GE(s.GroupCount, 1);
  EXPECT_LE(s.GroupCount, kMaxColors);
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      if (InArea(s, x, y)) {
        EXPECT_GE(s.SolColor[y][x], 1);
        EXPECT_LE(s.SolColor[y][x], s.GroupCount);
      } else {
        EXPECT_EQ(s.SolColor[y][x], 0);
        EXPECT_EQ(s.SolLinks[y][x], 0);
      }
      // A fresh puzzle has no blocked cells left: free cells are 0.
      EXPECT_GE(s.BoardColor[y][x], 0);
    }
  const std::vector<Tile> board = Tiles(s.BoardColor, s.BoardLinks);
  EXPECT_EQ(board.size(), 25u);
  EXPECT_EQ(board, Tiles(s.SolColor, s.SolLinks))
      << "the tiles on the board are not the solution's";
  ExpectUsableState(s);
}

class LoadSaveTest : public fixtures::TempFolderTest {
 protected:
  LoadSaveTest() : TempFolderTest("tesselka_persist_", "Tesselka.dat") { game.View = &display; }

  // Loads `path` into a second game, as the next start would.
  struct NextStart {
    explicit NextStart(const std::string& path) {
      game.View = &display;
      LoadState(game, host, path);
    }
    Game game{99};
    RecordingScreen display;
    FakeHost host{game};
  };

  Game game{11};
  RecordingScreen display;
  FakeHost host{game};
};

TEST_F(LoadSaveTest, FirstStartHasTheDefaultChoicesAndAFreshPuzzle) {
  // Whatever the game held before start-up is reset.
  game.State.CellSize = 20;
  game.State.MouseConfig = "SSSS";
  host.TwipsX = 12;
  host.TwipsY = 20;
  host.Left = 777;
  host.Top = 888;

  LoadState(game, host, path);

  ExpectFreshDefaultPuzzle(game, host);
  const GameState& s = game.State;
  EXPECT_EQ(s.CellSize, 32);
  EXPECT_EQ(s.MouseConfig, "JSCA,SSCA,CSCA,CSCA");
  EXPECT_EQ(s.TwipsX, 12);
  EXPECT_EQ(s.TwipsY, 20);
  EXPECT_GE(s.Banner.BannerPhase, 0);
  EXPECT_LT(s.Banner.BannerPhase, 12);
  EXPECT_NE(s.Banner.WaveColors, decltype(s.Banner.WaveColors){}) << "wave colours not seeded";
  for (int16_t w : s.Banner.WaveColors) EXPECT_LE(w, 17);
  EXPECT_FALSE(display.TimerOn());
  // The window stays where the window manager put it.
  EXPECT_EQ(host.Left, 777);
  EXPECT_EQ(host.Top, 888);
  const std::vector<std::string> calls = {"type 0", "piece 3", "level 1", "fit"};
  EXPECT_EQ(host.Calls, calls);
  ASSERT_EQ(host.Fits.size(), 1u);
  EXPECT_FALSE(host.Fits[0].Loading);
}

TEST_F(LoadSaveTest, SavesTheFixtureFileByteForByte) {
  SetUpFixtureGame(game, host);
  ASSERT_TRUE(SaveState(game, host, path));
  const std::string expected = ReadFile(kFixture);
  ASSERT_EQ(expected.size(), 1219u) << "fixture missing or changed: " << kFixture;
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved, expected);
  // On a mismatch, the first differing line says more than two 1219-byte strings.
  const std::vector<std::string> a = SplitCrLf(saved), b = SplitCrLf(expected);
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) {
      ADD_FAILURE() << "line " << i + 1 << ": \"" << a[i] << "\" instead of \"" << b[i] << '"';
      break;
    }
}

TEST_F(LoadSaveTest, LoadsTheFixtureFile) {
  LoadState(game, host, kFixture);

  Game expected(1);
  FakeHost expectedHost(expected);
  SetUpFixtureGame(expected, expectedHost);
  const GameState& s = game.State;
  const GameState& e = expected.State;
  EXPECT_EQ(host.Type, 2);
  EXPECT_EQ(host.Piece, 4);
  EXPECT_EQ(host.Level, 0);
  EXPECT_EQ(s.BackType, 2);
  EXPECT_EQ(s.PieceCode, 20);
  EXPECT_EQ(s.Level, 4);
  EXPECT_EQ(s.AreaFirst, 6);
  EXPECT_EQ(s.AreaLast, 9);
  EXPECT_EQ(host.Left, 2400);
  EXPECT_EQ(host.Top, -150);
  EXPECT_EQ(s.CellSize, 24);
  EXPECT_EQ(s.GroupCount, 3);
  EXPECT_EQ(s.ResultState, 0);
  EXPECT_EQ(s.MouseConfig, "SJCA,SSCA,CSCA,-SCA");
  EXPECT_FALSE(s.Loading);
  // Everything else as well; only the banner's colours are drawn at start-up, not read.
  GameState want = e;
  want.Banner = s.Banner;
  EXPECT_EQ(s, want);
  // The lists only show the saved choices, so no puzzle is made only to be overwritten.
  const std::vector<std::string> calls = {"type 2", "piece 4", "level 0", "move", "fit"};
  EXPECT_EQ(host.Calls, calls);
}

TEST_F(LoadSaveTest, SaveAndLoadGiveTheSameGame) {
  struct Case {
    const char* name;
    int type, piece, level;  // list indexes; -1 keeps the fixture game
    int left, top;
    int16_t cellSize;
    bool solved;  // the board set to the solution with result 2
    const char* mouse;
  };
  const Case cases[] = {
      {"the fixture game", -1, -1, -1, 2400, -150, 24, false, "SJCA,SSCA,CSCA,-SCA"},
      {"largest choices, solved", 9, 9, 6, 0, 0, 48, true, ""},
      {"smallest pieces, far corner", 5, 0, 2, -3000, 32767, 16, false, "A-A-,SSSS"},
      {"defaults, odd cell size", 0, 3, 1, 15, 30, 37, false, "JSCA,SSCA,CSCA,CSCA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(5);
    FakeHost h(g);
    if (c.type < 0) {
      SetUpFixtureGame(g, h);
    } else {
      LoadState(g, h, dir + "/none");  // a fresh start, then the player's choices
      h.SelectType(c.type);
      h.SelectPiece(c.piece);
      h.SelectLevel(c.level);
    }
    h.Left = c.left;
    h.Top = c.top;
    g.State.CellSize = c.cellSize;
    g.State.MouseConfig = c.mouse;
    if (c.solved) {
      g.State.BoardColor = g.State.SolColor;
      g.State.BoardLinks = g.State.SolLinks;
      CheckSolution(g);
      ASSERT_EQ(g.State.ResultState, 2);
    }
    ASSERT_TRUE(SaveState(g, h, path));

    NextStart next(path);
    const GameState& s = next.game.State;
    const GameState& o = g.State;
    EXPECT_EQ(next.host.Type, h.Type);
    EXPECT_EQ(next.host.Piece, h.Piece);
    EXPECT_EQ(next.host.Level, h.Level);
    EXPECT_EQ(s.BackType, o.BackType);
    EXPECT_EQ(s.PieceCode, o.PieceCode);
    EXPECT_EQ(s.Level, o.Level);
    EXPECT_EQ(s.AreaFirst, o.AreaFirst);
    EXPECT_EQ(next.host.Left, c.left);
    EXPECT_EQ(next.host.Top, c.top);
    EXPECT_EQ(s.CellSize, c.cellSize);
    EXPECT_EQ(s.GroupCount, o.GroupCount);
    EXPECT_EQ(s.ResultState, o.ResultState);
    EXPECT_EQ(s.MouseConfig, c.mouse);
    // Everything else as well; only the banner's colours are drawn at start-up, not read.
    GameState want = o;
    want.Banner = s.Banner;
    EXPECT_EQ(s, want);
    // Saving the loaded game again writes the same file.
    const std::string first = ReadFile(path);
    ASSERT_TRUE(SaveState(next.game, next.host, path));
    EXPECT_EQ(ReadFile(path), first);
  }
}

TEST_F(LoadSaveTest, ASavedResultShowsItsBannerAgain) {
  struct Case {
    const char* line;
    int16_t result;
  };
  const Case cases[] = {{" 0 ", 0}, {" 1 ", 1}, {" 2 ", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = SplitCrLf(ReadFile(kFixture));
    ASSERT_EQ(lines.size(), 73u);
    lines[7] = c.line;
    WriteFile(path, JoinCrLf(lines));

    NextStart next(path);
    EXPECT_EQ(next.game.State.ResultState, c.result);
    EXPECT_EQ(next.display.TimerOn(), c.result != 0);
    // The first frame is drawn at once rather than a timer period later.
    if (c.result != 0) {
      EXPECT_GE(next.display.Count(RecordingScreen::Kind::TickBanner), 1);
    }
    // Loaded as saved, not fallen back to a fresh puzzle.
    EXPECT_EQ(next.host.Type, 2);
  }
}

TEST_F(LoadSaveTest, AnUnknownLevelKeepsNothingOfTheSavedGame) {
  std::vector<std::string> lines = SplitCrLf(ReadFile(kFixture));
  ASSERT_EQ(lines.size(), 73u);
  lines[2] = " 9 ";  // the level list has entries 0..6
  WriteFile(path, JoinCrLf(lines));
  host.Left = 777;
  host.Top = 888;

  LoadState(game, host, path);

  ExpectFreshDefaultPuzzle(game, host);
  EXPECT_EQ(host.Left, 777);
  EXPECT_EQ(host.Top, 888);
  EXPECT_EQ(game.State.CellSize, 32);
  EXPECT_EQ(game.State.MouseConfig, "JSCA,SSCA,CSCA,CSCA");
  // Nothing of the saved solution (a 4 x 4 area at 6..9) or board survives.
  Game saved(1);
  FakeHost savedHost(saved);
  SetUpFixtureGame(saved, savedHost);
  EXPECT_NE(game.State.SolColor, saved.State.SolColor);
  EXPECT_NE(game.State.BoardColor, saved.State.BoardColor);
  EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), "move"), 0);
}

// Each damage to the fixture file, as a full disk, a crash or a hand edit might leave it.
TEST_F(LoadSaveTest, DamagedFilesFallBackToAFreshPuzzle) {
  enum Outcome {
    kLoads,
    kKeepsNothing,
    kKeepsLeft,               // the failure is at line 5
    kKeepsWindow,             // the failure is at line 6
    kKeepsWindowAndCellSize,  // at line 7, 8 or 9
    kKeepsAll,                // window, cell size and mouse text: the failure is after line 9
  };
  using Lines = std::vector<std::string>;
  const Lines fixture = SplitCrLf(ReadFile(kFixture));
  ASSERT_EQ(fixture.size(), 73u);
  auto setLines = [&](int first, int last, const std::string& text) {
    Lines l = fixture;
    for (int line = first; line <= last; ++line) l[line - 1] = text;
    return JoinCrLf(l);
  };
  auto setLine = [&](int line, const std::string& text) { return setLines(line, line, text); };
  auto setChar = [&](int line, int column, char c) {
    Lines l = fixture;
    l[line - 1][column] = c;
    return JoinCrLf(l);
  };
  std::string lfOnly;
  for (const std::string& line : fixture) lfOnly += line + "\n";

  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file at all
    Outcome outcome;
  };
  const Case cases[] = {
      {"no file", std::nullopt, kKeepsNothing},
      {"empty file", "", kKeepsNothing},
      {"72 lines", JoinCrLf({fixture.begin(), fixture.end() - 1}), kKeepsAll},
      {"settings only", JoinCrLf({fixture.begin(), fixture.begin() + 9}), kKeepsAll},
      {"no mouse text line", JoinCrLf({fixture.begin(), fixture.begin() + 8}),
       kKeepsWindowAndCellSize},
      {"type index 10", setLine(1, " 10 "), kKeepsNothing},
      {"piece index -1", setLine(2, "-1 "), kKeepsNothing},
      {"level index 9", setLine(3, " 9 "), kKeepsNothing},
      {"left 1e9", setLine(4, " 1e9 "), kKeepsNothing},
      {"top not a number", setLine(5, "top"), kKeepsLeft},
      {"cell size not a number", setLine(6, " 2 4 "), kKeepsWindow},
      {"group count 40000", setLine(7, " 40000 "), kKeepsWindowAndCellSize},
      {"result 3", setLine(8, " 3 "), kLoads},
      {"short board line", setLine(11, std::string(15, 'A')), kKeepsAll},
      {"short last line", setLine(73, "AAAA"), kKeepsAll},
      {"colour 19", setChar(12, 3, 'T'), kKeepsAll},
      {"mask 16", setChar(28, 3, 'Q'), kKeepsAll},
      {"space on the board", setChar(13, 7, ' '), kKeepsAll},
      {"exclamation mark in the board's pipes", setChar(29, 0, '!'), kKeepsAll},
      {"byte beyond ASCII", setChar(15, 4, '\xE9'), kKeepsAll},
      {"101 tiles on the board", setLines(10, 16, std::string(16, 'B')), kKeepsAll},
      {"not a state file at all", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), kKeepsNothing},
      {"LF line ends", lfOnly, kLoads},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    if (c.text) WriteFile(path, *c.text);
    Game g(3);
    RecordingScreen view;
    g.View = &view;
    FakeHost h(g);
    h.Left = 777;
    h.Top = 888;

    LoadState(g, h, path);

    const GameState& s = g.State;
    ExpectUsableState(s);
    ASSERT_EQ(h.Fits.size(), 1u);
    EXPECT_FALSE(h.Fits[0].Loading);
    if (c.outcome == kLoads) {
      EXPECT_EQ(h.Type, 2);
      EXPECT_EQ(s.Level, 4);
      EXPECT_EQ(s.CellSize, 24);
      EXPECT_EQ(s.GroupCount, 3);
      EXPECT_EQ(Tiles(s.BoardColor, s.BoardLinks).size(), 16u);
      continue;
    }
    ExpectFreshDefaultPuzzle(g, h);
    EXPECT_FALSE(view.TimerOn());
    const bool window = c.outcome != kKeepsNothing && c.outcome != kKeepsLeft;
    const bool cellSize = c.outcome == kKeepsWindowAndCellSize || c.outcome == kKeepsAll;
    const bool mouse = c.outcome == kKeepsAll;
    EXPECT_EQ(h.Left, window || c.outcome == kKeepsLeft ? 2400 : 777);
    EXPECT_EQ(h.Top, window ? -150 : 888);
    EXPECT_EQ(s.CellSize, cellSize ? 24 : 32);
    EXPECT_EQ(s.MouseConfig, mouse ? "SJCA,SSCA,CSCA,-SCA" : "JSCA,SSCA,CSCA,CSCA");
  }
}

TEST_F(LoadSaveTest, TheSavedCellSizeIsClampedBeforeAnythingIsDrawn) {
  struct Case {
    const char* line;
    int16_t cellSize;
  };
  const Case cases[] = {{" 8 ", 16},  {" 15 ", 16},   {" 16 ", 16}, {" 30 ", 30}, {" 48 ", 48},
                        {" 49 ", 48}, {" 1000 ", 48}, {"-20 ", 16}, {" 0 ", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = SplitCrLf(ReadFile(kFixture));
    ASSERT_EQ(lines.size(), 73u);
    lines[5] = c.line;
    // The file also fails later, so the fallback draws a fresh puzzle at the kept size.
    std::vector<std::string> shortened(lines.begin(), lines.begin() + 20);
    for (const auto& text : {JoinCrLf(lines), JoinCrLf(shortened)}) {
      WriteFile(path, text);
      NextStart next(path);
      EXPECT_EQ(next.game.State.CellSize, c.cellSize);
      ASSERT_EQ(next.host.Fits.size(), 1u);
      EXPECT_EQ(next.host.Fits[0].CellSize, c.cellSize);
    }
  }
}

TEST_F(LoadSaveTest, ClosingWithATileInHandPutsItBack) {
  struct Case {
    const char* name;
    const char* mouse;  // what the left button lifts
    int x, y;           // the cell pressed
    bool solvedWithoutIt;
    int16_t savedResult;
    int16_t cellSizeWhileHeld;  // the window resized while holding; 0 keeps the size
  };
  const Case cases[] = {
      {"one tile in the corner", "SSSS", 15, 0, false, 0, 0},
      {"a cluster of one colour", "CCCC", 3, 1, false, 0, 0},
      {"every tile next to it", "AAAA", 7, 8, false, 0, 0},
      // Putting it back runs the solution check as any drop does.
      {"the last tile of the solution", "SSSS", 8, 7, true, 2, 0},
      // The press position meant another cell at the old size; the tiles must still go home.
      {"one tile, then the window is made smaller", "SSSS", 15, 0, false, 0, 16},
      {"a cluster, then the window is made larger", "CCCC", 3, 1, false, 0, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(2);
    RecordingScreen view;
    g.View = &view;
    FakeHost h(g);
    SetUpFixtureGame(g, h);
    GameState& s = g.State;
    if (c.solvedWithoutIt) {
      s.BoardColor = s.SolColor;
      s.BoardLinks = s.SolLinks;
    }
    s.MouseConfig = c.mouse;
    const Grid color = s.BoardColor, links = s.BoardLinks;
    const int cs = s.CellSize;
    PickUp(g, kButtonLeft, 0, c.x * cs + 5.5, c.y * cs + 9);
    ASSERT_NE(s.Hold.DragState, 0);
    ASSERT_EQ(s.BoardColor[c.y][c.x], 0);
    DragMove(g, kButtonLeft, 0, 300.25, 111);
    if (c.cellSizeWhileHeld != 0) s.CellSize = c.cellSizeWhileHeld;

    ASSERT_TRUE(SaveState(g, h, path));

    EXPECT_EQ(s.Hold.DragState, 0);
    EXPECT_EQ(s.BoardColor, color);
    EXPECT_EQ(s.BoardLinks, links);
    EXPECT_EQ(s.ResultState, c.savedResult);
    EXPECT_EQ(view.TimerOn(), c.savedResult != 0);
    NextStart next(path);
    EXPECT_EQ(next.game.State.BoardColor, color);
    EXPECT_EQ(next.game.State.BoardLinks, links);
    EXPECT_EQ(next.game.State.ResultState, c.savedResult);
  }
}

TEST_F(LoadSaveTest, SavedBoardsShowFreeCellsAsAAndNeverBlockedOnes) {
  // Every level, with pieces that leave blocked cells during growth.
  for (int level = 0; level < static_cast<int>(kLevels.size()); ++level) {
    for (int piece : {0, 5, 9}) {
      SCOPED_TRACE(std::string("level ") + kLevelNames[level] + ", pieces " + kPieceNames[piece]);
      Game g(static_cast<uint64_t>(100 + level * 10 + piece));
      FakeHost h(g);
      LoadState(g, h, dir + "/none");
      h.SelectPiece(piece);
      h.SelectLevel(level);
      ASSERT_TRUE(SaveState(g, h, path));
      const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
      ASSERT_EQ(lines.size(), 73u);
      for (int i = 9; i < 73; ++i)
        EXPECT_EQ(lines[i].find('@'), std::string::npos) << "line " << i + 1 << ": " << lines[i];
      for (int y = 0; y < kBoardSize; ++y)
        for (int x = 0; x < kBoardSize; ++x)
          EXPECT_EQ(lines[9 + y][x] == 'A', g.State.BoardColor[y][x] == 0) << x << "," << y;
    }
  }
}

TEST_F(LoadSaveTest, WindowPositionsBeyondSixteenBitsAreSavedAtTheEdge) {
  struct Case {
    int left, top;
    const char *leftLine, *topLine;
  };
  const Case cases[] = {
      {1500, 900, " 1500 ", " 900 "},
      {-45, 0, "-45 ", " 0 "},
      {32767, -32768, " 32767 ", "-32768 "},
      // 2700 pixels right of a second screen, at 15 twips a pixel.
      {40500, 33000, " 32767 ", " 32767 "},
      {-40000, -100000, "-32768 ", "-32768 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    Game g(4);
    FakeHost h(g);
    SetUpFixtureGame(g, h);
    h.Left = c.left;
    h.Top = c.top;
    ASSERT_TRUE(SaveState(g, h, path));
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(lines[3], c.leftLine);
    EXPECT_EQ(lines[4], c.topLine);
    // And the next start reads it rather than falling back.
    NextStart next(path);
    EXPECT_EQ(next.host.Type, 2);
    EXPECT_EQ(next.host.Left, std::clamp(c.left, -32768, 32767));
    EXPECT_EQ(next.host.Top, std::clamp(c.top, -32768, 32767));
  }
}

// The largest file the reader takes, in each of the ways a hand-edited file is longer than the
// game's own, is written back as one it reads again: a read, a close and a start lose nothing.
TEST_F(LoadSaveTest, TheLargestFileTheReaderTakesComesBackWhole) {
  std::vector<std::string> lines = SplitCrLf(ReadFile(kFixture));
  ASSERT_EQ(lines.size(), 73u);
  for (int i = 0; i < 8; ++i) {  // numbers written without their spaces
    const size_t first = lines[i].find_first_not_of(' ');
    lines[i] = lines[i].substr(first, lines[i].find_last_not_of(' ') - first + 1);
  }
  // Lines LF-ended, grown at `at` until the file is exactly as large as the reader takes.
  auto grown = [&](std::vector<std::string> l, size_t at, char fill) {
    const size_t size = fixtures::JoinLines(l, "\n").size();
    l[at].append(kReadLimit - size, fill);
    return fixtures::JoinLines(l, "\n");
  };
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"a long line 9", grown(lines, 8, 'S')},
      {"a long solution line", grown(lines, 72, 'z')},
      {"spaces after a number", grown(lines, 5, ' ')},
      {"a long line after the last",
       [&] {
         std::vector<std::string> l = lines;
         l.push_back("");
         return grown(l, 73, 'x');
       }()},
  };
  Game fixture(1);
  FakeHost fixtureHost(fixture);
  SetUpFixtureGame(fixture, fixtureHost);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(c.text.size(), kReadLimit);
    WriteFile(path, c.text);
    {
      Game g(3);
      FakeHost h(g);
      LoadState(g, h, path);
      ASSERT_EQ(g.State.BoardColor, fixture.State.BoardColor) << "the file was not read";
      ASSERT_TRUE(SaveState(g, h, path));
    }
    EXPECT_LE(fs::file_size(path), kReadLimit);
    NextStart next(path);
    const GameState& s = next.game.State;
    EXPECT_EQ(s.BoardColor, fixture.State.BoardColor);
    EXPECT_EQ(s.BoardLinks, fixture.State.BoardLinks);
    EXPECT_EQ(s.SolColor, fixture.State.SolColor);
    EXPECT_EQ(s.MouseConfig.substr(0, 19), fixture.State.MouseConfig);
    EXPECT_FALSE(fs::exists(path + ".damaged")) << "the game written back was moved aside";
  }
}

TEST_F(LoadSaveTest, AMinimisedWindowIsRestoredBeforeItsPositionIsSaved) {
  SetUpFixtureGame(game, host);
  host.Left = 1500;
  host.Top = 900;
  host.Minimised = true;
  ASSERT_TRUE(SaveState(game, host, path));
  EXPECT_FALSE(host.Minimised);
  const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(lines[3], " 1500 ");
  EXPECT_EQ(lines[4], " 900 ");
}

// Holds the process's file size limit low, as a full disk would stop a write part-way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit low = old_;
    low.rlim_cur = std::min(bytes, old_.rlim_max);
    ok_ = ::setrlimit(RLIMIT_FSIZE, &low) == 0;
    // Past the limit a write fails with EFBIG instead of the signal ending the tests.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  bool ok_ = false;
  sighandler_t oldHandler_ = SIG_DFL;
};

// These hold as root too, where a folder without write permission is still writable.
TEST_F(LoadSaveTest, AFailedSaveLeavesTheOldFileAsItWas) {
  enum Failure { kNoFolder, kPathIsAFolder, kDiskFull };
  struct Case {
    const char* name;
    Failure failure;
  };
  const Case cases[] = {
      {"the folder does not exist", kNoFolder},
      {"a folder has the file's name", kPathIsAFolder},
      {"the disk fills up part-way", kDiskFull},
  };
  const std::string old = ReadFile(kFixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path);
    std::string target = path;
    if (c.failure == kNoFolder) target = dir + "/missing/Tesselka.dat";
    if (c.failure == kPathIsAFolder) {
      fs::create_directory(path);
      WriteFile(path + "/inside.txt", "kept");
    }
    if (c.failure == kDiskFull) WriteFile(path, old);

    Game g(6);
    FakeHost h(g);
    LoadState(g, h, dir + "/none");
    bool saved;
    if (c.failure == kDiskFull) {
      FileSizeLimit limit(100);
      if (!limit.ok()) GTEST_SKIP() << "cannot lower the file size limit";
      saved = SaveState(g, h, target);
    } else {
      saved = SaveState(g, h, target);
    }

    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists(dir + "/missing"));
    if (c.failure == kPathIsAFolder) {
      EXPECT_TRUE(fs::is_directory(path));
      EXPECT_EQ(ReadFile(path + "/inside.txt"), "kept");
    }
    if (c.failure == kDiskFull) {
      EXPECT_EQ(ReadFile(path), old);
    }
    // No half-written temporary file is left beside it.
    const std::vector<std::string> left = c.failure == kNoFolder
                                              ? std::vector<std::string>{}
                                              : std::vector<std::string>{"Tesselka.dat"};
    EXPECT_EQ(fixtures::FolderEntries(dir), left);
  }
}

TEST_F(LoadSaveTest, ASaveReplacesTheOldFileWhole) {
  // A longer old file: nothing of its tail may survive the shorter new one.
  WriteFile(path, ReadFile(kFixture) + std::string(5000, 'x'));
  SetUpFixtureGame(game, host);
  ASSERT_TRUE(SaveState(game, host, path));
  EXPECT_EQ(ReadFile(path), ReadFile(kFixture));
  EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{"Tesselka.dat"});
}

}  // namespace
}  // namespace tesselka
