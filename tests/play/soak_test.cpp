// SPDX-License-Identifier: MIT
// Long runs of random play on generated puzzles. Whatever the presses, moves and releases, and
// whatever the mouse configuration, every event must keep exactly the puzzle's tiles: on the
// board or in the hand, none lost, none doubled. At the end of each run the puzzle is solved
// through the same handlers, which shows that nothing was swapped for a look-alike either.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "generator/new_puzzle.h"
#include "play/check_solution.h"
#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "state/choices.h"
#include "test_boards.h"

namespace tesselka {
namespace {

// Sized for a few seconds in a normal build; sanitizer runs may lower it.
constexpr int kEventsPerPuzzle = 20000;
constexpr int kSeedsPerSetting = 3;
// Four of the tool bar's pieces: "1A", "2B", "3B" and "5B", from the shortest to the longest.
constexpr std::array<int16_t, 4> kSoakPieceCodes = {kPieceCodes[0], kPieceCodes[3], kPieceCodes[5],
                                                    kPieceCodes[9]};
constexpr int kCellSizes[] = {32, 24, 33, 17, 48};
constexpr int kRecentEvents = 12;  // shown when an invariant breaks

// (colour, mask) -> count, flat for speed: colours 0..18, masks 0..15.
using Counts = std::array<int, (kMaxColors + 1) * 16>;

bool AddTile(Counts& c, int color, int mask) {
  if (color < 1 || color > kMaxColors || mask < 0 || mask > 15) return false;
  ++c[color * 16 + mask];
  return true;
}

struct Event {
  enum Kind { kPress, kMove, kRelease, kConfig } What = kPress;
  int Button = 0, Shift = 0;
  double X = 0, Y = 0;
  std::string Config;

  std::string Text() const {
    std::ostringstream out;
    out.precision(17);
    switch (What) {
      case kPress:
        out << "PickUp";
        break;
      case kMove:
        out << "DragMove";
        break;
      case kRelease:
        out << "Drop";
        break;
      case kConfig:
        return "MouseConfig = \"" + Config + "\"";
    }
    out << "(button " << Button << ", shift " << Shift << ", " << X << ", " << Y << ")";
    return out.str();
  }
};

class Soak {
 public:
  Soak(int level, int code, uint64_t seed) : g_(seed), events_(seed * 7919 + level * 31 + code) {
    GameState& s = g_.State;
    s.Level = static_cast<int16_t>(level);
    s.PieceCode = static_cast<int16_t>(code);
    s.CellSize = static_cast<int16_t>(kCellSizes[seed % std::size(kCellSizes)]);
    NewPuzzle(g_);
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x)
        AddTile(want_, s.SolColor[y][x], s.SolLinks[y][x]);
  }

  testing::AssertionResult Run() {
    testing::AssertionResult ok = Check();
    for (int i = 0; i < kEventsPerPuzzle && ok; ++i) {
      Apply(NextEvent());
      ok = Check();
      if (!ok) ok << "\nafter event " << i << Recent();
    }
    if (!ok) return ok;
    // A run that never held anything would prove nothing.
    if (singles_ == 0 || clusters_ == 0 || drops_ == 0 || secondPresses_ == 0)
      return testing::AssertionFailure()
             << "the run missed a path: singles " << singles_ << ", clusters " << clusters_
             << ", drops " << drops_ << ", second presses " << secondPresses_;
    return ok;
  }

