// SPDX-License-Identifier: MIT
// Every key the game answers, in one table: what it does, and how the help window and the
// README say so. The window binds its keys from it and the board asks it what a key means, so
// a key cannot do one thing and be documented as another.
#pragma once

#include <QKeySequence>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

#include "session/rules.h"

namespace tesselka {

enum class KeyAction {
  Help,
  OpenEnds,
  Statistics,
  Hint,
  MouseConfig,
  Symbols,
  PutBack,
  Undo,
  Redo,
  Restart,
  CopyCode,
  PlayCode,
  DailyPuzzle,
  MoveCursor,
  LiftOrDrop,
  LiftWithShiftOrCtrl,
  PressFocusedButton,
  End,
  GoToList,
  StartOrEnd,
  MoveFocus,
};

enum class KeyScope {
  Window,   // wherever the focus is in the game's window; an open list keeps its keys
  Board,    // with the board focused
  Widgets,  // the toolkit's own: access keys of labels and buttons, Tab
};

struct KeyEntry {
  const char* Keys;  // portable key names, ", " between them: what is bound and shown
  KeyAction Action;
  KeyScope Scope;
  bool Repeats;                    // held down, acts again and again; else once
  const char* HelpText;            // the help window's words (translated in the HelpWindow context)
  const char* ReadmeText;          // the README's words
  const char* HelpKeys = nullptr;  // the help's key cell when not the keys themselves
};

extern const std::array<KeyEntry, 21> kKeyTable;

// The key sequences of an entry, one for each of its key names.
std::vector<QKeySequence> SequencesOf(const KeyEntry& e);

// Binds the table's window-wide keys on window, each telling act its action wherever the focus
// is in the window (an open list, a window of its own, keeps its keys).
void BindWindowKeys(QWidget* window, const std::function<void(KeyAction)>& act);

// What a key pressed on the focused board means to keyboard play, if anything.
std::optional<BoardKey> BoardKeyFor(int qtKey);

// The help window's table of keys, in the player's language.
QString KeyTableHtml();

}  // namespace tesselka
