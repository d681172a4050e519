// SPDX-License-Identifier: MIT
#include "app/input/key_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace tesselka {

// The help texts are translated where they are shown, in the help window's context.
const std::vector<KeyEntry> kKeyTable = {
    {"F1", &KeyShell::Help, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "This help"),
     "the help window, with an About button"},
    {"F2", &KeyShell::OpenEnds, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Marks open pipe ends and colours in pieces for a moment"),
     "mark open pipe ends and split colours for about 1.5 s"},
    {"F3", &KeyShell::Statistics, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "The statistics window"), "the statistics window"},
    {"F4", &KeyShell::Hint, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Hint: marks one tile and its cell for a moment; a puzzle solved after a "
                       "hint counts as solved, but not towards the best time or the fewest drops"),
     "hint: mark one tile and where it goes for about 1.5 s (no best time or drops after it)"},
    {"F5", &KeyShell::MouseConfig, KeyScope::Board, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "The mouse configuration dialog (with the board focused)"),
     "the mouse configuration (board focused)"},
    {"F6", &KeyShell::Symbols, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Colour-blind symbols on the tiles on or off (kept between runs)"),
     "colour-blind symbols on or off (kept between runs)"},
    {"Backspace, Delete", &GameSession::PutBack, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Puts the tiles in your hand back where they came from"),
     "put the held tiles back where they came from"},
    {"Ctrl+Z", &GameSession::Undo, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Undo"), "undo"},
    {"Ctrl+Shift+Z, Ctrl+Y", &GameSession::Redo, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Redo"), "redo"},
    {"Ctrl+R", &GameSession::Restart, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Restart: every tile back where the puzzle began (Ctrl+Z takes it back)"),
     "restart: every tile back where the puzzle began"},
    {"Ctrl+C", &KeyShell::CopyCode, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Copies the puzzle's code, which makes this puzzle again, to the clipboard"),
     "copy the puzzle's code to the clipboard"},
    {"Ctrl+V", &KeyShell::PlayCode, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Plays the puzzle whose code is on the clipboard, as a new puzzle"),
     "play the puzzle whose code is on the clipboard"},
    {"Ctrl+D", &KeyShell::DailyPuzzle, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Plays today's puzzle, the same for every player today, as a new puzzle"),
     "play today's puzzle, the same for every player on this date"},
    {"Left, Right, Up, Down",
     BoardPlay{{BoardKey::Left, BoardKey::Right, BoardKey::Up, BoardKey::Down}}, KeyScope::Board,
     true,
     QT_TRANSLATE_NOOP(
         "tesselka::HelpWindow",
         "Show and move the keyboard cursor on the board; while tiles are held, carry them cell "
         "by cell"),
     "show and move the keyboard cursor; carry held tiles cell by cell (board focused)",
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "<b>Arrow keys</b>")},
    {"Space", BoardPlay{{BoardKey::Space}}, KeyScope::Board, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Lifts at the cursor as the left button would, or puts the held tiles down"),
     "lift at the cursor as the left button would, or put the held tiles down (board focused)"},
    {"Shift+Space, Ctrl+Space", BoardPlay{{BoardKey::Space, BoardKey::Space}}, KeyScope::Board,
     false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Lifts at the cursor as the left button with Shift or Ctrl would"),
     "lift as the left button with Shift or Ctrl would (board focused)"},
    {"Enter", &KeyShell::PressFocusedButton, KeyScope::Window, true,
     QT_TRANSLATE_NOOP(
         "tesselka::HelpWindow",
         "Presses the focused button: End when it has the focus, otherwise Start, a new puzzle"),
     "the focused button: End when it has the focus, Start otherwise"},
    {"Esc", &KeyShell::End, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "End: saves and closes the game"),
     "End: save and close"},
    {"Alt+T, Alt+P, Alt+L", ToolkitKey{}, KeyScope::Widgets, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Go to the Type, Piece or Level list"),
     "go to the Type, Piece or Level list"},
    {"Alt+S, Alt+E", ToolkitKey{}, KeyScope::Widgets, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Start, End"), "Start, End"},
    {"Tab", ToolkitKey{}, KeyScope::Widgets, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Moves the focus between the board and the tool bar"),
     "move the focus between the board and the tool bar"},
};

// Splits the row's Keys at each comma and space, then parses every name by itself. Unsplit,
// QKeySequence would read "Ctrl+Shift+Z, Ctrl+Y" as one sequence of two strokes, pressed one after
// the other, instead of two alternatives. Positions follow the order of the names, except that
// Enter yields two entries, so a name after it in the same row would sit one place later than its
// name number.
std::vector<QKeySequence> SequencesOf(const KeyEntry& e) {
  std::vector<QKeySequence> out;
  for (const QString& name : QString::fromLatin1(e.Keys).split(QStringLiteral(", "))) {
    // PortableText keeps the names in the table independent of the player's language and platform.
    out.emplace_back(QKeySequence::fromString(name, QKeySequence::PortableText));
    // The keypad's Enter is Enter too.
    if (name == QLatin1String("Enter")) out.emplace_back(Qt::Key_Return);
  }
  return out;
}

