// SPDX-License-Identifier: MIT
// A session driven headless: the rules draw on a recording screen, and the banner's clock,
// the saver and the record are recorders. The saver and the record write into one log, so a
// test sees the order in which they were told; the clock keeps whether it runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"
#include "session/game_session.h"
#include "session/ports.h"
#include "session/step_outcome.h"
#include "test_boards.h"

namespace tesselka {

inline void PrintTo(const StepOutcome& o, std::ostream* os) {
  *os << "{";
  if (o.Lifted) *os << " Lifted";
  if (o.Dropped) *os << " Dropped";
  if (o.Refused) *os << " Refused";
  if (o.PutBack) *os << " PutBack";
  if (o.NewPuzzle) *os << " NewPuzzle";
  if (o.Restored) *os << " Restored";
  if (o.Step) *os << " Step";
  if (o.Changed) *os << " Changed";
  *os << " result " << o.ResultBefore << "->" << o.ResultAfter << " }";
}

namespace fixtures {

using Log = std::vector<std::string>;

class RecordingClock : public BannerClock {
 public:
  void Run(bool on) override {
    if (on != On) ++Switches;
    On = on;
  }
  bool On = false;
  int Switches = 0;  // times it went on or off
};

class RecordingSaver : public StateSaver {
 public:
  explicit RecordingSaver(Log& log) : log_(log) {}
  void SaveSoon() override { log_.push_back("save"); }

 private:
  Log& log_;
};

class RecordingRecord : public GameRecord {
 public:
  explicit RecordingRecord(Log& log) : log_(log) {}
  void Seen(const PuzzleSighting& p) override {
    log_.push_back("seen " + std::to_string(p.ResultState));
    Sightings.push_back(p);
  }
  void Dropped() override { log_.push_back("dropped"); }
  std::vector<PuzzleSighting> Sightings;

 private:
  Log& log_;
};

// Level 4 (list index 0), two colours on the 4 x 4 area at 6..9: the top half and the bottom
// half, each one network.
inline const std::vector<std::string_view> kSolution = {
    "1-1-1-1", "|      ", "1-1-1-1", "", "2-2-2-2", "      |", "2-2-2-2",
};
constexpr int kCell = 32;
// The one tile out of place in the unfinished board: (9, 7) lies at (1, 1) in the margin.
constexpr int kOutX = 1, kOutY = 1, kHomeX = 9, kHomeY = 7;

inline double Px(int cell) {
  return cell * kCell + kCell / 2.0;
}

enum class Board {
  OneOut,  // the solution but for one tile in the margin; one drop finishes it
  Solved,  // the solution itself, saved with its result shown
};

// A whole state file for the board.
inline StateFileData SavedData(Board board) {
  StateFileData d;
  d.TypeIndex = 4;
  d.PieceIndex = 2;
  d.LevelIndex = 0;
  d.WindowLeft = 1500;
  d.WindowTop = 900;
  d.CellSize = kCell;
  d.GroupCount = 2;
  d.MouseConfig = kAllSingle;
  DrawPicture(d.SolColor, d.SolLinks, 6, 6, kSolution);
  DrawPicture(d.BoardColor, d.BoardLinks, 6, 6, kSolution);
  if (board == Board::OneOut) {
    std::swap(d.BoardColor[kHomeY][kHomeX], d.BoardColor[kOutY][kOutX]);
    std::swap(d.BoardLinks[kHomeY][kHomeX], d.BoardLinks[kOutY][kOutX]);
    d.ResultState = kNoResult;
  } else {
    d.ResultState = kResultGenerated;
  }
  return d;
}

// A game with its session, its ports connected; members in the order they must be made.
struct SessionRig {
  SessionRig() { session.Connect({&screen, &clock, &saver, &record}); }

  // Starts from the state file's text, as the window does, and forgets what the start told.
  StartResult StartFrom(const std::string& text) {
    const SavedGame saved = ReadSavedGame(text);
    const StartResult r = session.Start(&saved, 15, 15);
    Forget();
    return r;
  }
  StartResult StartFrom(Board board) { return StartFrom(FormatStateFile(SavedData(board))); }

  void Forget() {
    log.clear();
    screen.Clear();
  }

  // A whole click at one cell's middle: press and release there.
  void Click(int button, int cx, int cy) {
    session.Press(button, 0, Px(cx), Px(cy));
    session.Release(button, 0, Px(cx), Px(cy));
  }
  // Takes the stray tile home: the drop that finishes the puzzle.
  StepOutcome Finish() {
    session.Press(1, 0, Px(kOutX), Px(kOutY));
    session.Move(1, 0, Px(kHomeX), Px(kHomeY));
    return session.Release(1, 0, Px(kHomeX), Px(kHomeY));
  }

  bool Holding() const { return session.State().Hold.Holding(); }
  int16_t Result() const { return session.State().ResultState; }

  Game game{7};
  RecordingScreen screen{&game.State};
  RecordingClock clock;
  Log log;
  RecordingSaver saver{log};
  RecordingRecord record{log};
  GameSession session{game};
};

}  // namespace fixtures
}  // namespace tesselka
