// SPDX-License-Identifier: MIT
#include "play/pick_up.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "play/mouse_config.h"
#include "state/numeric.h"
#include "test_boards.h"

namespace tesselka {
namespace {

using fixtures::Mid;
using fixtures::RecordingScreen;
using Kind = RecordingScreen::Kind;
using Cells = std::set<std::pair<int, int>>;

using fixtures::kAllSingle;
constexpr char kAllTouching[] = "AAAA,AAAA,AAAA,AAAA";

class PickUpTest : public testing::Test {
 protected:
  PickUpTest() : view(&g.State) { g.View = &view; }

  // A press in the middle of a cell.
  void Press(int button, int shift, int cx, int cy) {
    PickUp(g, button, shift, Mid(s, cx), Mid(s, cy));
  }

  // Every cell of the board holds a colour-1 tile; masks vary so that tiles differ.
  void FillBoard(bool joined) {
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x) {
        int16_t m = 0;
        if (joined) {
          for (int d = 0; d < kDirections; ++d) {
            int nx, ny;
            StepCell(x, y, d, nx, ny);
            if (InBoard(nx, ny)) m = static_cast<int16_t>(m | LinkBit(d));
          }
        } else {
          m = static_cast<int16_t>((x + 3 * y) % 16);
        }
        s.BoardColor[y][x] = 1;
        s.BoardLinks[y][x] = m;
      }
  }

  // The cells that lost their tile since `before`.
  Cells Emptied(const GameState& before) const {
    Cells out;
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x)
        if (before.BoardColor[y][x] > 0 && s.BoardColor[y][x] == kFree) out.insert({x, y});
    return out;
  }

  // The hold matches the tiles that left the board, anchor first, in breadth-first order.
  void ExpectHoldIs(const GameState& before, int ax, int ay, const Cells& cells) {
    EXPECT_EQ(Emptied(before), cells);
    const HoldState& h = s.Hold;
    if (cells.size() == 1) {
      ASSERT_EQ(h.DragState, -1);
      EXPECT_EQ(h.DragColor, before.BoardColor[ay][ax]);
      EXPECT_EQ(h.DragLinks, before.BoardLinks[ay][ax]);
      return;
    }
    ASSERT_EQ(h.DragState, static_cast<int>(cells.size()) - 1);
    EXPECT_EQ(h.DragGroup[0].DX, 0);
    EXPECT_EQ(h.DragGroup[0].DY, 0);
    Cells seen;
    int lastDistance = 0;
    for (int i = 0; i <= h.DragState; ++i) {
      const GroupTile& t = h.DragGroup[i];
      const int x = ax + t.DX, y = ay + t.DY;
      SCOPED_TRACE("group tile " + std::to_string(i));
      ASSERT_TRUE(cells.count({x, y}));
      EXPECT_TRUE(seen.insert({x, y}).second) << "taken twice";
      EXPECT_EQ(t.Color, before.BoardColor[y][x]);
      EXPECT_EQ(t.Links, before.BoardLinks[y][x]);
      // Breadth first: a tile never comes before one that is nearer to the anchor.
      const int distance = WalkDistance(cells, ax, ay, x, y);
      EXPECT_GE(distance, lastDistance);
      lastDistance = distance;
    }
  }

  // Steps from (ax, ay) to (x, y) through the given cells.
  static int WalkDistance(const Cells& cells, int ax, int ay, int x, int y) {
    std::vector<std::pair<int, int>> ring = {{ax, ay}};
    Cells seen = {{ax, ay}};
    for (int d = 0; !ring.empty(); ++d) {
      std::vector<std::pair<int, int>> next;
      for (auto [cx, cy] : ring) {
        if (cx == x && cy == y) return d;
        for (int k = 0; k < kDirections; ++k) {
          int nx, ny;
          StepCell(cx, cy, k, nx, ny);
          if (cells.count({nx, ny}) && seen.insert({nx, ny}).second) next.emplace_back(nx, ny);
        }
      }
      ring = std::move(next);
    }
    return -1;
  }

  Game g{1};
  RecordingScreen view;
  GameState& s = g.State;
};

