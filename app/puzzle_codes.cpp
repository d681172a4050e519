// SPDX-License-Identifier: MIT
#include "app/puzzle_codes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QToolTip>
#include <QWidget>

namespace tesselka {

namespace {

// Carries puzzle codes between the game and the clipboard, telling the player the outcome in a
// note over the middle of the board that goes away after four seconds. Copying and pasting both
// return an empty optional on failure, with the note already shown, so the caller has no message
// to add. A pasted puzzle is only decoded here; playing it is left to the caller.
constexpr int kNoteMs = 4000;

}  // namespace

void ShowBoardNote(QWidget* board, const QString& text) {
  const QPoint middle(board->width() / 2, board->height() / 2);
  // Tooltips are placed in screen coordinates, hence the mapping. The empty rectangle sets no area
  // that the pointer must stay in to keep the note open.
  QToolTip::showText(board->mapToGlobal(middle), text, board, QRect(), kNoteMs);
}

void NoteRestartDeclined(QWidget* board) {
  ShowBoardNote(board, QCoreApplication::translate(
                           "tesselka::PuzzleCodes",
                           "This puzzle cannot be restarted: its solution was edited by hand "
                           "and gives no tray to start from."));
}

std::optional<std::string> CopyPuzzleCode(const GameState& s, QWidget* board) {
  const std::optional<std::string> code = PuzzleCode(s);
  if (!code) {
    ShowBoardNote(board, QCoreApplication::translate(
                             "tesselka::PuzzleCodes",
                             "This puzzle has no code: its solution was edited by hand."));
    // Leaves before the clipboard is touched, so what the player had there stays.
    return std::nullopt;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(*code));
  ShowBoardNote(board, QCoreApplication::translate("tesselka::PuzzleCodes",
                                                   "The puzzle's code %1 is on the clipboard.")
                           .arg(QString::fromStdString(*code)));
  return code;
}

// Spaces or a line break picked up around a copied code are dropped before decoding.
std::optional<CodedPuzzle> ReadPuzzleCode(const QString& text) {
  return DecodePuzzleCode(text.trimmed().toStdString());
}

std::optional<CodedPuzzle> PastedPuzzleCode(QWidget* board) {
  const QString text = QGuiApplication::clipboard()->text();
  const std::optional<CodedPuzzle> p = ReadPuzzleCode(text);
  if (!p) {
    // Text of nothing but spaces counts as none, as does a clipboard holding only a picture, for
    // which text() is empty.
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
