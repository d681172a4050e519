// SPDX-License-Identifier: MIT
#include "app/player_aids.h"

#include <QShortcut>
#include <QWidget>
#include <utility>

#include "app/help_window.h"
#include "app/open_ends_overlay.h"
#include "app/place_beside.h"
#include "app/pointer_shapes.h"
#include "platform/qt/board_surface.h"
#include "play/put_back.h"

namespace tesselka {

PlayerAids::PlayerAids(QWidget* window, Game& game, BoardSurface* board,
                       const ToolBarControls& controls, QString statePath)
    : QObject(window),
      window_(window),
      game_(game),
      statePath_(std::move(statePath)),
      pointer_(new PointerShapes(game, board)),
      overlay_(new OpenEndsOverlay(game.State, board)) {
  InstallToolTips(controls, board);
  // Window-wide like Enter and Esc: they work wherever the focus is in the window, and an
  // open list, a window of its own, keeps its keys.
  // A key held down acts once: a put-back repeated would be nothing but noise.
  auto key = [this](Qt::Key k, void (PlayerAids::*act)()) {
    auto* shortcut = new QShortcut(QKeySequence(k), window_);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, act);
  };
  key(Qt::Key_F1, &PlayerAids::ShowHelp);
  key(Qt::Key_F2, &PlayerAids::MarkOpenEnds);
  key(Qt::Key_Backspace, &PlayerAids::PutBackHeld);
  key(Qt::Key_Delete, &PlayerAids::PutBackHeld);
}

HelpWindow* PlayerAids::Help() const {
  return help_.data();
}

void PlayerAids::ShowHelp() {
  // A QPointer turns null when its window is destroyed, so the next call builds and places a new
  // one; an existing window is not placed again here.
  if (help_ == nullptr) {
    help_ = new HelpWindow(window_, statePath_);
    PlaceBeside(*help_, *window_);
  }
  // Handed over at each call, since the mouse settings can change between two.
  help_->Present(game_.State.MouseConfig);
}

void PlayerAids::MarkOpenEnds() {
  overlay_->ShowMarks();
}

void PlayerAids::PutBackHeld() {
  PutBackHold(game_);
}

}  // namespace tesselka
