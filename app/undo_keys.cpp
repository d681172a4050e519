// SPDX-License-Identifier: MIT
#include "app/undo_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace tesselka {

// Binds three key combinations to the two callbacks through shortcuts that the window owns. Each
// connection keeps its own copy of the callback, so the caller's function objects need not outlive
// this call.
void AddUndoKeys(QWidget* window, const std::function<void()>& undo,
                 const std::function<void()>& redo) {
  auto add = [window](QKeyCombination key, const std::function<void()>& act) {
    auto* s = new QShortcut(QKeySequence(key), window);
    s->setAutoRepeat(true);  // held down, it walks back step by step
    QObject::connect(s, &QShortcut::activated, window, act);
  };
  add(Qt::CTRL | Qt::Key_Z, undo);
  add(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, redo);
  add(Qt::CTRL | Qt::Key_Y, redo);
}

}  // namespace tesselka
