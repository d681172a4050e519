// SPDX-License-Identifier: MIT
// Any sequence of the shell's calls into a session, on a game started from a fresh puzzle:
// the mouse with any button and modifier at any pixel, double clicks, board keys, put-back,
// undo, redo, new puzzles, list choices, mouse-text edits and closing. After every call the
// board and the hand hold exactly the puzzle's own tiles, the hold is well formed, the
// banner's clock runs exactly while a result is shown, and what the call says it did agrees
// with what the game now is.
//
// Input layout (all of it optional; missing bytes read as zero):
//   byte 0        bits 0-6 the random seed of the game; bit 7 draws into real board views
//                 (slow under the sanitizers, so only some inputs pay for it)
//   byte 1        L, then L bytes of mouse configuration text; 0 keeps the default one
//   the rest      calls of 5 bytes: kind, then a and b, little-endian signed 16-bit numbers;
//                 a pointer position is (a / 4, b / 4) in pixels, so that whole pixels repeat
//   kind          bits 0-3 what: 0 press; 1 move; 2 release; 3 double click; 4 a whole click
//                 (press and release at one place); 5 a board key, a % 6; 6 put back; 7 undo;
//                 8 redo; 9 new puzzle; 10 a piece setting, entry a % 10; 11 a level, entry
//                 a % 7; 12 a background type, entry a % 10; 13 the mouse text edited to b
//                 bytes of the configuration table below, entry a % 4; 14 with a even, one
//                 tile moved toward the solution (press and release as a player who solves
//                 makes them), with a odd, the mouse takes the keyboard's cursor away; 15 close
//                 bits 4-5 button 1, 2, 4 or 0; bits 6-7 modifiers 0..3
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "play/keyboard_play.h"
#include "play/mouse_config.h"
#include "session/game_session.h"
#include "session/ports.h"
#include "state/choices.h"

