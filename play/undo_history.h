// SPDX-License-Identifier: MIT
// Undo and redo of the player's steps: every completed drop and every new puzzle. The history
// lives in memory only; it keeps compact copies of the board, and of each puzzle once however
// many steps share it, so a full history stays near half a megabyte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "state/game.h"

namespace tesselka {

// Steps kept for undo; older ones are forgotten one by one as new ones come.
constexpr size_t kUndoDepth = 1000;
constexpr size_t kBoardCells = size_t{kBoardSize} * kBoardSize;

class UndoHistory {
 public:
  explicit UndoHistory(size_t depth = kUndoDepth) : depth_(depth) {}

  // Forgets every step: the state as it is now is where undoing stops. Start-up calls this
  // once the state file has been applied.
  void Start(const GameState& s);

  // After a step has finished (a drop that ended a hold, a new puzzle): the state is one undo
  // away from the one recorded before, and anything that could be redone is dropped. A step
  // that changed nothing (a tile put down where it was lifted) is not recorded, nor is a state
  // with tiles still in the hand; false then.
  bool Record(const GameState& s);

  // Anything held goes back where it was lifted from; then the state before the last step (or
  // after the last undone one) comes back as it was: board, solution, group count, result
  // with its banner, level and piece setting. The board is repainted. False when there was no
  // step to go to (a hold is put back all the same).
  bool Undo(Game& g);
  bool Redo(Game& g);

  size_t UndoSteps() const { return past_.size(); }
  size_t RedoSteps() const { return future_.size(); }
  // Heap bytes held for all kept steps, the current one included.
  size_t MemoryBytes() const;

 private:
  // The puzzle a step belongs to, packed as the board is; steps within one puzzle share it.
  struct Puzzle {
    std::array<uint16_t, kBoardCells> Sol{};  // colour << 8 | links
    int16_t GroupCount = 0, Level = 0, PieceCode = 0;
    std::optional<uint64_t> Seed;
    bool operator==(const Puzzle&) const = default;
  };
  struct Snapshot {
    std::array<uint16_t, kBoardCells> Board{};
    int16_t ResultState = 0;
    std::shared_ptr<const Puzzle> Of;
  };
  static Puzzle Pack(const PuzzleRecord& p);
  static PuzzleRecord Unpack(const Puzzle& packed);

  Snapshot Take(const GameState& s) const;
  static void Restore(Game& g, const Snapshot& snap);

  size_t depth_;
  bool started_ = false;
  Snapshot current_;
  std::deque<Snapshot> past_;
  std::vector<Snapshot> future_;
};

}  // namespace tesselka
