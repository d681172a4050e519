// SPDX-License-Identifier: MIT
// The window's size against the window manager's say. While the player drags the border, a
// window manager may drop the window's own resize to the fitted size (openbox does): the
// border then stays where the hand left it, the board cut off or a strip beside it that
// nothing paints. A maximise, which some window managers offer whatever the hints say, moves
// the window into a corner. Both are undone here, with the window's own fit.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <functional>

class QWidget;
class QWindow;

namespace tesselka {

class WindowSnap : public QObject {
 public:
  struct Hooks {
    std::function<QSize()> Wanted;     // the client size the window's layout asks for now
    std::function<void()> FitLargest;  // the largest board the screen has room for, fitted
  };
  WindowSnap(QWidget& window, Hooks hooks);

  // From the Resize handler, after the fit: asks again, for a while, until the window
  // manager has given the window the fitted size.
  void Resized();
  // From the window's state change: a maximised window goes back to a normal one where the
  // window manager had it, at its largest size, wholly on the screen.
  void StateChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QSize Confirmed() const;
  void Reported(QSize size);
  void AskAgain(QSize want);
  void Check();
  void Unmaximise();
  void FitLargest();

  QWidget& window_;
  Hooks hooks_;
  QTimer retry_;
  int triesLeft_ = 0;
  QWindow* watched_ = nullptr;  // the native window whose reported sizes are read
  QSize reported_;              // the size the window system last reported, if any
  bool restoring_ = false;      // un-maximised: waiting for the window manager's restore
  QSize normalSize_;            // the size and place before the maximise
  QPoint normalPlace_;
  bool placing_ = false;  // a maximise undone: kept on the screen once the size is taken
};

}  // namespace tesselka