namespace tesselka::fuzz {
namespace {

constexpr std::array<int, 4> kButtons = {1, 2, 4, 0};
constexpr std::array<const char*, 4> kConfigs = {kDefaultMouseConfig, "SSSS,SSSS,SSSS,SSSS",
                                                 "CJAS,-SCA,JJJJ,AAAA", "SJCA"};

class Clock : public BannerClock {
 public:
  void Run(bool on) override { On = on; }
  bool On = false;
};

class Record : public GameRecord {
 public:
  void Seen(const PuzzleSighting&) override { ++Seens; }
  void Dropped() override { ++Drops; }
  int Seens = 0, Drops = 0;
};

// The puzzle's own tiles: those of its solution, wherever they now lie.
TileCount PuzzleTiles(const GameState& s) {
  return BoardTiles(s.SolColor, s.SolLinks);
}

// What a call's outcome is checked against.
struct Before {
  HoldState Hold;
  Grid Board;
  int16_t Result;
  int Drops, Seens;
};

void RequireConsistent(const StepOutcome& o, const Before& was, const GameSession& session,
                       const Clock& clock, const Record& record) {
  const GameState& s = session.State();
  const bool holding = s.Hold.Holding();
  RequireHoldWellFormed(s.Hold);
  const TileCount tiles = AllTiles(s);
  Require(tiles == PuzzleTiles(s), "tiles lost or made up",
          PuzzleTiles(s).Describe() + " -> " + tiles.Describe());
  Require(o.ResultBefore == was.Result, "ResultBefore is not the result before the call");
  Require(o.ResultAfter == s.ResultState, "ResultAfter is not the result after the call");
  Require(clock.On == (s.ResultState != kNoResult), "the banner's clock disagrees with the result");
  Require(o.Lifted + o.Dropped + o.Refused + o.PutBack + o.NewPuzzle + o.Restored <= 1,
          "a call did two things at once");
  if (o.Lifted) Require(holding, "Lifted with nothing held");
  const bool held = was.Hold.Holding();
  if (o.Dropped) Require(held && !holding, "Dropped without a hold that went down");
  if (o.PutBack) Require(held && !holding, "PutBack without a hold that went back");
  if (o.Refused) {
    Require(s.Hold == was.Hold, "a refused drop changed the hold");
    Require(s.BoardColor == was.Board, "a refused drop changed the board");
  }
  if (o.NewPuzzle || o.Restored) Require(!holding, "a new or restored step holds tiles");
  if (o.NewPuzzle) Require(s.ResultState == kNoResult, "a new puzzle with a result");
  if (o.Step) {
    Require(o.Dropped || o.NewPuzzle, "a step that was neither a drop nor a new puzzle");
    Require(o.Changed, "a step not saved");
    Require(session.History().RedoSteps() == 0, "a step kept something to redo");
  }
  Require(session.History().UndoSteps() <= kUndoDepth, "undo deeper than its depth");
  Require(record.Drops - was.Drops == (o.Dropped ? 1 : 0), "the record's drops disagree");
  if (o.ResultBefore != o.ResultAfter)
    Require(record.Seens > was.Seens, "a result the record missed");
}

StepOutcome Call(Game& game, GameSession& session, uint8_t kind, int16_t a, int16_t b) {
  const double x = a / 4.0, y = b / 4.0;
  const int button = kButtons[(kind >> 4) & 3];
  const int shift = kind >> 6;
  switch (kind & 15) {
    case 0:
      return session.Press(button, shift, x, y);
    case 1:
      return session.Move(button, shift, x, y);
    case 2:
      return session.Release(button, shift, x, y);
    case 3:
      return session.DoubleClick(button, shift, x, y);
    case 5:
      return session.Key(static_cast<BoardKey>(static_cast<uint16_t>(a) % 6), shift);
    case 6:
      return session.PutBack();
    case 7:
      return session.Undo();
    case 8:
      return session.Redo();
    case 9:
      return session.NewPuzzle();
    case 10:
      return session.ChoosePiece(kPieceCodes[static_cast<uint16_t>(a) % kPieceCodes.size()]);
    case 11:
      return session.ChooseLevel(kLevels[static_cast<uint16_t>(a) % kLevels.size()]);
    case 12:
      return session.ChooseType(static_cast<uint16_t>(a) % static_cast<int>(kTypeNames.size()));
    case 13: {
      GameState& s = game.State;
      const std::string before = s.MouseConfig;
      s.MouseConfig =
          std::string(kConfigs[static_cast<uint16_t>(a) % kConfigs.size()]).substr(0, b & 31);
      return session.MouseConfigEdited(before);
    }
    case 14:
      // The mouse took the keyboard's cursor away: a move over the board.
      session.HideKeyCursor();
      return session.Move(button, shift, x, y);
    default:
      return session.Close();
  }
}

// Where a player who solves would put one tile next: a cell of the area that does not yet
// hold its solution's tile, and a cell elsewhere that holds such a tile. Returns false on a
// solved board.
struct Move {
  int FromX, FromY, ToX, ToY;
};
bool Wrong(const GameState& s, int x, int y) {
  const bool inArea = x >= s.AreaFirst && x <= s.AreaLast && y >= s.AreaFirst && y <= s.AreaLast;
  return !inArea || s.BoardColor[y][x] != s.SolColor[y][x] ||
         s.BoardLinks[y][x] != s.SolLinks[y][x];
}
std::optional<Move> NextSolvingMove(const GameState& s) {
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      if (!Wrong(s, x, y)) continue;
      if (s.BoardColor[y][x] > 0) {
        // Someone else's tile: out of the way first, to a free cell beyond the area.
        for (int fy = 0; fy < kBoardSize; ++fy)
          for (int fx = 0; fx < kBoardSize; ++fx)
            if (s.BoardColor[fy][fx] == kFree && Wrong(s, fx, fy)) return Move{x, y, fx, fy};
        return std::nullopt;
      }
      for (int fy = 0; fy < kBoardSize; ++fy)
        for (int fx = 0; fx < kBoardSize; ++fx)
          if (Wrong(s, fx, fy) && s.BoardColor[fy][fx] == s.SolColor[y][x] &&
              s.BoardLinks[fy][fx] == s.SolLinks[y][x])
            return Move{fx, fy, x, y};
      return std::nullopt;
    }
  return std::nullopt;
}

}  // namespace
}  // namespace tesselka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tesselka;
  using namespace tesselka::fuzz;
  Reader in(data, size);
  static Game game(1);
  static ViewPerCellSize views(game);
  game.State = GameState{};
  const uint8_t first = in.Byte();
  game.Rng = Random(first & 0x7f);
  Clock clock;
  Record record;
  GameSession session(game);
  session.Connect({(first & 0x80) ? &views : nullptr, &clock, nullptr, &record});
  session.Start(nullptr, 15, 15);
  if (const size_t n = in.Byte()) game.State.MouseConfig = in.Text(n);
  Require(AllTiles(game.State) == PuzzleTiles(game.State),
          "a fresh puzzle's tiles are not its own");
  Require(!clock.On, "the clock runs on a fresh puzzle");

  const auto checked = [&](uint8_t kind, int16_t a, int16_t b) {
    const Before was{game.State.Hold, game.State.BoardColor, game.State.ResultState, record.Drops,
                     record.Seens};
    const StepOutcome o = Call(game, session, kind, a, b);
    RequireConsistent(o, was, session, clock, record);
  };
  while (in.More()) {
    const uint8_t kind = in.Byte();
    const int16_t a = in.Int16(), b = in.Int16();
    if ((kind & 15) == 14 && (a & 1) == 0) {
      // A player who solves: one tile moved toward the solution, lifted alone whatever the
      // mouse text says (as by an F5 edit), each call checked.
      const std::optional<Move> m = NextSolvingMove(game.State);
      if (!m || game.State.Hold.Holding()) continue;
      const std::string config = game.State.MouseConfig;
      game.State.MouseConfig = kConfigs[1];
      const double cell = game.State.CellSize;
      const auto mid = [cell](int c) { return static_cast<int16_t>(4 * (c * cell + cell / 2)); };
      checked(0, mid(m->FromX), mid(m->FromY));
      checked(2, mid(m->ToX), mid(m->ToY));
      game.State.MouseConfig = config;
    } else if ((kind & 15) == 4) {
      // A whole click: its press and its release, each checked.
      checked(kind & 0xf0, a, b);
      checked((kind & 0xf0) | 2, a, b);
    } else {
      checked(kind, a, b);
    }
  }
  session.Close();
  Require(!game.State.Hold.Holding(), "closing left tiles in the hand");
  return 0;
}