// Around the anchor at (2, 2), placed with its first cell there:
//   (2,2)-(3,2) and (2,2)|(2,3) are joined on both sides, (2,3)-(3,3) too: J reaches (3,3)
//   in two steps. (3,2)>(4,2) and (2,3)^(2,4), (3,3)v(3,4) have a pipe on one side only.
//   (5,2) colour 2 and (4,3) colour 3 touch colour 1; (5,5) colour 1 touches nothing.
void DrawClusterBoard(GameState& s) {
  fixtures::PutPicture(s, 2, 2,
                       {"1-1>1 2",  //
                        "|      ",  //
                        "1-1 3  ",  //
                        "^ v    ",  //
                        "1 1    ",  //
                        "",         //
                        "      1"});
}

const Cells kJoined = {{2, 2}, {3, 2}, {2, 3}, {3, 3}};
const Cells kSameColor = {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {2, 4}, {3, 4}};
const Cells kTouching = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}};

struct ActionCase {
  const char* Name;
  std::string Config;
  int Button;
  int Shift;
  int AX, AY;    // the pressed cell
  Cells Lifted;  // empty: nothing is lifted
};

TEST_F(PickUpTest, ConfigurationChoosesWhatIsLifted) {
  const std::string def = kDefaultMouseConfig;
  const ActionCase cases[] = {
      {"default left: joined by pipes", def, kButtonLeft, 0, 2, 2, kJoined},
      {"default left+Shift: one tile", def, kButtonLeft, kShift, 2, 2, {{2, 2}}},
      {"default left+Ctrl: same colour", def, kButtonLeft, kCtrl, 2, 2, kSameColor},
      {"default left+Ctrl+Shift: touching", def, kButtonLeft, kCtrl | kShift, 2, 2, kTouching},
      {"Alt falls away: left+Alt as left", def, kButtonLeft, kAlt, 2, 2, kJoined},
      {"Alt falls away: left+Alt+Ctrl as left+Ctrl", def, kButtonLeft, kAlt | kCtrl, 2, 2,
       kSameColor},
      {"default right: one tile", def, kButtonRight, 0, 2, 2, {{2, 2}}},
      {"default right+Ctrl: same colour", def, kButtonRight, kCtrl, 2, 2, kSameColor},
      {"default right+Ctrl+Shift: touching", def, kButtonRight, 3, 2, 2, kTouching},
      {"default middle: same colour", def, kButtonMiddle, 0, 2, 2, kSameColor},
      {"default middle+Shift: one tile", def, kButtonMiddle, kShift, 2, 2, {{2, 2}}},
      {"right reads the second group", "SSSS,CCCC,AAAA,JJJJ", kButtonRight, 0, 2, 2, kSameColor},
      {"middle reads group 4, never 3", "SSSS,SSSS,AAAA,CCCC", kButtonMiddle, 0, 2, 2, kSameColor},
      {"touching starts from a tile of another colour", def, kButtonLeft, 3, 5, 2, kTouching},
      {"joined from a tile without pipes: one tile", def, kButtonLeft, 0, 4, 2, {{4, 2}}},
      {"same colour from a lone colour: one tile", def, kButtonMiddle, 0, 4, 3, {{4, 3}}},
      {"touching from a lone tile: one tile", kAllTouching, kButtonLeft, 0, 5, 5, {{5, 5}}},
      {"an unknown letter lifts one tile", "xJJJ,JJJJ,JJJJ,JJJJ", kButtonLeft, 0, 2, 2, {{2, 2}}},
      {"a NUL letter lifts one tile", std::string("\0JJJ", 4), kButtonLeft, 0, 2, 2, {{2, 2}}},
      {"'-' lifts nothing", "-SCA,SSCA,CSCA,CSCA", kButtonLeft, 0, 2, 2, {}},
      {"a short text: its first letter still counts", "S", kButtonLeft, 0, 2, 2, {{2, 2}}},
      {"a short text: beyond its end lifts nothing", "S", kButtonLeft, kShift, 2, 2, {}},
      {"a short text: right is beyond it", "JSCA", kButtonRight, 0, 2, 2, {}},
      {"an empty text lifts nothing", "", kButtonLeft, 0, 2, 2, {}},
      {"a button past the text lifts nothing", def, 8, 0, 2, 2, {}},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    DrawClusterBoard(s);
    s.MouseConfig = c.Config;
    const GameState before = s;
    view.Clear();
    Press(c.Button, c.Shift, c.AX, c.AY);
    if (c.Lifted.empty()) {
      EXPECT_EQ(s.Hold.DragState, 0);
      EXPECT_EQ(s.BoardColor, before.BoardColor);
      EXPECT_EQ(s.BoardLinks, before.BoardLinks);
    } else {
      ExpectHoldIs(before, c.AX, c.AY, c.Lifted);
    }
    EXPECT_TRUE(view.Calls.empty()) << "a press draws nothing itself";
  }
}

