// SPDX-License-Identifier: MIT
// The board as a screen reader hears it: after each input it tells the reader which cells
// changed, where the keyboard cursor went and what happened. It lives on the board surface
// and does nothing at all while no assistive technology is listening, so a player without
// one pays for nothing but a pointer test an input.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "session/board_speech.h"
#include "session/game_session.h"
#include "session/rules.h"
#include "session/step_outcome.h"
#include "state/game_state.h"
#include "state/key_cursor.h"

class QWidget;

namespace tesselka {

class BoardSpeaker : public QObject {
 public:
  BoardSpeaker(QWidget& surface, const GameState& state, const KeyCursor& cursor,
               const UndoHistory& history);

  // The speaker of a board surface, if it has one.
  static BoardSpeaker* Of(const QObject* surface);

  // After every input the window applies.
  void After(const StepOutcome& o);
  // Says a message through the focused cell, or the board when no cell has the focus.
  void Say(const QString& message);
  // F2's marks, found afresh only while a reader listens.
  void SayOpenEnds();
  void SayHint(const HintMark& hint);

  QWidget& Surface() const { return surface_; }
  const GameState& State() const { return state_; }
  // Read by the board's accessible interface.
  // The focused cell's name ends with what just happened, until the cursor moves.
  QString CellName(int cell, bool withNews = true) const;
  QString BoardDescription() const;
  // The cursor's cell while the board has the keyboard focus.
  std::optional<int> FocusCell() const;
  // Whether a reader listens (the bridge is on) or has looked into the board's table: only
  // then is there anyone to tell.
  bool Asked() const;
  static void MarkAsked(QObject* surface);

 private:
  void Send(int event, int child) const;
  void Sync();

  QWidget& surface_;
  const GameState& state_;
  const KeyCursor& cursor_;
  const UndoHistory& history_;
  bool synced_ = false;  // told_ and the rest are what the reader was last told
  BoardPicture told_;
  std::optional<int> cursorTold_;
  size_t redoSteps_ = 0;
  HandFacts hand_;
  QString cellNews_;   // said with the cursor's cell, until it moves
  QString boardNews_;  // said on the board, until the next input
};

}  // namespace tesselka
