// SPDX-License-Identifier: MIT
// Where the game's own windows (help, statistics) open: beside the game, not over its board.
#pragma once

class QWidget;

namespace tesselka {

// Moves w beside game: on the right where the screen has room, else on the left, else against
// the screen's edge farther from the game's middle, so that it covers as little as it can.
void PlaceBeside(QWidget& w, const QWidget& game);

}  // namespace tesselka
