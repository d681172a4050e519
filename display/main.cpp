#include <QApplication>

#include "display/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tesselka::Form1 window;
  window.show();
  return app.exec();
}
