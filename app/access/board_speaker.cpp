// SPDX-License-Identifier: MIT
#include "app/access/board_speaker.h"

#include <QAccessible>
#include <QWidget>

#include "app/access/access_events.h"
#include "app/access/board_accessible.h"
#include "app/access/board_texts.h"

namespace tesselka {

namespace {

constexpr char kSpeakerName[] = "tesselka_board_speaker";
constexpr char kAsked[] = "tesselkaBoardAsked";

}  // namespace

BoardSpeaker::BoardSpeaker(QWidget& surface, const GameState& state, const KeyCursor& cursor,
                           const UndoHistory& history)
    : QObject(&surface), surface_(surface), state_(state), cursor_(cursor), history_(history) {
  setObjectName(kSpeakerName);
  if (Asked()) Sync();
}

BoardSpeaker* BoardSpeaker::Of(const QObject* surface) {
  if (surface == nullptr) return nullptr;
  return surface->findChild<BoardSpeaker*>(kSpeakerName, Qt::FindDirectChildrenOnly);
}

void BoardSpeaker::MarkAsked(QObject* surface) {
  if (surface->property(kAsked).toBool()) return;
  surface->setProperty(kAsked, true);
  // What the reader sees from now on is what it was told.
  if (BoardSpeaker* s = Of(surface)) s->Sync();
}

bool BoardSpeaker::Asked() const {
  return AccessListening() || surface_.property(kAsked).toBool();
}

void BoardSpeaker::Sync() {
  told_ = PictureOf(state_);
  cursorTold_ = CursorCell(cursor_);
  redoSteps_ = history_.RedoSteps();
  hand_ = FactsOfHand(state_.Hold);
  synced_ = true;
}

void BoardSpeaker::Send(int event, int child) const {
  QAccessibleEvent e(&surface_, static_cast<QAccessible::Event>(event));
  if (child >= 0) e.setChild(child);
  SendAccessEvent(&e);
}

void BoardSpeaker::After(const StepOutcome& o) {
  // No reader has asked for the board: nobody to tell, nothing to work out.
  if (!Asked()) {
    synced_ = false;
    return;
  }
  if (!synced_) Sync();
  const size_t redo = history_.RedoSteps();
  const StepNews news = NewsOf(o, redoSteps_, redo);
  redoSteps_ = redo;
  const HandFacts before = hand_;
  hand_ = FactsOfHand(state_.Hold);
  const QString oldDescription = BoardDescription();
  boardNews_.clear();

  const BoardPicture now = PictureOf(state_);
  for (int cell : ChangedCells(told_, now)) Send(QAccessible::NameChanged, cell);
  told_ = now;

  const std::optional<int> cell = CursorCell(cursor_);
  if (cell != cursorTold_) {
    cursorTold_ = cell;
    cellNews_.clear();
    if (FocusCell()) Send(QAccessible::Focus, *cell);
  }

  const Refusal refusal = news == StepNews::Refused && cursor_.Shown
                              ? RefusalAt(state_, cursor_.X, cursor_.Y)
                              : Refusal::None;
  QString message = BoardTexts::News(news, refusal, before, hand_, state_.Level);
  if (o.Solved()) message += (message.isEmpty() ? "" : " ") + BoardTexts::Result(o.ResultAfter);
  if (!message.isEmpty()) {
    Say(message);
    return;
  }
  if (BoardDescription() != oldDescription) Send(QAccessible::DescriptionChanged, -1);
}

void BoardSpeaker::Say(const QString& message) {
  if (!Asked()) return;
  if (const std::optional<int> cell = FocusCell()) {
    // Said as part of the focused cell's name, through a focus on the cell anew: Orca speaks
    // a focus only when it takes the object for another one (another name or place), and
    // speaks no name or description change of a cell from this toolkit's bridge.
    cellNews_ = message;
    if (auto* table =
            dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&surface_)))
      table->Renew(*cell);
    Send(QAccessible::Focus, *cell);
  } else {
    boardNews_ = message;
  }
  // The board's description follows the hand and the result either way.
  Send(QAccessible::DescriptionChanged, -1);
}

void BoardSpeaker::SayOpenEnds() {
  if (!Asked()) return;
  Say(BoardTexts::OpenEnds(FactsOfOpenEnds(state_, FindOpenEnds(state_))));
}

void BoardSpeaker::SayHint(const HintMark& hint) {
  Say(BoardTexts::Hint(FactsOfHint(state_, hint)));
}

QString BoardSpeaker::CellName(int cell, bool withNews) const {
  QString name = BoardTexts::Cell(FactsOfCell(state_, cell % kBoardSize, cell / kBoardSize));
  if (!withNews || cellNews_.isEmpty() || FocusCell() != cell) return name;
  return BoardTexts::WithNews(name, cellNews_);
}

QString BoardSpeaker::BoardDescription() const {
  QString text = BoardTexts::Hand(FactsOfHand(state_.Hold));
  const QString result = BoardTexts::Result(state_.ResultState);
  if (!result.isEmpty()) text += ' ' + result;
  return boardNews_.isEmpty() ? text : boardNews_ + ' ' + text;
}

std::optional<int> BoardSpeaker::FocusCell() const {
  if (!surface_.hasFocus()) return std::nullopt;
  return CursorCell(cursor_);
}

}  // namespace tesselka
