// SPDX-License-Identifier: MIT
// The state file's text: how each value is written, and how far a reading gets through a
// damaged or hand-edited file.
#include "persist/state_file/state_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_printers.h"
#include "text_files.h"

namespace tesselka {
namespace {

using fixtures::JoinLines;
using fixtures::kCrLf;
using fixtures::SplitCrLf;

// Every field away from its default, and grid values from one end of their range to the other.
StateFileData Sample() {
  StateFileData d;
  d.TypeIndex = 9;
  d.PieceIndex = 7;
  d.LevelIndex = 6;
  d.WindowLeft = -32768;
  d.WindowTop = 32767;
  d.CellSize = 48;
  d.GroupCount = 18;
  d.ResultState = 2;
  d.MouseConfig = "JSCA,SSCA,-SCA,CSCA";
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      // Rows 0..4 walk through -1..18: 70 tiles, well inside what the hold carries.
      d.BoardColor[y][x] = static_cast<int16_t>(y < 5 ? (x + y * 16) % 20 - 1 : 0);
      d.BoardLinks[y][x] = static_cast<int16_t>((3 * x + y) % 16);
      d.SolColor[y][x] = static_cast<int16_t>((x * y + x) % 20 - 1);
      d.SolLinks[y][x] = static_cast<int16_t>((x + 2 * y) % 16);
    }
  return d;
}

TEST(FormatStateFile, WritesSeventyThreeLinesInFileOrder) {
  StateFileData d;
  d.TypeIndex = 1;
  d.PieceIndex = 2;
  d.LevelIndex = 3;
  d.WindowLeft = 4;
  d.WindowTop = 5;
  d.CellSize = 6;
  d.GroupCount = 7;
  d.ResultState = 8;  // not a result the game makes, but the writer does not judge
  d.MouseConfig = "S-S-";
  // One marked cell per grid, each in a different corner, so a swapped grid or a transposed
  // row and column shows.
  d.BoardColor[0][15] = 1;
  d.BoardLinks[15][0] = 2;
  d.SolColor[15][15] = 3;
  d.SolLinks[0][0] = 4;
  const std::string text = FormatStateFile(d);
  const std::vector<std::string> lines = SplitCrLf(text);
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(text.find('\n'), text.find(kCrLf) + 1) << "a line end without its CR";

  const std::vector<std::string> head = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ",
                                         " 6 ", " 7 ", " 8 ", "S-S-"};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
  const std::string blank(16, 'A');
  for (size_t i = 9; i < lines.size(); ++i) {
    std::string expected = blank;
    const int line = static_cast<int>(i) + 1;
    if (line == 10) expected[15] = 'B';  // BoardColor row 0, column 15
    if (line == 41) expected[0] = 'C';   // BoardLinks row 15, column 0
    if (line == 57) expected[15] = 'D';  // SolColor row 15, column 15
    if (line == 58) expected[0] = 'E';   // SolLinks row 0, column 0
    EXPECT_EQ(lines[i], expected) << "line " << line;
  }
}

TEST(FormatStateFile, NumbersHaveASignPlaceAndATrailingSpace) {
  struct Case {
    int16_t value;
    const char* line;
  };
  const Case cases[] = {
      {0, " 0 "}, {5, " 5 "}, {-3, "-3 "}, {32767, " 32767 "}, {-32768, "-32768 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    StateFileData d;
    d.WindowLeft = c.value;
    EXPECT_EQ(SplitCrLf(FormatStateFile(d)).at(3), c.line);
  }
}

TEST(FormatStateFile, GridCellsAreCharacterSixtyFivePlusValue) {
  struct Case {
    const char* name;
    Grid StateFileData::*grid;
    int firstLine;
    int16_t value;
    char written;
  };
  const Case cases[] = {
      {"free cell", &StateFileData::BoardColor, 10, 0, 'A'},
      {"blocked cell", &StateFileData::BoardColor, 10, -1, '@'},
      {"first colour", &StateFileData::BoardColor, 10, 1, 'B'},
      {"last colour", &StateFileData::BoardColor, 10, 18, 'S'},
      {"all four pipes", &StateFileData::BoardLinks, 26, 15, 'P'},
      {"solution colour", &StateFileData::SolColor, 42, 7, 'H'},
      {"solution pipes", &StateFileData::SolLinks, 58, 9, 'J'},
  };
  struct Cell {
    int x, y;
  };
  for (const Case& c : cases) {
    for (const Cell cell : {Cell{0, 0}, Cell{15, 3}, Cell{6, 15}}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(cell.x) + "," +
                   std::to_string(cell.y));
      StateFileData d;
      (d.*c.grid)[cell.y][cell.x] = c.value;
      const std::vector<std::string> lines = SplitCrLf(FormatStateFile(d));
      ASSERT_EQ(lines.size(), 73u);
      // Line firstLine + y holds row y; its character i (from 0) is column i.
      std::string expected(16, 'A');
      expected[cell.x] = c.written;
      EXPECT_EQ(lines[c.firstLine - 1 + cell.y], expected);
    }
  }
}