struct GrabCase {
  const char* Name;
  double X, Y;
  int DownX, DownY;
  int CX, CY;  // the cell lifted
  int GrabDX, GrabDY;
  int LastX, LastY;
  int CellSize = 32;
};

TEST_F(PickUpTest, PressPositionGivesCellAndGrabOffset) {
  // CellSize 32 unless said. Positions round to the nearest pixel, halves to even, before the
  // division.
  const GrabCase cases[] = {
      {"inside a cell", 74.3, 100.7, 74, 101, 2, 3, 10, 5, 64, 96},
      {"halves to even inside a cell", 74.5, 75.5, 74, 76, 2, 2, 10, 12, 64, 64},
      {"x.5 on a border rounds to the even side", 95.5, 94.5, 96, 94, 3, 2, 0, 30, 96, 64},
      {"a hair before a border rounds into the next cell", 95.6, 31.4, 96, 31, 3, 0, 0, 31, 96, 0},
      {"last pixel of the board", 511.4, 511.4, 511, 511, 15, 15, 31, 31, 480, 480},
      // Division drops toward zero, so the frame just left of and above the board still
      // belongs to column and row 0.
      {"frame left of and above the board", -10, -31.4, -10, -31, 0, 0, -10, -31, 0, 0},
      // With an odd cell size the offset is rounded on its own: 1.5 -> 2, and the corner
      // kept for the first move is 34.5 - 2 = 32.5 -> 32.
      {"odd cell size, a half pixel", 34.5, 10, 34, 10, 1, 0, 2, 10, 32, 0, 33},
  };
  for (const GrabCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    s.CellSize = static_cast<int16_t>(c.CellSize);
    FillBoard(false);
    s.MouseConfig = kAllSingle;
    const GameState before = s;
    PickUp(g, kButtonLeft, 0, c.X, c.Y);
    ExpectHoldIs(before, c.CX, c.CY, {{c.CX, c.CY}});
    const HoldState& h = s.Hold;
    EXPECT_EQ(h.DownX, c.DownX);
    EXPECT_EQ(h.DownY, c.DownY);
    EXPECT_EQ(h.GrabDX, c.GrabDX);
    EXPECT_EQ(h.GrabDY, c.GrabDY);
    EXPECT_EQ(h.LastX, c.LastX);
    EXPECT_EQ(h.LastY, c.LastY);
  }
}

struct IgnoredPress {
  const char* Name;
  int Button;
  double X, Y;
};

TEST_F(PickUpTest, PressesThatTouchNoTileChangeNothing) {
  const int S = 32;
  const IgnoredPress cases[] = {
      {"frame right of the board", kButtonLeft, 16 * S + 1, Mid(s, 3)},
      {"frame below the board", kButtonLeft, Mid(s, 3), 16 * S + 1},
      {"rounds onto the border beyond the last cell", kButtonLeft, 16 * S - 0.4, Mid(s, 3)},
      {"more than a cell left of the board", kButtonLeft, -40, Mid(s, 3)},
      {"far away", kButtonLeft, 30000, -30000},
      {"a free cell", kButtonLeft, Mid(s, 9), Mid(s, 9)},
      {"button 0 on a tile", 0, Mid(s, 2), Mid(s, 2)},
      {"a negative button on a tile", -1, Mid(s, 2), Mid(s, 2)},
  };
  for (const IgnoredPress& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x) s.BoardColor[y][x] = (x == 9 && y == 9) ? 0 : 2;
    s.ResultState = 1;  // a shown result stays when no tile is touched
    const GameState before = s;
    view.Clear();
    PickUp(g, c.Button, 0, c.X, c.Y);
    EXPECT_EQ(s.Hold.DragState, 0);
    EXPECT_EQ(s.BoardColor, before.BoardColor);
    EXPECT_EQ(s.BoardLinks, before.BoardLinks);
    EXPECT_EQ(s.ResultState, 1);
    EXPECT_TRUE(view.Calls.empty());
  }
}

