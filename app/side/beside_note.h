// SPDX-License-Identifier: MIT
// The game's notes (a save or the record that failed, a saved game not read) stand beside the
// game and leave play alone: shown without taking the keyboard focus, placed where they cover
// none of the board or, on a screen without room, the least of it, and where one must stand
// over the board, a press there that misses the note's buttons still reaches the board.
#pragma once

class QWidget;

namespace tesselka {

// Shows note, a window of the game's, beside game (the game's window).
void ShowBesideTheGame(QWidget& note, QWidget& game);

}  // namespace tesselka
