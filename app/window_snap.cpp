// SPDX-License-Identifier: MIT
#include "app/window_snap.h"

#include <QWidget>
#include <QWindow>

#include "app/on_screen.h"

namespace tesselka {

namespace {

// A drag of the border may be held still for a while before the button is let go; the
// window manager takes the size only then.
constexpr int kRetryMs = 100;
constexpr int kTries = 100;
constexpr int kRestoreMs = 300;

// The size the window manager last confirmed. The widget's own size is the one last asked
// for, which a window manager busy with a drag may have dropped without a word.
QSize Confirmed(const QWidget& w) {
  const QWindow* handle = w.windowHandle();
  return handle ? handle->geometry().size() : w.size();
}

}  // namespace

WindowSnap::WindowSnap(QWidget& window, Hooks hooks)
    : QObject(&window), window_(window), hooks_(std::move(hooks)) {
  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, [this] { Check(); });
}

void WindowSnap::Resized() {
  if (restoring_ && !window_.isMaximized() && window_.size() == normalSize_) {
    FitLargest();
    return;
  }
  triesLeft_ = kTries;
  if (Confirmed(window_) != hooks_.Wanted()) {
    retry_.start();
    return;
  }
  retry_.stop();
  if (placing_) {
    placing_ = false;
    // Where the window was before the maximise: the toolkit's own idea of the place can
    // still be the maximised one's, or none, while the window manager restores the window.
    const QPoint at = PositionOnScreenFrom(window_, normalPlace_);
    if (at != window_.pos()) window_.move(at);
  }
}

void WindowSnap::Check() {
  const QSize want = hooks_.Wanted();
  if (window_.isMinimized() || window_.isMaximized() || Confirmed(window_) == want ||
      --triesLeft_ <= 0) {
    retry_.stop();
    return;
  }
  // Asked again of the window manager even when the widget already counts on that size.
  if (window_.size() == want && window_.windowHandle())
    window_.windowHandle()->resize(want);
  else
    window_.resize(want);
}

void WindowSnap::StateChanged() {
  if (!window_.isMaximized() || restoring_) return;
  // The state comes before the window manager's resize to the maximised size.
  normalSize_ = window_.size();
  normalPlace_ = window_.pos();
  // After the toolkit has taken in the new state: changing it from inside its own handler
  // would be undone by what follows.
  QTimer::singleShot(0, this, [this] { Unmaximise(); });
}

void WindowSnap::Unmaximise() {
  if (!window_.isMaximized()) return;
  // The window manager puts a window back where and as large as it was before the
  // maximise, sometimes after its resize to the maximised size: the largest board is fitted
  // once the window has its old size again, or soon if it never changed.
  restoring_ = true;
  window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
  QTimer::singleShot(kRestoreMs, this, [this] {
    if (restoring_) FitLargest();  // no restore came: the window manager kept the size
  });
}

void WindowSnap::FitLargest() {
  restoring_ = false;
  placing_ = true;
  hooks_.FitLargest();
}

}  // namespace tesselka
