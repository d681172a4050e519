// SPDX-License-Identifier: MIT
// Long random play: presses, moves and drops anywhere, with every button and modifier, mixed
// with a player who carries tiles to their solution cells, so that puzzles get solved, new
// puzzles start, the window is resized while tiles are held, the mouse text changes, and the
// game is closed and started again from its file. After every event the tiles on the board
// and in the hand are exactly the puzzle's tiles; a solved puzzle is recognised as such.
//
//   soak [--headless] [events] [seed]      (defaults: 1000000 events, seed 1)
//
// Every event draws into a real canvas through the board view, as the window does, so the
// sanitizers see every copy; --headless plays by the rules alone, several times faster, for
// runs of many millions of events.
// Prints the number of events, puzzles, solutions and restarts it went through; exits
// non-zero, naming the event, as soon as an invariant breaks.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "generator/new_puzzle.h"
#include "persist/state_file/saved_game.h"
#include "play/check_solution.h"
#include "play/drag_drop.h"
#include "play/mouse_config.h"
#include "play/pick_up.h"
#include "play/undo_history.h"
#include "session/list_choices.h"
#include "state/choices.h"

namespace tesselka::fuzz {
namespace {

constexpr std::array<const char*, 6> kConfigs = {
    kDefaultMouseConfig, "SSSS,SSSS,SSSS,SSSS", "AAAA,CCCC,JJJJ,----", "JSCA", "----,----", ""};

struct Counters {
  long Events = 0, Puzzles = 0, Solved = 0, Restarts = 0, Lifts = 0, Drops = 0, Undos = 0;
};

class Soak {
 public:
  Soak(uint64_t seed, bool drawn)
      : rng_(seed), file_("soak"), d_(std::make_unique<DrawnGame>(seed, drawn)) {
    Restart(/*fromFile=*/false);
  }

  void Step() {
    ++n_.Events;
    const int r = rng_.Below(1000);
    if (r < 250) {
      RandomPress();
    } else if (r < 500) {
      DragMove(G(), Button(), rng_.Below(8), Pixel(), Pixel());
    } else if (r < 700) {
      Drop(G(), Button(), rng_.Below(8), Pixel(), Pixel());
    } else if (r < 730) {
      PickUp(G(), Button(), 0, S().Hold.DownX, S().Hold.DownY);
    } else if (r < 960) {
      Guided();
    } else if (r < 964) {
      // The window's border dragged, perhaps while tiles are held.
      S().CellSize = static_cast<int16_t>(16 + 2 * rng_.Below(17));
      d_->host.FitWindow();
    } else if (r < 978) {
      OnTypeClick(G(), rng_.Below(10));
    } else if (r < 984) {
      S().MouseConfig = kConfigs[static_cast<size_t>(rng_.Below(kConfigs.size()))];
    } else if (r < 990) {
      if (S().ResultState != 0 || rng_.Below(4) == 0) NewGame();
    } else if (r < 992) {
      Restart(/*fromFile=*/true);
    } else if (r < 995) {
      G().View->PaintBoard();
    } else {
      // Undo and redo, as the window's keys do; the board may now be another puzzle's.
      if (r < 998) {
        history_.Undo(G());
      } else {
        history_.Redo(G());
      }
      ++n_.Undos;
      tiles_ = BoardTiles(S().SolColor, S().SolLinks);
    }
    // Every change with nothing held is a step the window would keep for undo.
    if (S().Hold.DragState == 0) history_.Record(S());
    Check();
  }

  const Counters& Count() const { return n_; }

 private:
  Game& G() { return d_->game; }
  GameState& S() { return d_->game.State; }

  int Button() {
    static constexpr std::array<int, 5> kButtons = {kButtonLeft, kButtonLeft, kButtonRight,
                                                    kButtonMiddle, 0};
    return kButtons[static_cast<size_t>(rng_.Below(kButtons.size()))];
  }
  // Anywhere on the board or up to two cells beyond it, to the quarter pixel.
  double Pixel() {
    const int cs = S().CellSize;
    return rng_.Below(20 * cs * 4) / 4.0 - 2 * cs;
  }

