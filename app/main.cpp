// SPDX-License-Identifier: MIT
#include <QApplication>

#include "app/command_line.h"
#include "app/language.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
  const tesselka::StartOptions options = tesselka::ReadCommandLine(argc, argv);
  if (options.exitStatus) return *options.exitStatus;
  QApplication app(argc, argv);
  tesselka::NameApplication();
  tesselka::InstallTranslations(app, options.language);
  // Lets desktops match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName("org.tesselka.Tesselka");
  tesselka::Form1 window(options.statePath);
  if (window.AlreadyRunning()) {
    tesselka::ShowAlreadyRunning(nullptr, window.StatePath());
    return 1;
  }
  window.show();
  return QApplication::exec();
}
