// SPDX-License-Identifier: MIT
// The window's size and place: the board snapped to an even cell size by the border, the tool
// bar centred over it, the least and the largest window, a window kept within reach of the
// screen, the window manager's own placement waited for where the state file leaves it a say,
// and the keyboard focus asked for at the first show. The window tells it of its events; it changes
// the cell size and the geometry only.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

#include "geometry/window_fit.h"

class QWidget;

namespace tesselka {

class BoardSurface;
class WindowSnap;

class WindowSizer : public QObject {
 public:
  // cellSize is the game's; repaint draws the whole board once the window has its size.
  WindowSizer(QWidget& window, BoardSurface& board, QWidget& toolBar, int16_t& cellSize,
              std::function<void()> repaint);

  // The window's Resize handler: the cell size the client area fits, then FitWindow.
  void FitCellSize();
  // Sizes the board, the tool bar and the window to the cell size, clamped, and repaints.
  void FitWindow();
  // Start-up, before the window is shown: a hand-edited odd cell size is made even now rather
  // than by the first Resize, which would come while the window manager frames the window and
  // move it by the frame.
  void SettleCellSize();
  // A state file with a left but no usable top: the left is applied once the window manager
  // has placed the window as it places one started without a file.
  void PlaceLeftLater(int leftPixels) { leftOnly_ = leftPixels; }
  // A state file from another screen, or a board too large for this one, must not open any
  // part of the window out of the player's reach.
  void KeepOnScreen();

  // From the window's events.
  void Shown();
  void Moved();
  void Resized();
  void StateChanged();

 private:
  SurfaceFrame Frame() const;
  void PlaceLeftOnly();
  void FitLargest();

  QWidget& window_;
  BoardSurface& board_;
  QWidget& toolBar_;
  int16_t& cellSize_;
  std::function<void()> repaint_;
  WindowSnap* snap_ = nullptr;
  bool fitting_ = false;  // FitWindow's resize calls back into the Resize handler
  // The window manager's placement, in the order it happens: shown, then framed (the frame's
  // size is known).
  bool shown_ = false, framed_ = false;
  std::optional<int> leftOnly_;
};

}  // namespace tesselka
