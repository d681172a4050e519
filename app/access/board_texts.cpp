// SPDX-License-Identifier: MIT
#include "app/access/board_texts.h"

#include <QStringList>

namespace tesselka {

namespace {

// Turns facts about the board into translated text for a screen reader: small helpers name sides,
// colours and places, and the public functions set those into whole phrases. Nothing is kept
// between calls, so a text depends only on the arguments and the translation in use. The parts go
// into numbered places of tr() patterns, which lets a translation reorder them. In the switches
// over enums, the last case breaks out to the final return, so a value that matches no case gets
// that text too.
QString SideName(Side s) {
  switch (s) {
    case Side::Up:
      return BoardTexts::tr("up");
    case Side::Right:
      return BoardTexts::tr("right");
    case Side::Down:
      return BoardTexts::tr("down");
    case Side::Left:
      break;
  }
  return BoardTexts::tr("left");
}

// Each count has a whole pattern of its own, so a translation controls the commas and the "and".
// An empty list, or one longer than four, gives an empty string; Pipes() therefore deals with the
// empty list before calling this.
QString Sides(const std::vector<Side>& sides) {
  QStringList names;
  for (Side s : sides) names << SideName(s);
  switch (names.size()) {
    case 1:
      return names[0];
    case 2:
      return BoardTexts::tr("%1 and %2").arg(names[0], names[1]);
    case 3:
      return BoardTexts::tr("%1, %2 and %3").arg(names[0], names[1], names[2]);
    case 4:
      return BoardTexts::tr("%1, %2, %3 and %4").arg(names[0], names[1], names[2], names[3]);
    default:
      return {};
  }
}

// Keeps the order and any repeats of the list it is given.
QString Colors(const std::vector<int16_t>& colors) {
  QStringList names;
  for (int16_t c : colors) names << BoardTexts::ColorName(c);
  return names.join(BoardTexts::tr(", "));
}

// Speaks the numbers as they are given and adds no 1, so they must already be counted the way the
// player hears them.
QString At(int row, int column) {
  return BoardTexts::tr("row %1, column %2").arg(row).arg(column);
}

}  // namespace

QString BoardTexts::ColorName(int16_t color) {
  switch (color) {
    case 1:
      return tr("red");
    case 2:
      return tr("green");
    case 3:
      return tr("blue");
    case 4:
      return tr("yellow");
    case 5:
      return tr("cyan");
    case 6:
      return tr("magenta");
    case 7:
      return tr("orange");
    case 8:
      return tr("lime");
    case 9:
      return tr("sea green");
    case 10:
      return tr("azure");
    case 11:
      return tr("violet");
    case 12:
      return tr("rose");
    case 13:
      return tr("pale red");
    case 14:
      return tr("pale green");
    case 15:
      return tr("pale blue");
    case 16:
      return tr("pale yellow");
    case 17:
      return tr("pale cyan");
    case 18:
      return tr("pale magenta");
    default:
      // Any number outside 1 to 18 is still spoken, as in "colour 19".
      return tr("colour %1").arg(color);
  }
}

QString BoardTexts::Pipes(const std::vector<Side>& sides) {
  if (sides.empty()) return tr("no pipes");
  // One pipe has its own pattern, as the singular may need different wording in another language.
  if (sides.size() == 1) return tr("pipe %1").arg(Sides(sides));
  return tr("pipes %1").arg(Sides(sides));
}

QString BoardTexts::Tile(const TileFacts& t) {
  return tr("%1, %2").arg(ColorName(t.Color), Pipes(t.Pipes));
}

QString BoardTexts::Cell(const CellFacts& f) {
  QString what;
  // A colour above 0 means a tile lies here; otherwise the cell is free, its pipes are ignored,
  // and InArea chooses between play area and margin.
  if (f.Color > 0)
    what = Tile({f.Color, f.Pipes});
  else
    what = f.InArea ? tr("free, in the play area") : tr("free, in the margin");
  return tr("%1: %2").arg(At(f.Row, f.Column), what);
}

QString BoardTexts::WithNews(const QString& cell, const QString& news) {
  return tr("%1. %2").arg(cell, news);
}

QString BoardTexts::Board() {
  return tr("Board");
}

QString BoardTexts::Hand(const HandFacts& h) {
  if (h.Tiles == 0) return tr("Hand empty.");
  // A single tile is told with its pipes; a larger hand only by its count and colours.
  if (h.Single) return tr("Holding 1 tile: %1.").arg(Tile(*h.Single));
  return tr("Holding %1 tiles: %2.").arg(h.Tiles).arg(Colors(h.Colors));
}

QString BoardTexts::Result(int16_t result) {
  if (result == kResultGenerated) return tr("Solved as generated.");
  if (result == kResultValid)
    return tr("Solved with another arrangement: every colour forms one network.");
  // Any other result is silent; BoardSpeaker::BoardDescription tests for the empty text before
  // adding a space.
  return {};
}

// A lift is told from the hand after the step and a drop from the hand before it, since those are
// the moments when the hand holds the tiles in question. The refusal matters only for Refused, the
// level only for NewPuzzle.
QString BoardTexts::News(StepNews news, Refusal refusal, const HandFacts& before,
                         const HandFacts& after, int16_t level) {
  switch (news) {
    case StepNews::None:
      return {};
    case StepNews::Lifted:
      if (after.Single) return tr("Lifted 1 tile: %1.").arg(Tile(*after.Single));
      return tr("Lifted %1 tiles: %2.").arg(after.Tiles).arg(Colors(after.Colors));
    case StepNews::Dropped:
      return before.Tiles == 1 ? tr("Put down 1 tile.")
                               : tr("Put down %1 tiles.").arg(before.Tiles);
    case StepNews::Refused:
      if (refusal == Refusal::Taken) return tr("Refused: the cell is taken.");
      if (refusal == Refusal::OffBoard) return tr("Refused: the tiles would leave the board.");
      return tr("Refused.");
    case StepNews::PutBack:
      return tr("Put back where it was lifted.");
    case StepNews::NewPuzzle: {
      // The area is centred and counted from 1: on a board of 16, level 10 gives (16 - 10) / 2 + 1
      // = 4, so 4 to 13. An odd level leaves the extra margin line at the far end: level 9 gives 4
      // to 12, with 3 lines before and 4 after.
      const int first = (kBoardSize - level) / 2 + 1;
      return tr("New puzzle, level %1: the play area is rows and columns %2 to %3.")
          .arg(level)
          .arg(first)
          .arg(first + level - 1);
    }
    case StepNews::Undone:
      return tr("Undone.");
    case StepNews::Redone:
      return tr("Redone.");
    case StepNews::Restarted:
      return tr("Restarted: every tile is back where the puzzle began.");
    case StepNews::RestartDeclined:
      break;
  }
  return tr("Cannot restart: this puzzle's solution was edited by hand.");
}

QString BoardTexts::OpenEnds(const OpenEndFacts& f) {
  if (f.Cells.empty() && f.SplitColors.empty()) return tr("Open ends: none.");
  QStringList parts;
  for (const OpenEndFacts::Cell& c : f.Cells)
    parts << tr("%1: %2, open %3").arg(At(c.Row, c.Column), ColorName(c.Color), Sides(c.Ends));
  // Joined by semicolons because each part has commas of its own.
  QString text = tr("Open ends: %1.").arg(parts.join(tr("; ")));
  if (!f.SplitColors.empty())
    text += ' ' + tr("Split into several networks: %1.").arg(Colors(f.SplitColors));
  return text;
}

QString BoardTexts::Hint(const HintFacts& f) {
  const QString to = At(f.ToRow, f.ToColumn);
  // A held tile has no cell to be fetched from, so FromRow and FromColumn are read only for a tile
  // on the board.
  if (f.Held) return tr("Hint: the held tile %1 goes to %2.").arg(Tile(f.Tile), to);
  return tr("Hint: the tile %1 at %2 goes to %3.")
      .arg(Tile(f.Tile), At(f.FromRow, f.FromColumn), to);
}

}  // namespace tesselka