TEST_F(PickUpTest, TouchingATileTakesTheResultAway) {
  struct Case {
    const char* Name;
    std::string Config;
    int Held;  // DragState afterwards
  };
  const Case cases[] = {
      {"a tile is lifted", kDefaultMouseConfig, 3},
      {"'-' lifts nothing but still clears", "----,----,----,----", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    DrawClusterBoard(s);
    s.MouseConfig = c.Config;
    s.ResultState = 2;
    view.Clear();
    Press(kButtonLeft, 0, 2, 2);
    EXPECT_EQ(s.ResultState, 0);
    EXPECT_EQ(s.Hold.DragState, c.Held);
    ASSERT_EQ(view.Calls.size(), 2u);
    EXPECT_EQ(view.Calls[0].What, Kind::SetBannerTimer);
    EXPECT_FALSE(view.Calls[0].On);
    EXPECT_EQ(view.Calls[1].What, Kind::PaintBoard);
  }
}

TEST_F(PickUpTest, WhileHoldingAPressElsewhereIsIgnored) {
  DrawClusterBoard(s);
  s.MouseConfig = kDefaultMouseConfig;
  PickUp(g, kButtonLeft, kShift, 74.0, 75.0);  // one tile from (2, 2)
  ASSERT_EQ(s.Hold.DragState, -1);
  const GameState held = s;
  view.Clear();
  const std::pair<double, double> elsewhere[] = {
      {75.0, 75.0}, {74.0, 76.0}, {74.6, 75.0}, {Mid(s, 3), Mid(s, 2)}, {-5000, 5000}};
  for (auto [x, y] : elsewhere) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    PickUp(g, kButtonRight, 0, x, y);
    EXPECT_EQ(s.BoardColor, held.BoardColor);
    EXPECT_EQ(s.BoardLinks, held.BoardLinks);
    EXPECT_EQ(s.Hold.DragState, -1);
    EXPECT_EQ(s.Hold.DragColor, held.Hold.DragColor);
    EXPECT_EQ(s.Hold.DragLinks, held.Hold.DragLinks);
    EXPECT_EQ(s.Hold.DownX, held.Hold.DownX);
    EXPECT_EQ(s.Hold.GrabDX, held.Hold.GrabDX);
    EXPECT_EQ(s.Hold.LastX, held.Hold.LastX);
  }
  EXPECT_TRUE(view.Calls.empty());
}

struct SecondButtonCase {
  const char* Name;
  std::string Config;
  int FirstButton, FirstShift;
  int SecondButton, SecondShift;
  double X, Y;  // both presses
};

TEST_F(PickUpTest, SecondButtonWithoutMovingLiftsEverythingTouching) {
  const SecondButtonCase cases[] = {
      {"one tile, then right", kDefaultMouseConfig, kButtonLeft, kShift, kButtonRight, 0, 74, 75},
      {"joined cluster, then middle", kDefaultMouseConfig, kButtonLeft, 0, kButtonMiddle, 0, 74,
       75},
      {"touching cluster, then left", kDefaultMouseConfig, kButtonLeft, 3, kButtonLeft, 0, 90, 90},
      {"configuration says single everywhere", kAllSingle, kButtonLeft, 0, kButtonRight, kShift, 70,
       80},
      {"configuration lifts nothing for the second button", "SSSS,----,----,----", kButtonLeft, 0,
       kButtonRight, 0, 70, 80},
      {"press on the cell's top-left pixel", kAllSingle, kButtonLeft, 0, kButtonRight, 0, 64, 64},
      // A scaled screen reports fractional positions; the same spot must still match.
      {"fractional position", kAllSingle, kButtonLeft, 0, kButtonRight, 0, 74.3, 75.25},
  };
  for (const SecondButtonCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    DrawClusterBoard(s);
    s.MouseConfig = c.Config;
    const GameState before = s;
    PickUp(g, c.FirstButton, c.FirstShift, c.X, c.Y);
    ASSERT_NE(s.Hold.DragState, 0);
    PickUp(g, c.SecondButton, c.SecondShift, c.X, c.Y);
    ExpectHoldIs(before, 2, 2, kTouching);
    EXPECT_EQ(s.Hold.DownX, Round16(c.X));
    EXPECT_EQ(s.Hold.DownY, Round16(c.Y));
  }
}

