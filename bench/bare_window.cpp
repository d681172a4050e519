// SPDX-License-Identifier: MIT
// The smallest program of the game's kind: one window with one drop-down list and nothing
// else. Its start-up time, memory and idle cost are the floor the game is measured against.
//   --timer  also runs a 200 ms timer that does nothing: the floor for the result banner,
//            which redraws on a timer of that period
//   --paint  the same timer repaints a banner-sized picture (256 x 48) in a plain widget
//            each time: what the toolkit itself costs for showing such a change
//   --move   what a move on the board must do at the least: a 512 x 512 picture in which
//            each motion with a button down repaints a tile-sized square under the pointer
//            and the one it left, the release repaints the whole picture, and the drop is
//            saved on a thread of its own as a 73-line file, atomically (write, fsync, rename,
//            fsync of the folder), into the current folder: the floor for one move
//   --release  the same picture repainted whole on the release and nothing else: the older,
//            lower floor for a move
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTile = 32;  // a cell of the game's default board
constexpr int kSavedLines = 73;

// One writer thread, started with the first save: each save a new file beside the old one,
// synced, renamed over it and the folder synced, as a save that survives a power cut needs.
class Saver {
 public:
  ~Saver() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void Save() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++wanted_;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || wanted_ != done_; });
      if (wanted_ == done_) return;
      done_ = wanted_;
      lock.unlock();
      Write();
      lock.lock();
    }
  }

  static void Write() {
    std::string text;
    for (int i = 0; i < kSavedLines; ++i) text += "0123456789ABCDEF\n";
    const int fd = open("Bare.dat.tmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    fsync(fd);
    close(fd);
    if (!written || std::rename("Bare.dat.tmp", "Bare.dat") != 0) return;
    const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    fsync(dir);
    close(dir);
  }

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  unsigned wanted_ = 0, done_ = 0;
  bool stop_ = false;
};

class Picture : public QWidget {
 public:
  Picture(QWidget* parent, QSize size, bool repaintOnRelease, Saver* saver = nullptr)
      : QWidget(parent),
        image_(size, QImage::Format_RGB32),
        repaintOnRelease_(repaintOnRelease),
        saver_(saver) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::black);
  }

  void Tick() {
    image_.fill(++hue_ % 2 ? Qt::darkCyan : Qt::darkMagenta);
    update(QRect(QPoint(0, 0), image_.size()));
  }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!saver_ || e->buttons() == Qt::NoButton) return;
    // The square the carried tile leaves and the one it comes to.
    const QRect at(e->position().toPoint() - QPoint(kTile / 2, kTile / 2), QSize(kTile, kTile));
    update(held_);
    update(at);
    held_ = at;
  }

  void mouseReleaseEvent(QMouseEvent*) override {
    if (!repaintOnRelease_) return;
    image_.fill(++hue_ % 2 ? Qt::darkCyan : Qt::darkMagenta);
    held_ = QRect();
    update();
    if (saver_) saver_->Save();
  }

  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (const QRect& r : e->region().subtracted(image_.rect())) p.fillRect(r, Qt::black);
    const QRect shown = e->rect().intersected(image_.rect());
    p.drawImage(shown.topLeft(), image_, shown);
    if (held_.intersects(e->rect())) p.fillRect(held_, Qt::yellow);
  }

 private:
  QImage image_;
  bool repaintOnRelease_;
  Saver* saver_;
  QRect held_;  // the carried tile's square, empty when nothing is carried
  int hue_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool timer = false, paint = false, move = false, release = false;
  for (int i = 1; i < argc; ++i) {
    timer = timer || std::strcmp(argv[i], "--timer") == 0;
    paint = paint || std::strcmp(argv[i], "--paint") == 0;
    move = move || std::strcmp(argv[i], "--move") == 0;
    release = release || std::strcmp(argv[i], "--release") == 0;
  }
  Saver saver;

  QWidget window;
  window.setWindowTitle("Bare");
  auto* list = new QComboBox(&window);
  list->addItems({"4", "5", "6", "7", "8", "9", "10"});
  list->setGeometry(8, 20, 49, 20);
  Picture* picture = nullptr;
  if (paint) {
    picture = new Picture(&window, QSize(256, 48), false);
    picture->setGeometry(0, 48, 512, 512);
  } else if (move || release) {
    (new Picture(&window, QSize(512, 512), true, move ? &saver : nullptr))
        ->setGeometry(0, 48, 512, 512);
  }
  window.resize(645, move || release ? 560 : 514);
  window.show();

  QTimer tick;
  tick.setInterval(200);
  QObject::connect(&tick, &QTimer::timeout, [picture] {
    if (picture) picture->Tick();
  });
  if (timer || paint) tick.start();
  return app.exec();
}