  void RandomPress() {
    const GameState& s = S();
    // Mostly on a tile, so that something comes up.
    const int cs = s.CellSize;
    for (int t = 0; t < 20; ++t) {
      const int x = rng_.Below(kBoardSize), y = rng_.Below(kBoardSize);
      if (s.BoardColor[y][x] > 0 || t == 19) {
        PickUp(G(), Button(), rng_.Below(8), x * cs + rng_.Below(cs), y * cs + rng_.Below(cs));
        return;
      }
    }
  }

  // A press that lifts a tile alone, if the mouse text has one: button and modifiers.
  bool SingleLift(int& button, int& shift) const {
    for (int b : {kButtonLeft, kButtonRight, kButtonMiddle})
      for (int sh = 0; sh < 4; ++sh)
        if (ActionFor(d_->game.State.MouseConfig, b, sh) == kLiftSingle) {
          button = b;
          shift = sh;
          return true;
        }
    return false;
  }

  // Carries one tile from (fx, fy) to (tx, ty), pressing and releasing at the same spot of
  // the cell. False when the lift or the drop did not happen.
  bool Carry(int fx, int fy, int tx, int ty) {
    int button = 0, shift = 0;
    if (!SingleLift(button, shift) || S().Hold.DragState != 0) return false;
    const int cs = S().CellSize;
    const int ox = rng_.Below(cs), oy = rng_.Below(cs);
    PickUp(G(), button, shift, fx * cs + ox, fy * cs + oy);
    if (S().Hold.DragState != -1) return false;
    ++n_.Lifts;
    DragMove(G(), button, shift, tx * cs + ox, ty * cs + oy);
    Drop(G(), button, shift, tx * cs + ox, ty * cs + oy);
    if (S().Hold.DragState != 0) return false;
    ++n_.Drops;
    return true;
  }

  // One step toward the generated arrangement: a wrong tile in the play area goes out to a
  // free margin cell, or the tile an empty area cell needs comes in.
  void Guided() {
    GameState& s = S();
    if (s.Hold.DragState != 0) {
      // Put down whatever is held on some free cell first.
      for (int y = 0; y < kBoardSize; ++y)
        for (int x = 0; x < kBoardSize; ++x)
          if (s.Hold.DragState == -1 && s.BoardColor[y][x] <= 0) {
            const int cs = s.CellSize;
            Drop(G(), kButtonLeft, 0, x * cs + s.Hold.GrabDX, y * cs + s.Hold.GrabDY);
          }
      return;
    }
    const int first = s.AreaFirst;
    const int start = rng_.Below(s.Level * s.Level);
    for (int k = 0; k < s.Level * s.Level; ++k) {
      const int i = (start + k) % (s.Level * s.Level);
      const int x = first + i % s.Level, y = first + i / s.Level;
      const int16_t want = s.SolColor[y][x], wantLinks = s.SolLinks[y][x];
      if (s.BoardColor[y][x] == want && s.BoardLinks[y][x] == wantLinks) continue;
      if (s.BoardColor[y][x] > 0) {
        int fx = 0, fy = 0;
        if (FreeMarginCell(fx, fy)) Carry(x, y, fx, fy);
        return;
      }
      // Any tile of that colour and mask that is not already in its own place will do.
      for (int ty = 0; ty < kBoardSize; ++ty)
        for (int tx = 0; tx < kBoardSize; ++tx) {
          const bool placed = InArea(s, tx, ty) && s.BoardColor[ty][tx] == s.SolColor[ty][tx] &&
                              s.BoardLinks[ty][tx] == s.SolLinks[ty][tx];
          if (!placed && s.BoardColor[ty][tx] == want && s.BoardLinks[ty][tx] == wantLinks) {
            const bool done = Carry(tx, ty, x, y);
            if (done && GradeBoard(s) == 2) {
              // The generated arrangement, completed by this drop, must be recognised.
              Require(s.ResultState == 2, "a solved puzzle shows no result",
                      "event " + std::to_string(n_.Events));
              ++n_.Solved;
            }
            return;
          }
        }
      Fail("the tile an area cell needs is nowhere on the board",
           "event " + std::to_string(n_.Events));
    }
  }

