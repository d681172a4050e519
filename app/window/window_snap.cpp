// SPDX-License-Identifier: MIT
#include "app/window/window_snap.h"

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include "app/window/on_screen.h"

namespace tesselka {

namespace {

// A drag of the border may be held still for a while before the button is let go; the
// window manager takes the size only then.
constexpr int kRetryMs = 100;
constexpr int kTries = 100;
constexpr int kRestoreMs = 300;

}  // namespace

WindowSnap::WindowSnap(QWidget& window, Hooks hooks)
    : QObject(&window), window_(window), hooks_(std::move(hooks)) {
  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, [this] { Check(); });
}

// The size the window system last reported for the window. Neither the widget's size nor its
// native window's geometry will do: both take the size last asked for at once, and a window
// manager busy with a drag may drop that request without a word.
QSize WindowSnap::Confirmed() const {
  if (reported_.isValid()) return reported_;
  const QWindow* handle = window_.windowHandle();
  return handle ? handle->geometry().size() : window_.size();
}

bool WindowSnap::eventFilter(QObject* watched, QEvent* e) {
  // Only the window system resizes the native window: these events carry what it reported.
  if (watched == watched_ && e->type() == QEvent::Resize)
    Reported(static_cast<QResizeEvent*>(e)->size());
  return QObject::eventFilter(watched, e);
}

// A report need not reach the widget as a resize of its own (it already counts on the size
// it asked for), so the asking again starts from here as well. A window manager that answers
// every request with the same refusal does not start it over and over.
void WindowSnap::Reported(QSize size) {
  const bool changed = size != reported_;
  reported_ = size;
  if (!changed || restoring_ || !window_.isVisible() || size == hooks_.Wanted()) return;
  triesLeft_ = kTries;
  if (!retry_.isActive()) retry_.start();
}

void WindowSnap::Resized() {
  if (!watched_ && window_.windowHandle()) {
    watched_ = window_.windowHandle();
    watched_->installEventFilter(this);
  }
  if (restoring_ && !window_.isMaximized() && window_.size() == normalSize_) {
    FitLargest();
    return;
  }
  triesLeft_ = kTries;
  if (Confirmed() != hooks_.Wanted()) {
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
  if (window_.isMinimized() || window_.isMaximized() || Confirmed() == want || --triesLeft_ <= 0) {
    retry_.stop();
    return;
  }
  AskAgain(want);
}

// Asked again of the window manager even when the widget already counts on that size.
void WindowSnap::AskAgain(QSize want) {
  QWindow* handle = window_.windowHandle();
  if (window_.size() != want || !handle) {
    window_.resize(want);
    return;
  }
  // The native window ignores a request for the size it was last asked for: it is asked for
  // the size it really has first, which changes nothing on the screen.
  if (handle->geometry().size() == want && reported_.isValid()) handle->resize(reported_);
  handle->resize(want);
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