  // Puts the hold back, clears wrong tiles out of the area and fills it from the rest.
  testing::AssertionResult Solve() {
    GameState& s = g_.State;
    if (s.Hold.DragState != 0) {
      Drop(g_, -1, 0, s.Hold.DownX, s.Hold.DownY);
      if (s.Hold.DragState != 0)
        return testing::AssertionFailure() << "the hold did not go back where it came from";
    }
    Apply({Event::kConfig, 0, 0, 0, 0, kDefaultMouseConfig});
    int moves = 0;
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        if (s.BoardColor[y][x] == kFree || Correct(x, y)) continue;
        int fx, fy;
        if (!Find(false, 0, 0, fx, fy)) return testing::AssertionFailure() << "no free cell";
        if (auto r = Move(x, y, fx, fy); !r) return r;
        ++moves;
      }
    for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
      for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
        if (Correct(x, y)) continue;
        int tx, ty;
        if (!Find(true, s.SolColor[y][x], s.SolLinks[y][x], tx, ty))
          return testing::AssertionFailure()
                 << "tile (" << s.SolColor[y][x] << ", " << s.SolLinks[y][x] << ") for (" << x
                 << ", " << y << ") is nowhere\n"
                 << fixtures::ColorText(s.BoardColor);
        if (auto r = Move(tx, ty, x, y); !r) return r;
        ++moves;
      }
    if (GradeBoard(s) != 2) return testing::AssertionFailure() << "solved area not graded 2";
    if (moves > 0 && s.ResultState != 2)
      return testing::AssertionFailure() << "the last drop did not show result 2";
    return testing::AssertionSuccess();
  }

 private:
  double Real(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(events_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(events_); }

  double Coordinate(int cells) {
    const int S = g_.State.CellSize;
    switch (Int(0, 9)) {
      case 0:
        return Int(-3 * S, 19 * S);  // a whole pixel anywhere near
      case 1:
        return Real(-3 * S, 19 * S);  // any real near the board
      case 2:
        return Int(0, 1) ? Real(1e3, 3e4) : -Real(1e3, 3e4);  // far outside
      case 3:
        return Int(-1, 16) * S + Int(0, 1) * 0.5;  // on a border, maybe a half
      default:
        return cells * S + Real(0, S);  // inside a given cell
    }
  }

  std::string RandomConfig() {
    static const char* const kTexts[] = {"S",
                                         "",
                                         "AAAA,AAAA,AAAA,AAAA",
                                         kDefaultMouseConfig,
                                         "-",
                                         "J",
                                         "CCCC,CCCC,CCCC,CCCC",
                                         "----,----,----,----",
                                         "JJJJ,JJJJ,JJJJ,JJJJ",
                                         "x?\x01Z,,,,,",
                                         "SSCA,-JCA"};
    if (Int(0, 1)) return kTexts[Int(0, static_cast<int>(std::size(kTexts)) - 1)];
    static const char kLetters[] = "SJCA-,xyz ~";
    std::string text(static_cast<size_t>(Int(0, 25)), 'S');
    for (char& c : text) c = Int(0, 12) == 0 ? '\0' : kLetters[Int(0, 10)];
    return text;
  }

  Event NextEvent() {
    const GameState& s = g_.State;
    Event e;
    const int pick = Int(0, 199);
    if (pick == 0) {
      e.What = Event::kConfig;
      e.Config = RandomConfig();
      return e;
    }
    e.What = pick < 70 ? Event::kPress : pick < 135 ? Event::kMove : Event::kRelease;
    static const int kButtons[] = {1, 1, 1, 1, 2, 2, 4, 4, 0, 3, -1, 8, 5};
    e.Button = kButtons[Int(0, static_cast<int>(std::size(kButtons)) - 1)];
    e.Shift = Int(0, 7);
    // Aim at tiles often, else nothing would ever be held.
    int cx = Int(-1, 16), cy = Int(-1, 16);
    if (Int(0, 2) == 0) {
      const int k = Int(0, kBoardSize * kBoardSize - 1);
      for (int i = 0; i < kBoardSize * kBoardSize; ++i) {
        const int c = (k + i) % (kBoardSize * kBoardSize);
        if (s.BoardColor[c / kBoardSize][c % kBoardSize] > 0) {
          cx = c % kBoardSize;
          cy = c / kBoardSize;
          break;
        }
      }
    }
    e.X = Coordinate(cx);
    e.Y = Coordinate(cy);
    if (s.Hold.DragState != 0 && e.What != Event::kMove) {
      const int aim = Int(0, 5);
      if (aim <= 1) {
        // Exactly where the hold began: the second-button path, or a click without moving.
        e.X = s.Hold.DownX;
        e.Y = s.Hold.DownY;
      } else if (aim == 2) {
        // The anchor onto a free cell, so that releases succeed often enough.
        const int k = Int(0, kBoardSize * kBoardSize - 1);
        for (int i = 0; i < kBoardSize * kBoardSize; ++i) {
          const int c = (k + i) % (kBoardSize * kBoardSize);
          if (s.BoardColor[c / kBoardSize][c % kBoardSize] == kFree) {
            const double third = s.CellSize / 3.0;
            e.X = (c % kBoardSize) * s.CellSize + s.Hold.GrabDX + Real(-third, third);
            e.Y = (c / kBoardSize) * s.CellSize + s.Hold.GrabDY + Real(-third, third);
            break;
          }
        }
      }
    }
    return e;
  }

  void Apply(const Event& e) {
    recent_[recentNext_++ % kRecentEvents] = e;
    const HoldState& h = g_.State.Hold;
    const int held = h.DragState;
    if (e.What == Event::kPress && held != 0 && e.X == h.DownX && e.Y == h.DownY) ++secondPresses_;
    switch (e.What) {
      case Event::kPress:
        PickUp(g_, e.Button, e.Shift, e.X, e.Y);
        break;
      case Event::kMove:
        DragMove(g_, e.Button, e.Shift, e.X, e.Y);
        break;
      case Event::kRelease:
        Drop(g_, e.Button, e.Shift, e.X, e.Y);
        break;
      case Event::kConfig:
        g_.State.MouseConfig = e.Config;
        break;
    }
    if (held == 0 && h.DragState == -1) ++singles_;
    if (h.DragState > 0 && held != h.DragState) ++clusters_;
    if (e.What == Event::kRelease && held != 0 && h.DragState == 0) ++drops_;
  }

  testing::AssertionResult Check() const {
    const GameState& s = g_.State;
    const HoldState& h = s.Hold;
    Counts have{};
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x) {
        const int c = s.BoardColor[y][x], m = s.BoardLinks[y][x];
        if (c == kFree && m == 0) continue;
        if (c < 1 || c > s.GroupCount || !AddTile(have, c, m))
          return testing::AssertionFailure()
                 << "cell (" << x << ", " << y << ") holds " << c << "/" << m;
      }
    if (h.DragState < -1 || h.DragState > kMaxTiles - 1)
      return testing::AssertionFailure() << "DragState " << h.DragState;
    if (h.DragState == -1 &&
        (h.DragColor < 1 || h.DragColor > s.GroupCount || !AddTile(have, h.DragColor, h.DragLinks)))
      return testing::AssertionFailure() << "held " << h.DragColor << "/" << h.DragLinks;
    for (int i = 0; h.DragState > 0 && i <= h.DragState; ++i) {
      const GroupTile& t = h.DragGroup[i];
      if (t.Color < 1 || t.Color > s.GroupCount || !AddTile(have, t.Color, t.Links))
        return testing::AssertionFailure()
               << "group tile " << i << " " << t.Color << "/" << t.Links;
    }
    if (have != want_) {
      auto f = testing::AssertionFailure() << "tiles differ from the puzzle's:";
      for (size_t k = 0; k < have.size(); ++k)
        if (have[k] != want_[k])
          f << " (" << k / 16 << "," << k % 16 << ") " << have[k] << " not " << want_[k];
      return f;
    }
    // A result is only shown for the board it graded: the next touch of a tile clears it.
    if (s.ResultState < 0 || s.ResultState > 2)
      return testing::AssertionFailure() << "ResultState " << s.ResultState;
    if (s.ResultState != 0 && (h.DragState != 0 || GradeBoard(s) != s.ResultState))
      return testing::AssertionFailure()
             << "result " << s.ResultState << " shown for a board graded " << GradeBoard(s)
             << " with DragState " << h.DragState;
    return testing::AssertionSuccess();
  }

  std::string Recent() const {
    std::string out = "; the last events:";
    const int n = recentNext_ < kRecentEvents ? recentNext_ : kRecentEvents;
    for (int i = recentNext_ - n; i < recentNext_; ++i)
      out += "\n  " + recent_[i % kRecentEvents].Text();
    return out;
  }

  bool Correct(int x, int y) const {
    const GameState& s = g_.State;
    return s.BoardColor[y][x] == s.SolColor[y][x] && s.BoardLinks[y][x] == s.SolLinks[y][x];
  }

  // A cell outside the area: free, or holding the given tile.
  bool Find(bool tile, int color, int mask, int& fx, int& fy) const {
    const GameState& s = g_.State;
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x) {
        if (InArea(s, x, y)) continue;
        const bool match = tile ? s.BoardColor[y][x] == color && s.BoardLinks[y][x] == mask
                                : s.BoardColor[y][x] == kFree;
        if (match) {
          fx = x;
          fy = y;
          return true;
        }
      }
    return false;
  }

  // One tile from (x, y) to the free cell (tx, ty), by press, move and release.
  testing::AssertionResult Move(int x, int y, int tx, int ty) {
    const GameState& s = g_.State;
    const int16_t color = s.BoardColor[y][x], links = s.BoardLinks[y][x];
    Apply({Event::kPress, kButtonLeft, kShift, fixtures::Mid(s, x), fixtures::Mid(s, y), ""});
    Apply({Event::kMove, kButtonLeft, kShift, fixtures::Mid(s, tx), fixtures::Mid(s, ty), ""});
    Apply({Event::kRelease, kButtonLeft, kShift, fixtures::Mid(s, tx), fixtures::Mid(s, ty), ""});
    if (auto r = Check(); !r) return r << Recent();
    if (s.BoardColor[ty][tx] != color || s.BoardLinks[ty][tx] != links || s.Hold.DragState != 0)
      return testing::AssertionFailure() << "moving (" << x << ", " << y << ") to (" << tx << ", "
                                         << ty << ") failed" << Recent();
    return testing::AssertionSuccess();
  }

  Game g_;
  std::mt19937_64 events_;
  Counts want_{};
  std::array<Event, kRecentEvents> recent_{};
  int recentNext_ = 0;
  int singles_ = 0, clusters_ = 0, drops_ = 0, secondPresses_ = 0;
};

struct Setting {
  int Level;
  int PieceCode;
};

class RandomPlay : public testing::TestWithParam<Setting> {};

TEST_P(RandomPlay, KeepsEveryTileAndStaysSolvable) {
  for (uint64_t seed = 1; seed <= kSeedsPerSetting; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Soak soak(GetParam().Level, GetParam().PieceCode, seed);
    ASSERT_TRUE(soak.Run());
    ASSERT_TRUE(soak.Solve());
    // Play on from a solved board with its result shown: tiles lifted and put back where
    // they belong show the result again, and any touch must take it away.
    ASSERT_TRUE(soak.Run());
    ASSERT_TRUE(soak.Solve());
  }
}

std::vector<Setting> Settings() {
  std::vector<Setting> out;
  for (int level = kMinLevel; level <= kMaxLevel; ++level)
    for (int code : kSoakPieceCodes) out.push_back({level, code});
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, RandomPlay, testing::ValuesIn(Settings()),
                         [](const testing::TestParamInfo<Setting>& info) {
                           return "Level" + std::to_string(info.param.Level) + "_Code" +
                                  std::to_string(info.param.PieceCode);
                         });

}  // namespace
}  // namespace tesselka