// Dispatches on the kind of call the row holds. A ToolkitKey matches no branch, so such a row does
// nothing here. Only the two branches that go to the session report an outcome through After; a
// shell action reports nothing.
void Act(const KeyEntry& e, size_t which, const KeyPress& press, const KeyTargets& t) {
  if (const auto* step = std::get_if<SessionStep>(&e.Call)) {
    const StepOutcome o = (t.Session.*(*step))();
    if (t.After) t.After(o);
  } else if (const auto* action = std::get_if<ShellAction>(&e.Call)) {
    // An action the window left unset is an empty std::function, and calling one would throw, so
    // its key does nothing instead.
    if (const KeyShell::Action& a = t.Shell.*(*action)) a(press);
  } else if (const auto* play = std::get_if<BoardPlay>(&e.Call)) {
    // `which` picks the board key: for the arrow row, 1 gives BoardKey::Right. at() throws only
    // from 4 upwards; a row with fewer keys has the rest of its array value-initialised, so
    // `which` must stay below the row's number of key names. The modifiers travel separately in
    // press.Shift.
    const StepOutcome o = t.Session.Key(play->Keys.at(which), press.Shift);
    if (t.After) t.After(o);
  }
}

// Call it once per window: a second set of actions with the same keys would make the shortcuts
// ambiguous, and Qt then does not trigger them. The window owns the actions.
void BindWindowKeys(QWidget* window, const std::shared_ptr<const KeyTargets>& t) {
  for (const KeyEntry& e : kKeyTable) {
    if (e.Scope != KeyScope::Window) continue;
    // One action a row: window-wide shortcuts, as Qt keeps them.
    auto* action = new QAction(window);
    const std::vector<QKeySequence> keys = SequencesOf(e);
    action->setShortcuts(QList<QKeySequence>(keys.begin(), keys.end()));
    action->setShortcutContext(Qt::WindowShortcut);
    // Qt actions repeat by default while the key is held, so rows such as Restart have to switch
    // it off.
    action->setAutoRepeat(e.Repeats);
    // A shortcut works only once its action belongs to a widget.
    window->addAction(action);
    // The lambda shares ownership of the targets, but they hold the session by reference, so the
    // session must outlive the window's actions. Keeping &e is sound because the table is const
    // and never moves its rows. The fixed 0 and empty press suffice for session steps and shell
    // actions that ignore the press; a BoardPlay row given Window scope would play just its first
    // key.
    QObject::connect(action, &QAction::triggered, window, [t, &e] { Act(e, 0, {}, *t); });
  }
}

// The first match in table order wins, and nullopt means that no board row uses the key.
std::optional<BoardRow> BoardRowFor(int qtKey) {
  for (const KeyEntry& e : kKeyTable) {
    if (e.Scope != KeyScope::Board) continue;
    const std::vector<QKeySequence> keys = SequencesOf(e);
    // key() drops the modifiers, so Space pressed with Shift finds the plain Space row with number
    // 0. Qt::Key_Up finds the arrow row with number 2, which Act uses as its index into
    // BoardPlay's Keys.
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i][0].key() == qtKey) return BoardRow{&e, i};
  }
  return std::nullopt;
}

namespace {

QString Row(const QString& a, const QString& b, bool head = false) {
  const QString tag = head ? QStringLiteral("th") : QStringLiteral("td");
  // One arg() call with all three texts fills them in a single pass, so a "%1" inside a cell is
  // left alone. The cells go in as HTML, unescaped, which lets them carry bold tags.
  return QStringLiteral("<tr><%1>%2</%1><%1>%3</%1></tr>").arg(tag, a, b);
}

// Every text that reaches here is marked for the translator in the table above.
QString HelpTr(const char* text) {
  // Looked up at each call, so the translators must be installed before the help is built. A text
  // without a translation comes back in English.
  return QCoreApplication::translate("tesselka::HelpWindow",
                                     text);  // marked with QT_TRANSLATE_NOOP
}

// "Backspace, Delete" becomes two bold names joined by a comma. A row with HelpKeys shows that
// text instead, always followed by the note on board focus, so HelpKeys suits only Board rows.
QString KeyCell(const KeyEntry& e) {
  if (e.HelpKeys)
    return QCoreApplication::translate("tesselka::HelpWindow", "%1 (with the board focused)")
        .arg(HelpTr(e.HelpKeys));
  QStringList keys;
  for (const QString& name : QString::fromLatin1(e.Keys).split(QStringLiteral(", ")))
    keys << QStringLiteral("<b>%1</b>").arg(name);
  return keys.join(QStringLiteral(", "));
}

}  // namespace

// Returns bare table rows, heading first; the caller supplies the enclosing table element. Rows of
// every scope are listed, including those the toolkit answers.
QString KeyTableHtml() {
  QString rows = Row(QCoreApplication::translate("tesselka::HelpWindow", "Key"),
                     QCoreApplication::translate("tesselka::HelpWindow", "What it does"), true);
  for (const KeyEntry& e : kKeyTable) rows += Row(KeyCell(e), HelpTr(e.HelpText));
  return rows;
}

}  // namespace tesselka
