// SPDX-License-Identifier: MIT
// The smallest program of the game's kind: one window with one drop-down list and nothing
// else. Its start-up time, memory and idle cost are the floor the game is measured against.
//   --timer  also runs a 200 ms timer that does nothing: the floor for the result banner,
//            which redraws on a timer of that period
//   --paint  the same timer repaints a banner-sized picture (256 x 48) in a plain widget
//            each time: what the toolkit itself costs for showing such a change
//   --move   a 512 x 512 picture that is repainted whole when a mouse button is released
//            over it: the floor for one move on the board (press, motions, release and the
//            repaint that shows the drop)
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {

class Picture : public QWidget {
 public:
  Picture(QWidget* parent, QSize size, bool repaintOnRelease)
      : QWidget(parent), image_(size, QImage::Format_RGB32), repaintOnRelease_(repaintOnRelease) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::black);
  }

  void Tick() {
    image_.fill(++hue_ % 2 ? Qt::darkCyan : Qt::darkMagenta);
    update(QRect(QPoint(0, 0), image_.size()));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    if (!repaintOnRelease_) return;
    image_.fill(++hue_ % 2 ? Qt::darkCyan : Qt::darkMagenta);
    update();
  }

  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (const QRect& r : e->region().subtracted(image_.rect())) p.fillRect(r, Qt::black);
    const QRect shown = e->rect().intersected(image_.rect());
    p.drawImage(shown.topLeft(), image_, shown);
  }

 private:
  QImage image_;
  bool repaintOnRelease_;
  int hue_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool timer = false, paint = false, move = false;
  for (int i = 1; i < argc; ++i) {
    timer = timer || std::strcmp(argv[i], "--timer") == 0;
    paint = paint || std::strcmp(argv[i], "--paint") == 0;
    move = move || std::strcmp(argv[i], "--move") == 0;
  }

  QWidget window;
  window.setWindowTitle("Bare");
  auto* list = new QComboBox(&window);
  list->addItems({"4", "5", "6", "7", "8", "9", "10"});
  list->setGeometry(8, 20, 49, 20);
  Picture* picture = nullptr;
  if (paint) {
    picture = new Picture(&window, QSize(256, 48), false);
    picture->setGeometry(0, 48, 512, 512);
  } else if (move) {
    (new Picture(&window, QSize(512, 512), true))->setGeometry(0, 48, 512, 512);
  }
  window.resize(645, move ? 560 : 514);
  window.show();

  QTimer tick;
  tick.setInterval(200);
  QObject::connect(&tick, &QTimer::timeout, [picture] {
    if (picture) picture->Tick();
  });
  if (timer || paint) tick.start();
  return app.exec();
}
