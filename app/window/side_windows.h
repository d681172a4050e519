// SPDX-License-Identifier: MIT
// The game's own windows (help, statistics, notes) belong to the game's window: closing the
// game closes them too, so that none of them keeps the program, and the folder's lock, alive
// behind it.
#pragma once

class QWidget;

namespace tesselka {

// Closes every window the game's window owns that is still open.
void CloseSideWindows(QWidget& game);

}  // namespace tesselka
