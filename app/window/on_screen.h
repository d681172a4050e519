// SPDX-License-Identifier: MIT
// The window's screens as the screen-fitting arithmetic sees them.
#pragma once

#include <QWidget>

#include "geometry/screen_fit.h"

namespace tesselka {

// A rectangle of the toolkit's as the screen-fitting arithmetic takes it.
ScreenRect ToRect(const QRect& r);

// The largest cell size, from cellSize down in steps of 2, whose window fits the available
// area of the screen the window is on, its window manager's frame included.
int CellSizeOnScreen(const QWidget& window, int cellSize, SurfaceFrame frame);

// Where the window (its position as move() takes it) goes so that the whole of it, its frame
// included, is on the available area of the screen it belongs to, by the smallest move; its
// present place when it is already there.
QPoint PositionOnScreen(const QWidget& window);

// Where the window goes, at its present size, with its top-left at `at` (as move() takes it)
// or as near to it as keeps the whole window on the screen it then belongs to.
QPoint PositionOnScreenFrom(const QWidget& window, QPoint at);

}  // namespace tesselka
