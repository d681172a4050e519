// SPDX-License-Identifier: MIT
#include "app/side/beside_note.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/window/place_beside.h"
#include "platform/qt/board_surface.h"

namespace tesselka {

namespace {

// Hands the board the pointer's events that land on a note over it, from a press until its
// release, and the moves over it that a carried tile follows.
class PassToBoard : public QObject {
 public:
  PassToBoard(QWidget& note, QWidget& board) : QObject(&note), board_(&board) {
    QList<QWidget*> parts = note.findChildren<QWidget*>();
    parts.prepend(&note);
    for (QWidget* w : parts) {
      // The note's buttons stay its own: they are how it is dismissed.
      if (qobject_cast<QAbstractButton*>(w)) continue;
      w->setMouseTracking(true);
      w->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
        t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
      return QObject::eventFilter(watched, e);
    if (!board_ || !board_->isVisible()) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const QPointF global = m->globalPosition();
    const QPointF at = board_->mapFromGlobal(global);
    const bool over = QRectF(board_->rect()).contains(at);
    const bool press = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
    if (press && over) held_ = true;
    // A press that began on the note stays the note's, to its release.
    if (!held_ && !(t == QEvent::MouseMove && over && m->buttons() == Qt::NoButton)) return false;
    if (t == QEvent::MouseButtonRelease && m->buttons() == Qt::NoButton) held_ = false;
    QMouseEvent copy(t, at, global, m->button(), m->buttons(), m->modifiers(), m->pointingDevice());
    QCoreApplication::sendEvent(board_, &copy);
    return true;
  }

 private:
  QPointer<QWidget> board_;
  bool held_ = false;
};

// A window manager frames the note only after it is shown, and may put the frame around the
// place asked for the note itself: once the frame is known, the note is placed again. The
// toolkit learns the frame's size with no event of its own, so it is looked for a while.
class PlaceOnceFramed : public QObject {
 public:
  PlaceOnceFramed(QWidget& note, QWidget& game) : QObject(&note), note_(note), game_(&game) {
    timer_.setInterval(kLookMs);
    connect(&timer_, &QTimer::timeout, this, &PlaceOnceFramed::Look);
    timer_.start();
  }

 private:
  static constexpr int kLookMs = 50;
  static constexpr int kLooks = 60;  // three seconds: no window manager frames it later

  void Look() {
    if (note_.frameGeometry() != note_.geometry()) {
      if (game_) PlaceBeside(note_, *game_);
    } else if (++looks_ < kLooks) {
      return;
    }
    timer_.stop();
    deleteLater();
  }

  QWidget& note_;
  QPointer<QWidget> game_;
  QTimer timer_;
  int looks_ = 0;
};

}  // namespace

void ShowBesideTheGame(QWidget& note, QWidget& game) {
  // Play goes on: the note neither blocks the board nor takes the keys from it.
  note.setAttribute(Qt::WA_ShowWithoutActivating);
  note.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  note.setWindowModality(Qt::NonModal);
  if (auto* board = game.findChild<BoardSurface*>()) new PassToBoard(note, *board);
  note.show();
  // A message box takes its size only as it is shown.
  PlaceBeside(note, game);
  new PlaceOnceFramed(note, game);
}

}  // namespace tesselka
