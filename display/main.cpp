#include <QApplication>

#include "display/main_window.h"
#include "display/window/command_line.h"

int main(int argc, char** argv) {
  const tesselka::StartOptions options = tesselka::ReadCommandLine(argc, argv);
  if (options.exitStatus) return *options.exitStatus;
  QApplication app(argc, argv);
  tesselka::NameApplication();
  // Lets desktops match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName("org.tesselka.Tesselka");
  tesselka::Form1 window(options.statePath);
  window.show();
  return QApplication::exec();
}
