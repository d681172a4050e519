// SPDX-License-Identifier: MIT
#include "app/aids/puzzle_codes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "app/window/place_beside.h"

namespace tesselka {

namespace {

// Moves puzzle codes between the game and the clipboard, and tells the player the outcome in a
// note beside the window. Copying goes from the game state through PuzzleCode to the clipboard;
// pasting goes from the clipboard through ReadPuzzleCode and hands the decoded puzzle to the
// caller, without starting it. Messages end in the three-argument ShowBoardNote, which reuses one
// label per window. No pointer to that label is kept: it is found again by its object name.
constexpr int kNoteMs = 4000;
const QString kNoteName = QStringLiteral("tesselka_note");

// One note for the window, made when first needed: a tip-like strip that takes neither the
// focus nor a place in the window manager's list. Its name is its own: untitled, the window
// system and a screen reader would call it by the game's name.
QLabel* NoteOf(QWidget& game) {
  if (auto* note = game.findChild<QLabel*>(kNoteName, Qt::FindDirectChildrenOnly)) return note;
  auto* note = new QLabel(&game, Qt::ToolTip | Qt::FramelessWindowHint);
  note->setObjectName(kNoteName);
  note->setWindowTitle(QCoreApplication::translate("tesselka::PuzzleCodes", "Tesselka note"));
  note->setForegroundRole(QPalette::ToolTipText);
  note->setBackgroundRole(QPalette::ToolTipBase);
  note->setAutoFillBackground(true);
  note->setMargin(6);
  // Without this, QLabel guesses the format, and a text that looks like markup would be laid out
  // as such.
  note->setTextFormat(Qt::PlainText);
  // ShowBoardNote finds this timer as the note's QTimer child, so it must stay the only one there.
  auto* timer = new QTimer(note);
  timer->setSingleShot(true);
  timer->setInterval(kNoteMs);
  QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
  return note;
}

}  // namespace

void ShowBoardNote(QWidget* board, const QString& text) {
  ShowBoardNote(board, text, kNoteMs);
}

void ShowBoardNote(QWidget* board, const QString& text, int shownMs) {
  QWidget& game = *board->window();
  QLabel* note = NoteOf(game);
  note->setText(text);
  // The size must follow the new text before PlaceBeside is handed the label.
  note->adjustSize();
  PlaceBeside(*note, game);
  note->show();
  // Starting a running timer begins its time afresh: a second 4000 ms note, shown 3 seconds after
  // the first, goes at 7 seconds, not at 4.
  note->findChild<QTimer*>()->start(shownMs);
}

QLabel* VisibleNote(const QWidget& game) {
  auto* note = game.findChild<QLabel*>(kNoteName, Qt::FindDirectChildrenOnly);
  // After its time the label is hidden, not deleted, so finding it is not enough.
  return note && note->isVisible() ? note : nullptr;
}

void NoteRestartDeclined(QWidget* board) {
  ShowBoardNote(board, QCoreApplication::translate(
                           "tesselka::PuzzleCodes",
                           "This puzzle cannot be restarted: its solution was edited by hand "
                           "and gives no tray to start from."));
}

std::optional<std::string> CopyPuzzleCode(const GameState& s, QWidget* board) {
  std::optional<std::string> code = PuzzleCode(s);
  // Leaving here keeps whatever the clipboard held before.
  if (!code) {
    ShowBoardNote(board, QCoreApplication::translate(
                             "tesselka::PuzzleCodes",
                             "This puzzle has no code: its solution was edited by hand."));
    return std::nullopt;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(*code));
  ShowBoardNote(board, QCoreApplication::translate("tesselka::PuzzleCodes",
                                                   "The puzzle's code %1 is on the clipboard.")
                           .arg(QString::fromStdString(*code)));
  return code;
}

std::optional<CodedPuzzle> ReadPuzzleCode(const QString& text) {
  return DecodePuzzleCode(text.trimmed().toStdString());
}

std::optional<CodedPuzzle> PastedPuzzleCode(QWidget* board) {
  const QString text = QGuiApplication::clipboard()->text();
  const std::optional<CodedPuzzle> p = ReadPuzzleCode(text);
  // A clipboard of blanks alone counts as holding no text.
  if (!p) {
    ShowBoardNote(
        board,
        text.trimmed().isEmpty()
            ? QCoreApplication::translate("tesselka::PuzzleCodes",
                                          "The clipboard holds no text: nothing to play.")
            : QCoreApplication::translate("tesselka::PuzzleCodes",
                                          "The clipboard holds no puzzle code: nothing changed."));
  }
  return p;
}

}  // namespace tesselka
