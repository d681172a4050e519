// SPDX-License-Identifier: MIT
#include <QApplication>

#include "app/command_line.h"
#include "app/game_lock.h"
#include "app/language.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
  const tesselka::StartOptions options = tesselka::ReadCommandLine(argc, argv);
  if (options.exitStatus) return *options.exitStatus;
  QApplication app(argc, argv);
  tesselka::NameApplication();
  tesselka::InstallTranslations(app, options.language);
  // One game per folder, settled before anything is built or read: a second start says so
  // and leaves the folder alone.
  tesselka::GameLock lock(options.statePath);
  if (lock.HeldElsewhere()) {
    tesselka::ShowAlreadyRunning(nullptr, options.statePath);
    return 1;
  }
  // Lets desktops match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName("org.tesselka.Tesselka");
  tesselka::Form1 window(options.statePath, tesselka::Random::ClockSeed(), &lock);
  window.show();
  return QApplication::exec();
}
