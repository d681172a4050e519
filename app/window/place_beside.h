// SPDX-License-Identifier: MIT
// Where the game's own windows (help, statistics) open: beside the game, not over its board,
// and as plain windows of their own that the window manager never keeps above the game.
#pragma once

class QWidget;

namespace tesselka {

// Moves w beside game where the screen has room, else where it covers least of the board
// (PlaceBesideGame).
void PlaceBeside(QWidget& w, const QWidget& game);

// Called as w, a window with the game as its parent (which owns it and closes it with the
// game), is about to be shown: moves it beside the game, and drops the transient parent Qt
// gives such a window, which lets the window manager keep it above the game and hide the
// board. The window itself must be a plain Qt::Window, not a dialog, for the same reason.
void OpenBesideTheGame(QWidget& w);

}  // namespace tesselka
