// SPDX-License-Identifier: MIT
// What a screen reader is told about the board, before any words: what a cell holds, the
// sides its pipes leave by, what the hand carries, what one input did, what F2 and F4 show.
// The shell puts these into the player's language; keeping them here lets the facts be
// tested without a toolkit, and keeps the words from ever disagreeing with the board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "play/hint.h"
#include "play/open_ends.h"
#include "session/step_outcome.h"
#include "state/game_state.h"
#include "state/key_cursor.h"

namespace tesselka {

// The sides in the order they are said: clockwise from the top, as one reads a clock.
enum class Side { Up, Right, Down, Left };

std::vector<Side> PipeSides(int16_t links);

struct CellFacts {
  int Row = 1, Column = 1;  // counted from 1, as they are said
  bool InArea = false;      // in the play area rather than the margin
  int16_t Color = kFree;    // 1..18, or kFree
  std::vector<Side> Pipes;

  bool operator==(const CellFacts&) const = default;
};

CellFacts FactsOfCell(const GameState& s, int x, int y);

struct TileFacts {
  int16_t Color = kFree;
  std::vector<Side> Pipes;

  bool operator==(const TileFacts&) const = default;
};

struct HandFacts {
  int Tiles = 0;
  std::vector<int16_t> Colors;      // each colour held once, in the order the hand keeps them
  std::optional<TileFacts> Single;  // the one tile, when the hand holds exactly one

  bool operator==(const HandFacts&) const = default;
};

HandFacts FactsOfHand(const HoldState& h);

// What one input did, as it is worth saying. Undo and redo are told apart by the steps left
// to redo before and after.
enum class StepNews {
  None,
  Lifted,
  Dropped,
  Refused,
  PutBack,
  NewPuzzle,
  Undone,
  Redone,
  Restarted,
  RestartDeclined,
};

StepNews NewsOf(const StepOutcome& o, size_t redoStepsBefore, size_t redoStepsAfter);

// Why a hold lined up with the cursor cannot go down there.
enum class Refusal { None, OffBoard, Taken };

Refusal RefusalAt(const GameState& s, int anchorX, int anchorY);

// The board as last told, to find the cells whose names have changed since.
struct BoardPicture {
  Grid Colors{};
  Grid Links{};
  int16_t AreaFirst = 0, AreaLast = -1;
};

BoardPicture PictureOf(const GameState& s);
// Cells as row * 16 + column, in reading order.
std::vector<int> ChangedCells(const BoardPicture& before, const BoardPicture& after);

// The cell the keyboard cursor stands on, as a cell index, while it is shown.
std::optional<int> CursorCell(const KeyCursor& c);

// F2: the tiles of the play area with ends that meet no partner, each with those ends, and
// the colours split into several networks.
struct OpenEndFacts {
  struct Cell {
    int Row = 1, Column = 1;
    int16_t Color = kFree;
    std::vector<Side> Ends;

    bool operator==(const Cell&) const = default;
  };
  std::vector<Cell> Cells;  // in reading order
  std::vector<int16_t> SplitColors;

  bool operator==(const OpenEndFacts&) const = default;
};

OpenEndFacts FactsOfOpenEnds(const GameState& s, const OpenEnds& marks);

// F4: the tile shown, where it lies (or that it is in the hand), and the cell it belongs on.
struct HintFacts {
  TileFacts Tile;
  bool Held = false;
  int FromRow = 1, FromColumn = 1;
  int ToRow = 1, ToColumn = 1;

  bool operator==(const HintFacts&) const = default;
};

HintFacts FactsOfHint(const GameState& s, const HintMark& h);

}  // namespace tesselka