  bool FreeMarginCell(int& fx, int& fy) {
    const GameState& s = S();
    const int start = rng_.Below(kBoardSize * kBoardSize);
    for (int k = 0; k < kBoardSize * kBoardSize; ++k) {
      const int i = (start + k) % (kBoardSize * kBoardSize);
      fx = i % kBoardSize;
      fy = i / kBoardSize;
      if (!InArea(s, fx, fy) && s.BoardColor[fy][fx] <= 0) return true;
    }
    return false;
  }

  // A new puzzle: the hold is let go with the old one, and the tray must hold exactly the
  // solution's tiles.
  void NewGame() {
    GameState& s = S();
    s.Level = kLevels[static_cast<size_t>(rng_.Below(kLevels.size()))];
    s.PieceCode = kPieceCodes[static_cast<size_t>(rng_.Below(kPieceCodes.size()))];
    NewPuzzle(G());
    ++n_.Puzzles;
    tiles_ = BoardTiles(s.SolColor, s.SolLinks);
    Require(s.Hold.DragState == 0, "a new puzzle kept the hold");
    Require(AllTiles(s) == tiles_, "the tray is not the solution's tiles",
            tiles_.Describe() + " -> " + AllTiles(s).Describe());
  }

  // Closing and starting again: the file must bring back every tile, including any that
  // were in the hand when the window closed.
  void Restart(bool fromFile) {
    if (fromFile) {
      Require(SaveState(G(), d_->host, file_.Path()), "SaveState failed");
      Require(S().Hold.DragState == 0, "closing left tiles in the hand",
              "event " + std::to_string(n_.Events));
    }
    const std::string config = S().MouseConfig;
    d_->Restart(static_cast<uint64_t>(rng_.Below(1 << 30)));
    if (!fromFile) {
      // No file yet: the default start, then a puzzle of our own choosing.
      LoadState(G(), d_->host, file_.Path() + ".missing");
      NewGame();
      history_.Start(S());
      return;
    }
    ++n_.Restarts;
    LoadState(G(), d_->host, file_.Path());
    history_.Start(S());
    Require(S().MouseConfig == config, "the mouse text did not come back");
    Require(AllTiles(S()) == tiles_, "the state file lost tiles",
            "event " + std::to_string(n_.Events) + ": " + tiles_.Describe() + " -> " +
                AllTiles(S()).Describe());
  }

  void Check() {
    const GameState& s = S();
    RequireHoldWellFormed(s.Hold);
    const TileCount now = AllTiles(s);
    if (!(now == tiles_))
      Fail("tiles not conserved", "event " + std::to_string(n_.Events) + ": " + tiles_.Describe() +
                                      " -> " + now.Describe());
  }

  Random rng_;
  ScratchFile file_;
  std::unique_ptr<DrawnGame> d_;
  TileCount tiles_;
  Counters n_;
  UndoHistory history_;
};

}  // namespace
}  // namespace tesselka::fuzz

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool headless = !args.empty() && args[0] == "--headless";
  if (headless) args.erase(args.begin());
  const long events = !args.empty() ? std::strtol(args[0].c_str(), nullptr, 10) : 1000000;
  const uint64_t seed = args.size() > 1 ? std::strtoull(args[1].c_str(), nullptr, 10) : 1;
  if (events <= 0 || args.size() > 2) {
    std::fprintf(stderr, "usage: %s [--headless] [events > 0] [seed]\n", argv[0]);
    return 2;
  }
  tesselka::fuzz::Soak soak(seed, !headless);
  for (long i = 0; i < events; ++i) soak.Step();
  const auto& n = soak.Count();
  std::printf(
      "soak%s seed %llu: %ld events, %ld puzzles, %ld solved, %ld restarts, %ld lifts, "
      "%ld drops, %ld undos or redos; every tile kept\n",
      headless ? " (headless)" : "", static_cast<unsigned long long>(seed), n.Events, n.Puzzles,
      n.Solved, n.Restarts, n.Lifts, n.Drops, n.Undos);
  return 0;
}
