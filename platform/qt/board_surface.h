// SPDX-License-Identifier: MIT
// The board surface: a framed widget that shows the canvas and reports mouse and key events
// as the game's codes (buttons 1 left, 2 right, 4 middle; modifier bits 1 Shift, 2 Ctrl,
// 4 Alt; positions in interior pixels as reals).
#pragma once

#include <QFrame>
#include <functional>

#include "platform/canvas.h"

namespace tesselka {

class BoardSurface : public QFrame {
 public:
  BoardSurface(Canvas& canvas, QWidget* parent);

  // Sets the interior to width x height pixels; the outer size adds the frame. A new size
  // starts a new black image. The image has the screen's pixels: on a screen with more
  // pixels than the board (a device pixel ratio above 1) it is that much larger.
  void SetInteriorSize(int width, int height);
  // Told when the screen's ratio has changed (the window moved to another screen, or the
  // screen's scale changed) and the image has been started anew at it: the board must be
  // drawn again.
  std::function<void()> OnRatioChanged;
  int FrameThickness() const { return 2 * frameWidth(); }

  using MouseHandler = std::function<void(int button, int shift, double x, double y)>;
  MouseHandler OnMouseDown, OnMouseMove, OnMouseUp, OnDblClick;

  // Toolkit-to-game codes; the board's keys are the key table's, read by the shell's
  // BoardKeys as the surface takes them.
  static int ButtonCode(Qt::MouseButton b);
  static int ShiftCode(Qt::KeyboardModifiers m);
  static int KeyCode(int qtKey);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void Send(const MouseHandler& h, int button, QMouseEvent* e);
  // Whether a position in widget coordinates lies on the picture rather than its frame.
  bool InInterior(QPointF at) const;
  void CanvasChanged(const PixelRect& r);
  // Makes the image's ratio the screen's; true when it had to change.
  bool FollowRatio();
  void Flush();

  Canvas& canvas_;
  QRect pending_;  // changed part of the image not yet handed to the toolkit, in interior pixels
  bool flushQueued_ = false;
};

}  // namespace tesselka
