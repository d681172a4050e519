// SPDX-License-Identifier: MIT
#include "play/undo_history.h"

#include <unordered_set>

#include "play/drag_drop.h"

namespace tesselka {

namespace {

// Colours run -1..18 and masks 0..15, so a cell fits two bytes.
uint16_t Pack(int16_t color, int16_t links) {
  return static_cast<uint16_t>((static_cast<uint8_t>(color) << 8) | static_cast<uint8_t>(links));
}

void Unpack(uint16_t cell, int16_t& color, int16_t& links) {
  // Each byte holds a small signed value: -1 is a blocked cell's colour.
  auto value = [](int byte) { return static_cast<int16_t>(byte >= 128 ? byte - 256 : byte); };
  color = value(cell >> 8);
  links = value(cell & 0xff);
}

template <typename Cells>
void PackGrids(const Grid& color, const Grid& links, Cells& out) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) out[y * kBoardSize + x] = Pack(color[y][x], links[y][x]);
}

template <typename Cells>
void UnpackGrids(const Cells& in, Grid& color, Grid& links) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) Unpack(in[y * kBoardSize + x], color[y][x], links[y][x]);
}

}  // namespace

UndoHistory::Puzzle UndoHistory::Pack(const PuzzleRecord& p) {
  Puzzle packed;
  PackGrids(p.SolColor, p.SolLinks, packed.Sol);
  packed.GroupCount = p.GroupCount;
  packed.Level = p.Level;
  packed.PieceCode = p.PieceCode;
  packed.Seed = p.PuzzleSeed;
  return packed;
}

PuzzleRecord UndoHistory::Unpack(const Puzzle& packed) {
  PuzzleRecord p;
  UnpackGrids(packed.Sol, p.SolColor, p.SolLinks);
  p.GroupCount = packed.GroupCount;
  p.Level = packed.Level;
  p.PieceCode = packed.PieceCode;
  p.PuzzleSeed = packed.Seed;
  return p;
}

UndoHistory::Snapshot UndoHistory::Take(const GameState& s) const {
  Snapshot snap;
  PackGrids(s.BoardColor, s.BoardLinks, snap.Board);
  snap.ResultState = s.ResultState;
  Puzzle p = Pack(s.Puzzle());
  // Drops within a puzzle share its copy, which is what keeps the history small.
  if (current_.Of && *current_.Of == p)
    snap.Of = current_.Of;
  else
    snap.Of = std::make_shared<const Puzzle>(p);
  return snap;
}

void UndoHistory::Restore(Game& g, const Snapshot& snap) {
  GameState& s = g.State;
  UnpackGrids(snap.Board, s.BoardColor, s.BoardLinks);
  s.Puzzle() = Unpack(*snap.Of);
  SetArea(s);
  s.Hold = HoldState{};
  // Paint the board first: a restored result then draws its banner over it, as a drop does.
  SetResult(g, kNoResult);
  g.View->PaintBoard();
  if (snap.ResultState != kNoResult) SetResult(g, snap.ResultState);
}

void UndoHistory::Start(const GameState& s) {
  past_.clear();
  future_.clear();
  current_ = Snapshot{};
  current_ = Take(s);
  started_ = true;
}

bool UndoHistory::Record(const GameState& s) {
  if (!started_) {
    Start(s);
    return false;
  }
  // A state with tiles in the hand is no state to come back to.
  if (s.Hold.Holding()) return false;
  Snapshot now = Take(s);
  if (now.Board == current_.Board && now.ResultState == current_.ResultState &&
      now.Of == current_.Of)
    return false;
  past_.push_back(std::move(current_));
  while (past_.size() > depth_) past_.pop_front();
  current_ = std::move(now);
  future_.clear();
  return true;
}

bool UndoHistory::Undo(Game& g) {
  const bool held = g.State.Hold.Holding();
  if (held) PutBack(g);
  if (past_.empty()) {
    if (held) g.View->PaintBoard();
    return false;
  }
  future_.push_back(std::move(current_));
  current_ = std::move(past_.back());
  past_.pop_back();
  Restore(g, current_);
  return true;
}

bool UndoHistory::Redo(Game& g) {
  const bool held = g.State.Hold.Holding();
  if (held) PutBack(g);
  if (future_.empty()) {
    if (held) g.View->PaintBoard();
    return false;
  }
  past_.push_back(std::move(current_));
  current_ = std::move(future_.back());
  future_.pop_back();
  Restore(g, current_);
  return true;
}

size_t UndoHistory::MemoryBytes() const {
  size_t bytes = (past_.size() + 1) * sizeof(Snapshot) + future_.capacity() * sizeof(Snapshot);
  std::unordered_set<const Puzzle*> puzzles;
  auto count = [&](const Snapshot& s) {
    if (s.Of && puzzles.insert(s.Of.get()).second)
      bytes += sizeof(Puzzle) + 2 * sizeof(void*);  // with the shared pointer's control block
  };
  count(current_);
  for (const Snapshot& s : past_) count(s);
  for (const Snapshot& s : future_) count(s);
  return bytes;
}

}  // namespace tesselka
