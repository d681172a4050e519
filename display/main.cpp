#include <QApplication>

#include "display/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Lets desktops match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName("org.tesselka.Tesselka");
  tesselka::Form1 window;
  if (window.AlreadyRunning()) {
    tesselka::ShowAlreadyRunning(nullptr, window.StatePath());
    return 1;
  }
  window.show();
  return QApplication::exec();
}
