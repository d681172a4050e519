// SPDX-License-Identifier: MIT
// Puzzle codes through the clipboard (Ctrl+C, Ctrl+V), and the short notes beside the game
// that say what a key did or why it did nothing. A note never stops play: it is a strip of text
// beside the game's window, never over its board, that goes by itself after a few seconds.
#pragma once

#include <QString>
#include <optional>

#include "session/rules.h"

class QLabel;
class QWidget;

namespace tesselka {

// Ctrl+C: the code of the puzzle in s onto the clipboard; the note says which code, or that
// this puzzle has none. The code, when there is one.
std::optional<std::string> CopyPuzzleCode(const GameState& s, QWidget* board);

// Ctrl+V: the puzzle whose code is on the clipboard, spaces at the ends left off; nothing, with
// a note, for a text that is no code.
std::optional<CodedPuzzle> PastedPuzzleCode(QWidget* board);

// The clipboard's text or --puzzle's value as a code: spaces at the ends are left off.
std::optional<CodedPuzzle> ReadPuzzleCode(const QString& text);

// Ctrl+R could not lay the puzzle out again.
void NoteRestartDeclined(QWidget* board);

// A note beside the game for a few seconds; board is any widget of the game's window. The note
// shown last replaces the one before.
void ShowBoardNote(QWidget* board, const QString& text);
// The same for shownMs milliseconds: a longer text stays longer.
void ShowBoardNote(QWidget* board, const QString& text, int shownMs);

// The game window's note while one is shown, else null.
QLabel* VisibleNote(const QWidget& game);

}  // namespace tesselka