TEST_F(PickUpTest, PuttingTheHoldBackDoesNotGradeTheBoard) {
  // A finished 4 x 4 area: lifting one tile and pressing a second button puts it back, which
  // completes the area again; that must not show (and at once take away) a result.
  fixtures::SetLevel(s, 4);
  s.GroupCount = 2;
  fixtures::DrawPicture(s.SolColor, s.SolLinks, 6, 6,
                        {"1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2"});
  fixtures::PlaceSolution(s);
  s.MouseConfig = kDefaultMouseConfig;
  const GameState before = s;
  PickUp(g, kButtonLeft, kShift, Mid(s, 7), Mid(s, 7));
  ASSERT_EQ(s.Hold.DragState, -1);
  view.Clear();
  PickUp(g, kButtonRight, 0, Mid(s, 7), Mid(s, 7));
  EXPECT_EQ(s.ResultState, 0);
  EXPECT_EQ(view.Count(Kind::SetBannerTimer), 0);
  EXPECT_EQ(view.Count(Kind::TickBanner), 0);
  Cells area;
  for (int y = 6; y <= 9; ++y)
    for (int x = 6; x <= 9; ++x) area.insert({x, y});
  ExpectHoldIs(before, 7, 7, area);
}

struct CapacityCase {
  const char* Name;
  std::string Config;
  bool Joined;
};

TEST_F(PickUpTest, ClusterNeverHoldsMoreThanTheHoldsCapacity) {
  // A hand-edited board: all 256 cells are tiles of one colour. The hold takes the 100 tiles
  // nearest to the pressed corner and leaves the rest.
  const CapacityCase cases[] = {
      {"touching", kAllTouching, false},
      {"same colour", "CCCC,CCCC,CCCC,CCCC", false},
      {"joined", "JJJJ,JJJJ,JJJJ,JJJJ", true},
  };
  for (const CapacityCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s = GameState{};
    FillBoard(c.Joined);
    s.MouseConfig = c.Config;
    const GameState before = s;
    Press(kButtonLeft, 0, 0, 0);
    ASSERT_EQ(s.Hold.DragState, kMaxTiles - 1);
    const Cells taken = Emptied(before);
    EXPECT_EQ(taken.size(), static_cast<size_t>(kMaxTiles));
    ExpectHoldIs(before, 0, 0, taken);
    // Breadth first from the corner: every tile within 12 steps (91 of them) is taken, plus 9
    // of the 14 at 13 steps, none further.
    int within12 = 0, at13 = 0;
    for (auto [x, y] : taken) {
      EXPECT_LE(x + y, 13);
      within12 += x + y <= 12;
      at13 += x + y == 13;
    }
    EXPECT_EQ(within12, 91);
    EXPECT_EQ(at13, 9);
    EXPECT_EQ(fixtures::BoardAndHandTiles(s), fixtures::BoardTiles(before));
  }
}

// Positions far beyond any screen must stay off the board, not wrap back onto it.
TEST_F(PickUpTest, PressFarBeyondTheBoardIsIgnored) {
  const double far[] = {1e30, std::numeric_limits<double>::infinity(), 4294967296.0 + 100};
  for (double x : far) {
    SCOPED_TRACE(std::to_string(x));
    s = GameState{};
    FillBoard(false);
    s.MouseConfig = kAllSingle;
    PickUp(g, kButtonLeft, 0, x, Mid(s, 3));
    EXPECT_EQ(s.Hold.DragState, 0) << "lifted from\n" << fixtures::ColorText(s.BoardColor);
  }
}

}  // namespace
}  // namespace tesselka
