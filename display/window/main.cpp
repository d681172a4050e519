#include <QApplication>

#include "display/window/language.h"
#include "display/window/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tesselka::InstallTranslations(app);
  // Lets desktops match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName("org.tesselka.Tesselka");
  tesselka::Form1 window;
  window.show();
  return QApplication::exec();
}
