// SPDX-License-Identifier: MIT
#include "app/window/window_sizer.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include "app/window/on_screen.h"
#include "app/window/window_snap.h"
#include "platform/qt/board_surface.h"

namespace tesselka {

namespace {

// A window manager frames a window within moments of its showing; none has by then.
constexpr int kUnframedMs = 500;

}  // namespace

WindowSizer::WindowSizer(QWidget& window, BoardSurface& board, QWidget& toolBar, int16_t& cellSize,
                         std::function<void()> repaint)
    : QObject(&window),
      window_(window),
      board_(board),
      toolBar_(toolBar),
      cellSize_(cellSize),
      repaint_(std::move(repaint)) {
  // Some window managers offer to maximise any window they may resize, whatever the hint
  // says; with a maximum size, maximising gives the largest board's window and no more.
  const WindowLayout largest = LayoutFor(kMaxCellSize, Frame());
  window_.setMaximumSize(largest.ClientWidth, largest.ClientHeight);
  // And the smallest board's window as the least, so that a fast drag of the border cannot
  // leave the tool bar and the board cut off.
  const WindowLayout smallest = LayoutFor(kMinCellSize, Frame());
  window_.setMinimumSize(smallest.ClientWidth, smallest.ClientHeight);
  snap_ = new WindowSnap(window_, {[this] {
                                     const WindowLayout l = LayoutFor(cellSize_, Frame());
                                     return QSize(l.ClientWidth, l.ClientHeight);
                                   },
                                   [this] { FitLargest(); }});
}

SurfaceFrame WindowSizer::Frame() const {
  return {board_.FrameThickness(), board_.FrameThickness()};
}

void WindowSizer::FitCellSize() {
  if (window_.isMinimized()) return;
  cellSize_ = static_cast<int16_t>(CellSizeForClient(window_.width(), window_.height(), Frame()));
  FitWindow();
}

void WindowSizer::FitWindow() {
  if (fitting_) return;
  fitting_ = true;
  cellSize_ = static_cast<int16_t>(ClampCellSize(cellSize_));
  const WindowLayout l = LayoutFor(cellSize_, Frame());
  board_.SetInteriorSize(kBoardSize * cellSize_, kBoardSize * cellSize_);
  board_.move(l.BoardLeft, kBoardTop);
  toolBar_.move(l.ToolBarLeft, 0);
  window_.resize(l.ClientWidth, l.ClientHeight);
  fitting_ = false;
  repaint_();
}

void WindowSizer::SettleCellSize() {
  cellSize_ = static_cast<int16_t>(SettledCellSize(cellSize_, Frame()));
}

// The largest board the screen the window is on has room for, its frame included.
void WindowSizer::FitLargest() {
  cellSize_ = static_cast<int16_t>(CellSizeOnScreen(window_, kMaxCellSize, Frame()));
  FitWindow();
}

// Once framed by the window manager the window is looked at again, its frame now counted. A
// part of the board off the screen could be a row of tiles the player never sees, so the
// whole window comes onto it, at a smaller board when the saved one does not fit.
void WindowSizer::KeepOnScreen() {
  if (window_.isMinimized()) return;
  const int fits = CellSizeOnScreen(window_, cellSize_, Frame());
  if (fits != cellSize_) {
    cellSize_ = static_cast<int16_t>(fits);
    FitWindow();
  }
  // A Wayland compositor places the windows itself and tells no client where they are.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) return;
  const QPoint at = PositionOnScreen(window_);
  if (at != window_.pos()) window_.move(at);
}

void WindowSizer::PlaceLeftOnly() {
  if (!leftOnly_) return;
  window_.move(*leftOnly_, window_.pos().y());
  leftOnly_.reset();
}

void WindowSizer::Shown() {
  if (shown_) return;
  shown_ = true;
  // Keys work from the first moment: without a window manager to give it the focus, the
  // window asks for it itself (once mapped, if it is not yet).
  window_.activateWindow();
  // With no window manager nothing frames the window: the left is applied all the same.
  QTimer::singleShot(kUnframedMs, this, [this] {
    if (!framed_) PlaceLeftOnly();
  });
  QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
}

void WindowSizer::Moved() {
  // A window manager frames the window after it is shown and moves it to make room; only
  // then is the frame's size known.
  if (shown_ && !framed_ && window_.frameGeometry() != window_.geometry()) {
    framed_ = true;
    QTimer::singleShot(0, this, [this] {
      PlaceLeftOnly();
      KeepOnScreen();
    });
  }
}

void WindowSizer::Resized() {
  FitCellSize();
  // The whole window again: a window manager that grew the window while the fit was on its
  // way leaves a part that nothing would paint otherwise.
  window_.update();
  if (window_.isVisible()) snap_->Resized();
}

void WindowSizer::StateChanged() {
  snap_->StateChanged();
}

}  // namespace tesselka
