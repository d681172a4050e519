// SPDX-License-Identifier: MIT
// The game's command line: where Tesselka.dat lives, a puzzle to play (or today's), --help and
// --version. Read before the first window, so that a mistyped option costs the player nothing but a
// message.
#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "session/rules.h"

class QApplication;

namespace tesselka {

// The exit status for a command line the game cannot follow.
inline constexpr int kUsageError = 2;

struct StartOptions {
  // Set when the game is not to be played: 0 after --help or --version, kUsageError
  // otherwise; `output` then holds what goes to stdout, `error` what goes to stderr.
  std::optional<int> exitStatus;
  QString output;
  QString error;
  // The state file to play with: the bare file name (the current folder) unless a folder
  // was chosen, else its absolute path in that folder, in the file system's encoding.
  std::string statePath;
  // The language of the game's added texts ("ja", "en" ...); empty follows the system.
  QString language;
  // --puzzle: played as a new puzzle once the saved game is read, so that it is one undo away.
  std::optional<CodedPuzzle> puzzle;
  // --daily: today's puzzle, played as --puzzle's is; the date is read when it is played.
  bool daily = false;
};

// The game's name and version as QStandardPaths, QSettings and --version see them. Called
// before anything looks at the user's folders.
void NameApplication();

// Reads args (args[0] is the program) and prepares the chosen folder, creating it when it
// is missing. Help texts need a QCoreApplication to exist.
StartOptions ReadCommandLine(const QStringList& args);

// The same from the bytes the system passed: a folder named in bytes that are no UTF-8 text
// is refused, as any other folder would stand in for it.
StartOptions ReadCommandLine(const QByteArrayList& argv);

// The whole command line of main(): reads argv with a short-lived QCoreApplication (no
// display is needed for --help), prints the texts and returns the options.
StartOptions ReadCommandLine(int argc, char** argv);

// The toolkit, started on the display: where none can be opened (no DISPLAY or
// WAYLAND_DISPLAY, a display that refuses the connection, a window system that cannot start),
// prints a plain message in `language` on stderr and ends the process with kUsageError instead
// of the toolkit's abort. QT_QPA_PLATFORM is honoured as always.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv, const QString& language);

// The message for a window system that cannot be started, as the environment explains it.
QString NoDisplayMessage(const QString& language);

}  // namespace tesselka