TEST(ParseNumberLine, ReadsDecimalNumbersWithSpacesAround) {
  struct Case {
    const char* line;
    int16_t value;
  };
  const Case cases[] = {
      {" 5 ", 5},
      {"-3 ", -3},
      {"5", 5},
      {"   12   ", 12},
      {" 0 ", 0},
      {" 32767 ", 32767},
      {"-32768 ", -32768},
      {"007", 7},
      // Halves go to the even neighbour, like every other rounding in the game.
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {" +7 ", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int16_t v = -999;
    EXPECT_TRUE(ParseNumberLine(c.line, v));
    EXPECT_EQ(v, c.value);
  }
}

TEST(ParseNumberLine, RefusesWhatIsNoSixteenBitNumber) {
  const char* const cases[] = {
      "",    "   ", "abc",  "5x",  "x5", "1e9",      " 40000 ", "32768", "-32769",
      "nan", "inf", "0x10", "5 5", "-",  "\xC3\xA9", "1,5",     "+-5",   "+",
  };
  for (const char* line : cases) {
    SCOPED_TRACE(line);
    int16_t v = 0;
    EXPECT_FALSE(ParseNumberLine(line, v));
  }
}

TEST(ParseStateFile, ReadsBackWhatWasWritten) {
  const StateFileData d = Sample();
  const StateFileReading r = ParseStateFile(FormatStateFile(d));
  ASSERT_TRUE(r.Complete()) << "stopped after line " << r.LinesRead;
  EXPECT_EQ(r.Data, d);
}

TEST(ParseStateFile, AcceptsHandEditedLineEnds) {
  const StateFileData d = Sample();
  const std::vector<std::string> lines = SplitCrLf(FormatStateFile(d));
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"LF only", JoinLines(lines, "\n")},
      {"last line without an end",
       JoinLines(lines, kCrLf).substr(0, JoinLines(lines, kCrLf).size() - 2)},
      {"numbers without their spaces",
       [&] {
         std::vector<std::string> l = lines;
         l[0] = "9";
         l[4] = "32767";
         l[5] = "   48";
         return JoinLines(l, kCrLf);
       }()},
      {"grid lines longer than the board",
       [&] {
         std::vector<std::string> l = lines;
         for (size_t i = 9; i < l.size(); ++i) l[i] += "ZZ junk";
         return JoinLines(l, kCrLf);
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StateFileReading r = ParseStateFile(c.text);
    ASSERT_TRUE(r.Complete()) << "stopped after line " << r.LinesRead;
    EXPECT_EQ(r.Data, d);
  }
}

// A line changed in an otherwise good file stops the reading just before it.
TEST(ParseStateFile, StopsAtTheFirstUnusableLine) {
  const std::vector<std::string> good = SplitCrLf(FormatStateFile(Sample()));
  struct Case {
    const char* name;
    int line;  // from 1
    std::string text;
    bool usable;
  };
  const std::string row(16, 'B');
  auto withChar = [&](char c) {
    std::string l = row;
    l[9] = c;
    return l;
  };
  const Case cases[] = {
      {"empty type line", 1, "", false},
      {"non-numeric piece line", 2, "two", false},
      {"left beyond 16 bits", 4, " 1e9 ", false},
      {"cell size beyond 16 bits", 6, " 40000 ", false},
      {"group count not a number", 7, " 3x ", false},
      // Any number is read as a result; start-up regrades one the game does not show.
      {"result 3", 8, " 3 ", true},
      {"result -1", 8, "-1 ", true},
      {"result 1", 8, " 1 ", true},
      {"result 0", 8, " 0 ", true},
      {"mouse text is any text", 9, "  zz,? ", true},
      {"empty mouse text", 9, "", true},
      {"colour 19", 12, withChar('T'), false},
      {"blocked cell on the board", 12, withChar('@'), true},
      {"colour 18", 12, withChar('S'), true},
      {"below blocked", 13, withChar('?'), false},
      {"space in a colour line", 14, withChar(' '), false},
      {"mask 16", 30, withChar('Q'), false},
      {"mask 15", 30, withChar('P'), true},
      {"mask -1", 26, withChar('@'), false},
      {"exclamation mark in a mask line", 28, withChar('!'), false},
      {"byte beyond ASCII", 15, withChar('\xC3'), false},
      {"lower case letter", 18, withChar('b'), false},
      {"short board line", 10, std::string(15, 'A'), false},
      {"empty solution line", 41, "", false},
      {"short last line", 73, std::string(15, 'A'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = good;
    lines[c.line - 1] = c.text;
    const StateFileReading r = ParseStateFile(JoinLines(lines, kCrLf));
    if (c.usable) {
      EXPECT_TRUE(r.Complete()) << "stopped after line " << r.LinesRead;
    } else {
      EXPECT_EQ(r.LinesRead, c.line - 1);
      EXPECT_FALSE(r.Complete());
    }
  }
}

// A CR is never part of a line the game writes. Read, it is one more character the line's
// field does not know, and the line counts as such a character makes it count: read as '?',
// which means the same there, so the file is written as 73 plain CR LF lines again.
TEST(ParseStateFile, AStrayCarriageReturnMeansWhatAnyUnknownCharacterMeans) {
  const std::vector<std::string> good = SplitCrLf(FormatStateFile(Sample()));
  struct Case {
    const char* name;
    int line;             // from 1
    std::string text;     // the line as it stands in the file, before its CR LF
    bool usable;          // the reading goes on past it
    std::string written;  // the line as it is written back, when usable
  };
  const Case cases[] = {
      {"a CR inside the mouse text", 9, "SJCA\rSSCA", true, "SJCA?SSCA"},
      {"the mouse text ending in CR CR LF", 9, "JSCA,SSCA\r", true, "JSCA,SSCA?"},
      {"a solution line ending in CR CR LF", 42, std::string(15, 'B') + "\r", true,
       std::string(15, 'B') + "?"},
      {"a CR inside a solution line", 60, "BBB\rBBBBBBBBBBBB", true, "BBB?BBBBBBBBBBBB"},
      {"a CR after 16 board characters", 10, std::string(16, 'A') + "\r", true,
       std::string(16, 'A')},
      {"a CR inside a board line", 10, "AAAA\rAAAAAAAAAAA", false, ""},
      {"a CR inside a link line", 30, "BBBBBBBBBBBBBBB\r", false, ""},
      {"a CR inside a number", 4, " 4\r5 ", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = good;
    lines[c.line - 1] = c.text;
    const StateFileReading r = ParseStateFile(JoinLines(lines, kCrLf));
    if (!c.usable) {
      EXPECT_EQ(r.LinesRead, c.line - 1);
      continue;
    }
    ASSERT_TRUE(r.Complete()) << "stopped after line " << r.LinesRead;
    const std::string out = FormatStateFile(r.Data);
    const std::vector<std::string> written = SplitCrLf(out);
    ASSERT_EQ(written.size(), static_cast<size_t>(kStateFileLines));
    for (const std::string& l : written) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(written[c.line - 1], c.written);
    const StateFileReading again = ParseStateFile(out);
    ASSERT_TRUE(again.Complete());
    EXPECT_FALSE(SolutionWithinTiles(again.Data) && c.line > 41) << "a tile where the CR was";
    EXPECT_EQ(again.Data, r.Data) << "what the game holds is what it writes";
  }
}

TEST(FormatStateFile, NeverWritesALineBreakInsideALine) {
  StateFileData d = Sample();
  d.MouseConfig = "J\nS\rC\r\nA";
  d.SolColor[3][4] = '\r' - 65;
  d.SolLinks[5][6] = '\n' - 65;
  const std::vector<std::string> lines = SplitCrLf(FormatStateFile(d));
  ASSERT_EQ(lines.size(), static_cast<size_t>(kStateFileLines));
  EXPECT_EQ(lines[8], "J?S?C??A");
  EXPECT_EQ(lines[41 + 3][4], '?');
  EXPECT_EQ(lines[57 + 5][6], '?');
}

// Only the first 19 characters of line 9 are ever used: a longer one is cut at a length that
// keeps every file the game writes well within what it reads.
TEST(ParseStateFile, KeepsTheMouseTextUpToItsBound) {
  const std::vector<std::string> good = SplitCrLf(FormatStateFile(Sample()));
  for (const size_t length : {size_t{19}, kMaxMouseText, kMaxMouseText + 1, size_t{1} << 19}) {
    SCOPED_TRACE(length);
    std::vector<std::string> lines = good;
    std::string mouse = "JSCA,SSCA,-SCA,CSCA";
    mouse.resize(length, 'S');
    lines[8] = mouse;
    const StateFileReading r = ParseStateFile(JoinLines(lines, kCrLf));
    ASSERT_TRUE(r.Complete());
    EXPECT_EQ(r.Data.MouseConfig, mouse.substr(0, kMaxMouseText));
    StateFileData d = Sample();
    d.MouseConfig = mouse;
    EXPECT_EQ(SplitCrLf(FormatStateFile(d))[8], mouse.substr(0, kMaxMouseText));
  }
}

TEST(ParseStateFile, ShortFilesStopWhereTheyEnd) {
  const std::vector<std::string> good = SplitCrLf(FormatStateFile(Sample()));
  struct Case {
    const char* name;
    std::string text;
    int linesRead;
  };
  const Case cases[] = {
      {"empty file", "", 0},
      {"one empty line", kCrLf, 0},
      {"72 lines", JoinLines({good.begin(), good.end() - 1}, kCrLf), 72},
      {"settings only", JoinLines({good.begin(), good.begin() + 9}, kCrLf), 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StateFileReading r = ParseStateFile(c.text);
    EXPECT_EQ(r.LinesRead, c.linesRead);
    EXPECT_FALSE(r.Complete());
  }
  // The good lines of a short file are still there for start-up to keep.
  const StateFileReading r = ParseStateFile(JoinLines({good.begin(), good.begin() + 9}, kCrLf));
  EXPECT_EQ(r.Data.WindowLeft, -32768);
  EXPECT_EQ(r.Data.CellSize, 48);
  EXPECT_EQ(r.Data.MouseConfig, "JSCA,SSCA,-SCA,CSCA");
}

// The hold carries at most 100 tiles; a board with more could never be cleared by hand.
TEST(ParseStateFile, RefusesABoardWithMoreTilesThanTheHoldCarries) {
  struct Case {
    const char* name;
    int tiles;              // laid out row by row from the top-left corner
    bool lastInTheCorner;   // the last of them moved to the bottom-right cell instead
    bool blockedElsewhere;  // every other cell holds "@", which is no tile
    bool usable;
  };
  const Case cases[] = {
      {"100 tiles", 100, false, false, true},
      {"101 tiles", 101, false, false, false},
      {"100 tiles, one in the last cell", 100, true, false, true},
      {"101 tiles, one in the last cell", 101, true, false, false},
      {"100 tiles among blocked cells", 100, false, true, true},
      {"every cell a tile", 256, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateFileData d = Sample();
    for (int i = 0; i < kBoardSize * kBoardSize; ++i)
      d.BoardColor[i / kBoardSize][i % kBoardSize] = c.blockedElsewhere ? kBlocked : kFree;
    for (int i = 0; i < c.tiles; ++i)
      d.BoardColor[i / kBoardSize][i % kBoardSize] = static_cast<int16_t>(1 + i % kMaxColors);
    if (c.lastInTheCorner) {
      const int last = c.tiles - 1;
      std::swap(d.BoardColor[last / kBoardSize][last % kBoardSize], d.BoardColor[15][15]);
    }
    const StateFileReading r = ParseStateFile(FormatStateFile(d));
    EXPECT_EQ(r.Complete(), c.usable);
    // Refused within the board's lines: the settings before them remain for start-up.
    if (!c.usable) {
      EXPECT_GE(r.LinesRead, kLineMouse);
      EXPECT_LT(r.LinesRead, 25);
    }
  }
}

}  // namespace
}  // namespace tesselka
