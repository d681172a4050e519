// SPDX-License-Identifier: MIT
#include "app/input/key_table.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QWidget>

namespace tesselka {

// The help texts are translated where they are shown, in the help window's context.
const std::array<KeyEntry, 21> kKeyTable = {{
    {"F1", KeyAction::Help, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "This help"),
     "the help window, with an About button"},
    {"F2", KeyAction::OpenEnds, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Marks open pipe ends and colours in pieces for a moment"),
     "mark open pipe ends and split colours for about 1.5 s"},
    {"F3", KeyAction::Statistics, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "The statistics window"), "the statistics window"},
    {"F4", KeyAction::Hint, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Hint: marks one tile and its cell for a moment; a puzzle solved after a "
                       "hint counts as solved, but not towards the best time or the fewest drops"),
     "hint: mark one tile and where it goes for about 1.5 s (no best time or drops after it)"},
    {"F5", KeyAction::MouseConfig, KeyScope::Board, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "The mouse configuration dialog (with the board focused)"),
     "the mouse configuration (board focused)"},
    {"F6", KeyAction::Symbols, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Colour-blind symbols on the tiles on or off (kept between runs)"),
     "colour-blind symbols on or off (kept between runs)"},
    {"Backspace, Delete", KeyAction::PutBack, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Puts the tiles in your hand back where they came from"),
     "put the held tiles back where they came from"},
    {"Ctrl+Z", KeyAction::Undo, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Undo"), "undo"},
    {"Ctrl+Shift+Z, Ctrl+Y", KeyAction::Redo, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Redo"), "redo"},
    {"Ctrl+R", KeyAction::Restart, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Restart: every tile back where the puzzle began (Ctrl+Z takes it back)"),
     "restart: every tile back where the puzzle began"},
    {"Ctrl+C", KeyAction::CopyCode, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Copies the puzzle's code, which makes this puzzle again, to the clipboard"),
     "copy the puzzle's code to the clipboard"},
    {"Ctrl+V", KeyAction::PlayCode, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Plays the puzzle whose code is on the clipboard, as a new puzzle"),
     "play the puzzle whose code is on the clipboard"},
    {"Ctrl+D", KeyAction::DailyPuzzle, KeyScope::Window, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Plays today's puzzle, the same for every player today, as a new puzzle"),
     "play today's puzzle, the same for every player on this date"},
    {"Left, Right, Up, Down", KeyAction::MoveCursor, KeyScope::Board, true,
     QT_TRANSLATE_NOOP(
         "tesselka::HelpWindow",
         "Show and move the keyboard cursor on the board; while tiles are held, carry them cell "
         "by cell"),
     "show and move the keyboard cursor; carry held tiles cell by cell (board focused)",
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "<b>Arrow keys</b>")},
    {"Space", KeyAction::LiftOrDrop, KeyScope::Board, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Lifts at the cursor as the left button would, or puts the held tiles down"),
     "lift at the cursor as the left button would, or put the held tiles down (board focused)"},
    {"Shift+Space, Ctrl+Space", KeyAction::LiftWithShiftOrCtrl, KeyScope::Board, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Lifts at the cursor as the left button with Shift or Ctrl would"),
     "lift as the left button with Shift or Ctrl would (board focused)"},
    {"Enter", KeyAction::PressFocusedButton, KeyScope::Window, true,
     QT_TRANSLATE_NOOP(
         "tesselka::HelpWindow",
         "Presses the focused button: End when it has the focus, otherwise Start, a new puzzle"),
     "the focused button: End when it has the focus, Start otherwise"},
    {"Esc", KeyAction::End, KeyScope::Window, true,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "End: saves and closes the game"),
     "End: save and close"},
    {"Alt+T, Alt+P, Alt+L", KeyAction::GoToList, KeyScope::Widgets, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Go to the Type, Piece or Level list"),
     "go to the Type, Piece or Level list"},
    {"Alt+S, Alt+E", KeyAction::StartOrEnd, KeyScope::Widgets, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow", "Start, End"), "Start, End"},
    {"Tab", KeyAction::MoveFocus, KeyScope::Widgets, false,
     QT_TRANSLATE_NOOP("tesselka::HelpWindow",
                       "Moves the focus between the board and the tool bar"),
     "move the focus between the board and the tool bar"},
}};

std::vector<QKeySequence> SequencesOf(const KeyEntry& e) {
  std::vector<QKeySequence> out;
  for (const QString& name : QString::fromLatin1(e.Keys).split(QStringLiteral(", "))) {
    out.emplace_back(QKeySequence::fromString(name, QKeySequence::PortableText));
    // The keypad's Enter is Enter too.
    if (name == QLatin1String("Enter")) out.emplace_back(Qt::Key_Return);
  }
  return out;
}

void BindWindowKeys(QWidget* window, const std::function<void(KeyAction)>& act) {
  for (const KeyEntry& e : kKeyTable) {
    if (e.Scope != KeyScope::Window) continue;
    for (const QKeySequence& k : SequencesOf(e)) {
      auto* shortcut = new QShortcut(k, window);
      shortcut->setAutoRepeat(e.Repeats);
      QObject::connect(shortcut, &QShortcut::activated, window, [act, a = e.Action] { act(a); });
    }
  }
}

std::optional<BoardKey> BoardKeyFor(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return BoardKey::Left;
    case Qt::Key_Right:
      return BoardKey::Right;
    case Qt::Key_Up:
      return BoardKey::Up;
    case Qt::Key_Down:
      return BoardKey::Down;
    case Qt::Key_Space:
      return BoardKey::Space;
    default:
      return std::nullopt;
  }
}

namespace {

QString Row(const QString& a, const QString& b, bool head = false) {
  const QString tag = head ? QStringLiteral("th") : QStringLiteral("td");
  return QStringLiteral("<tr><%1>%2</%1><%1>%3</%1></tr>").arg(tag, a, b);
}

// Every text that reaches here is marked for the translator in the table above.
QString HelpTr(const char* text) {
  return QCoreApplication::translate("tesselka::HelpWindow",
                                     text);  // marked with QT_TRANSLATE_NOOP
}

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

QString KeyTableHtml() {
  QString rows = Row(QCoreApplication::translate("tesselka::HelpWindow", "Key"),
                     QCoreApplication::translate("tesselka::HelpWindow", "What it does"), true);
  for (const KeyEntry& e : kKeyTable) rows += Row(KeyCell(e), HelpTr(e.HelpText));
  return rows;
}

}  // namespace tesselka
