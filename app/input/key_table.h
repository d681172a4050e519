// SPDX-License-Identifier: MIT
// Every key the game answers, in one table: what it does, and how the help window and the
// README say so. Each row names the call its keys make, so a key cannot do one thing and be
// documented as another, and a new key is one row: its keys, its call, its words.
#pragma once

#include <QKeySequence>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "session/game_session.h"
#include "session/rules.h"

class QWidget;

namespace tesselka {

enum class KeyScope {
  Window,   // wherever the focus is in the game's window; an open list keeps its keys
  Board,    // with the board focused
  Widgets,  // the toolkit's own: access keys of labels and buttons, Tab
};

// A key as the game reads it: the game's key code and its modifier bits (1 Shift, 2 Ctrl).
struct KeyPress {
  int Code = 0;
  int Shift = 0;
};

// What the keys reach in the shell, filled in by the window that binds them. A key that needs
// something new of the window gets a member here and a row that names it.
struct KeyShell {
  using Action = std::function<void(const KeyPress&)>;
  Action Help, OpenEnds, Statistics, Hint, MouseConfig, Symbols, CopyCode, PlayCode,
      DailyPuzzle, PressFocusedButton, End;
};

// The calls a row can name.
using SessionStep = StepOutcome (GameSession::*)();  // a step of the session: &GameSession::Undo
using ShellAction = KeyShell::Action KeyShell::*;    // an action of the shell: &KeyShell::Help
// Keyboard play: the session's Key, with the board key each of the row's key names stands for.
struct BoardPlay {
  std::array<BoardKey, 4> Keys;
};
struct ToolkitKey {};  // the toolkit answers the key itself; the row only documents it
using KeyCall = std::variant<ToolkitKey, SessionStep, ShellAction, BoardPlay>;

struct KeyEntry {
  const char* Keys;  // portable key names, ", " between them: what is bound and shown
  KeyCall Call;
  KeyScope Scope;
  bool Repeats;                    // held down, acts again and again; else once
  const char* HelpText;            // the help window's words (translated in the HelpWindow context)
  const char* ReadmeText;          // the README's words
  const char* HelpKeys = nullptr;  // the help's key cell when not the keys themselves
};

// The rows in the order the help window and the README show them.
extern const std::vector<KeyEntry> kKeyTable;

// The key sequences of an entry, one for each of its key names.
std::vector<QKeySequence> SequencesOf(const KeyEntry& e);

// Where the table's calls go: the session's steps, whose outcomes the window is told of, and
// the shell's actions.
struct KeyTargets {
  GameSession& Session;
  KeyShell Shell;
  std::function<void(const StepOutcome&)> After;
};

// Makes the call of entry e for a press of the entry's key name number `which`.
void Act(const KeyEntry& e, size_t which, const KeyPress& press, const KeyTargets& t);

// Binds the table's window-wide keys on window as its actions, each acting wherever the focus
// is in the window (an open list, a window of its own, keeps its keys).
void BindWindowKeys(QWidget* window, const std::shared_ptr<const KeyTargets>& t);

// The board row a key pressed on the focused board belongs to, whatever its modifiers, with
// the number of the key name it matched.
struct BoardRow {
  const KeyEntry* Entry;
  size_t Which;
};
std::optional<BoardRow> BoardRowFor(int qtKey);

// The help window's table of keys, in the player's language.
QString KeyTableHtml();

}  // namespace tesselka
