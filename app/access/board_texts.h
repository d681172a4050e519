// SPDX-License-Identifier: MIT
// The board's facts in the player's language, as a screen reader speaks them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "session/board_speech.h"

namespace tesselka {

class BoardTexts {
  Q_DECLARE_TR_FUNCTIONS(BoardTexts)

 public:
  // The colours by the names the README's symbol table gives them, 1..18.
  static QString ColorName(int16_t color);
  // "pipes up and right", "pipe left", "no pipes".
  static QString Pipes(const std::vector<Side>& sides);
  // "row 3, column 5: red, pipes up and right"; "row 1, column 1: free, margin".
  static QString Cell(const CellFacts& f);
  static QString Tile(const TileFacts& t);
  static QString Board();
  // A cell's name with what just happened there.
  static QString WithNews(const QString& cell, const QString& news);
  // "Hand empty." or "Holding 3 tiles: red, green."
  static QString Hand(const HandFacts& h);
  // The result the board has earned, or nothing.
  static QString Result(int16_t result);
  // What one input did; hand is what the hand held before it, for a drop's count.
  static QString News(StepNews news, Refusal refusal, const HandFacts& before,
                      const HandFacts& after, int16_t level);
  static QString OpenEnds(const OpenEndFacts& f);
  static QString Hint(const HintFacts& f);
};

}  // namespace tesselka
