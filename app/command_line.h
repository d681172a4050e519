// SPDX-License-Identifier: MIT
// The game's command line: where Tesselka.dat lives, --help and --version. Read before the
// first window, so that a mistyped option costs the player nothing but a message.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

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
};

// The game's name and version as QStandardPaths, QSettings and --version see them. Called
// before anything looks at the user's folders.
void NameApplication();

// Reads args (args[0] is the program) and prepares the chosen folder, creating it when it
// is missing. Help texts need a QCoreApplication to exist.
StartOptions ReadCommandLine(const QStringList& args);

// The whole command line of main(): reads argv with a short-lived QCoreApplication (no
// display is needed for --help), prints the texts and returns the options.
StartOptions ReadCommandLine(int argc, char** argv);

}  // namespace tesselka
