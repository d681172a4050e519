// SPDX-License-Identifier: MIT
#include "session/board_speech.h"

#include <algorithm>

namespace tesselka {

namespace {

// Link bit d leads right, down, left, up for d = 0..3.
constexpr int DirectionOf(Side side) {
  switch (side) {
    case Side::Right:
      return 0;
    case Side::Down:
      return 1;
    case Side::Left:
      return 2;
    case Side::Up:
      break;
  }
  return 3;
}

}  // namespace

std::vector<Side> PipeSides(int16_t links) {
  std::vector<Side> sides;
  // The list follows the spoken order, not the bit order: a mask with bits 0 and 3 set gives Up,
  // then Right. A mask of 0 gives an empty list.
  for (Side side : {Side::Up, Side::Right, Side::Down, Side::Left})
    if ((links & LinkBit(DirectionOf(side))) != 0) sides.push_back(side);
  return sides;
}

// Indexes the grids directly, so x and y must already be on the board.
CellFacts FactsOfCell(const GameState& s, int x, int y) {
  CellFacts f;
  f.Row = y + 1;
  f.Column = x + 1;
  f.InArea = InArea(s, x, y);
  const int16_t color = s.BoardColor[y][x];
  // A blocked cell, whose colour is -1, keeps the default colour and pipes too, just as a free one
  // does.
  if (color > 0) {
    f.Color = color;
    f.Pipes = PipeSides(s.BoardLinks[y][x]);
  }
  return f;
}

HandFacts FactsOfHand(const HoldState& h) {
  HandFacts f;
  h.ForEachTile([&f](const GroupTile& t) {
    ++f.Tiles;
    if (std::find(f.Colors.begin(), f.Colors.end(), t.Color) == f.Colors.end())
      f.Colors.push_back(t.Color);
    // Overwritten by each tile in turn, so it is right only for a hold of one; for larger holds it
    // is cleared below.
    f.Single = TileFacts{t.Color, PipeSides(t.Links)};
  });
  if (f.Tiles != 1) f.Single.reset();
  return f;
}

// The order of the tests decides when several flags are set: an undo that also put tiles back is
// told as the undo, and PutBack is told only when nothing above it applies.
StepNews NewsOf(const StepOutcome& o, size_t redoStepsBefore, size_t redoStepsAfter) {
  if (o.Declined) return StepNews::RestartDeclined;
  // An undo adds a redo step and a redo takes one away, so going from 2 to 3 is an undo and from 3
  // to 2 a redo.
  if (o.Restored) return redoStepsAfter > redoStepsBefore ? StepNews::Undone : StepNews::Redone;
  if (o.NewPuzzle) return StepNews::NewPuzzle;
  if (o.Dropped) return StepNews::Dropped;
  if (o.Refused) return StepNews::Refused;
  if (o.Lifted) return StepNews::Lifted;
  // A restart is the one step that is none of the above; it may put the hand back first.
  if (o.Step) return StepNews::Restarted;
  if (o.PutBack) return StepNews::PutBack;
  return StepNews::None;
}

// OffBoard outranks Taken whichever tile comes first, so a conflict found early does not settle
// the answer. A blocked cell counts as Taken, since it is not kFree.
Refusal RefusalAt(const GameState& s, int anchorX, int anchorY) {
  Refusal r = Refusal::None;
  s.Hold.ForEachTile([&](const GroupTile& t) {
    const int x = anchorX + t.DX, y = anchorY + t.DY;
    if (!InBoard(x, y))
      r = Refusal::OffBoard;
    else if (s.BoardColor[y][x] != kFree && r == Refusal::None)
      r = Refusal::Taken;
  });
  return r;
}

BoardPicture PictureOf(const GameState& s) {
  return {s.BoardColor, s.BoardLinks, s.AreaFirst, s.AreaLast};
}

std::vector<int> ChangedCells(const BoardPicture& before, const BoardPicture& after) {
  // With AreaLast below AreaFirst, as in a default picture, this is false for every cell.
  auto inArea = [](const BoardPicture& p, int x, int y) {
    return x >= p.AreaFirst && x <= p.AreaLast && y >= p.AreaFirst && y <= p.AreaLast;
  };
  std::vector<int> cells;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      const bool tile = after.Colors[y][x] > 0;
      const bool changed = before.Colors[y][x] != after.Colors[y][x] ||
                           (tile && before.Links[y][x] != after.Links[y][x]) ||
                           // A free cell is named by where it lies, which a new level moves.
                           (!tile && inArea(before, x, y) != inArea(after, x, y));
      if (changed) cells.push_back(y * kBoardSize + x);
    }
  return cells;
}

std::optional<int> CursorCell(const KeyCursor& c) {
  if (!c.Shown || !InBoard(c.X, c.Y)) return std::nullopt;
  return c.Y * kBoardSize + c.X;
}

// Colours come from s and ends from marks, so marks must have been found for this same state.
OpenEndFacts FactsOfOpenEnds(const GameState& s, const OpenEnds& marks) {
  OpenEndFacts f;
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x)
      if (marks.Marked(x, y))
        f.Cells.push_back({y + 1, x + 1, s.BoardColor[y][x], PipeSides(marks.Ends[y][x])});
  for (int16_t c = 1; c <= kMaxColors; ++c)
    if (marks.Split[static_cast<size_t>(c)]) f.SplitColors.push_back(c);
  return f;
}

// ToX and ToY index the solution unchecked, so the mark must name a cell on the board.
HintFacts FactsOfHint(const GameState& s, const HintMark& h) {
  HintFacts f;
  // The tile is one just like the solution's there, whether it lies on the board or is held.
  f.Tile = {s.SolColor[h.ToY][h.ToX], PipeSides(s.SolLinks[h.ToY][h.ToX])};
  f.Held = h.Held;
  f.FromRow = h.FromY + 1;
  f.FromColumn = h.FromX + 1;
  f.ToRow = h.ToY + 1;
  f.ToColumn = h.ToX + 1;
  return f;
}

}  // namespace tesselka
