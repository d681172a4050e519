// SPDX-License-Identifier: MIT
// The board surface: a framed widget that paints the board in its paint event and reports
// mouse and key events as the game's codes (buttons 1 left, 2 right, 4 middle; modifier bits
// 1 Shift, 2 Ctrl, 4 Alt; positions in interior pixels as reals).
#pragma once

#include <QFrame>
#include <functional>
#include <memory>

#include "platform/canvas.h"
#include "platform/drawing.h"

namespace tesselka {

class BoardSurface : public QFrame {
 public:
  // The canvas keeps no pixels: it tells the surface which parts changed, and the surface
  // has them drawn when the toolkit paints.
  BoardSurface(Canvas& canvas, QWidget* parent);

  // Sets the interior to width x height pixels; the outer size adds the frame. A new size
  // starts a new black image. The image has the screen's pixels: on a screen with more
  // pixels than the board (a device pixel ratio above 1) it is that much larger.
  void SetInteriorSize(int width, int height);
  // Draws the given rectangle of the board (screen pixels) as the canvas shows it now, in
  // the paint event; unset, the board is black.
  std::function<void(Drawing& to, const PixelRect& area)> OnPaint;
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
  void Paint(Drawing& to, const PixelRect& area);
  // The board's picture, kept only while a modal dialog (the mouse configuration) is open
  // over the window: drawn once, then brought up to date part by part as it changes.
  void PaintKept(QPainter& p, const QRect& want, const PixelRect& area);

  Canvas& canvas_;
  std::unique_ptr<Canvas> kept_;
  QRect pending_;  // changed part of the image not yet handed to the toolkit, in interior pixels
  bool flushQueued_ = false;
};

}  // namespace tesselka
