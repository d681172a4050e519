// SPDX-License-Identifier: MIT
// The undo and redo keys of the main window: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo,
// wherever the focus is in the window. An open list keeps keys for itself, as its own
// window takes them while it is open.
#pragma once

#include <functional>

class QWidget;

namespace tesselka {

void AddUndoKeys(QWidget* window, const std::function<void()>& undo,
                 const std::function<void()>& redo);

}  // namespace tesselka
