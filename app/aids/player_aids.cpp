// SPDX-License-Identifier: MIT
#include "app/aids/player_aids.h"

#include <QWidget>
#include <utility>

#include "app/access/board_speaker.h"
#include "app/aids/first_steps.h"
#include "app/aids/help_window.h"
#include "app/aids/hint_overlay.h"
#include "app/aids/open_ends_overlay.h"
#include "app/aids/puzzle_codes.h"
#include "app/input/pointer_shapes.h"
#include "app/window/place_beside.h"
#include "platform/qt/board_surface.h"

namespace tesselka {

// The window owns this object through QObject. The game is held by reference, here and in the
// overlay, so it must outlive them.
PlayerAids::PlayerAids(QWidget* window, Game& game, BoardSurface* board,
                       const ToolBarControls& controls, QString statePath)
    : QObject(window),
      window_(window),
      game_(game),
      statePath_(std::move(statePath)),
      pointer_(new PointerShapes(game, board)),
      overlay_(new OpenEndsOverlay(game.State, board)),
      hint_(new HintOverlay(board)),
      board_(board) {
  InstallToolTips(controls, board);
  // The tip asks at the moment it would appear, so none covers the board while tiles are carried.
  InstallBoardTip(board, [&game] { return game.State.Hold.Holding(); });
}

HelpWindow* PlayerAids::Help() const {
  return help_.data();
}

// The window is made and placed at the first call; later calls reuse it, and Present refreshes the
// mouse letters each time.
void PlayerAids::ShowHelp() {
  if (help_ == nullptr) {
    help_ = new HelpWindow(window_, statePath_);
    PlaceBeside(*help_, *window_);
  }
  help_->Present(game_.State.MouseConfig);
}

// The speaker can be null, and then the marks are shown without being spoken.
void PlayerAids::MarkOpenEnds() {
  overlay_->ShowMarks();
  if (BoardSpeaker* s = BoardSpeaker::Of(board_)) s->SayOpenEnds();
}

void PlayerAids::MarkHint(const std::optional<HintMark>& hint) {
  BoardSpeaker* speaker = BoardSpeaker::Of(board_);
  if (hint) {
    hint_->ShowHint(*hint, game_.State.CellSize);
    if (speaker) speaker->SayHint(*hint);
    return;
  }
  // Marks from an earlier hint may still be showing and would contradict the note.
  hint_->HideMarks();
  // Without a hint there are two cases, told apart by the result state: a solved board, or one
  // whose tiles do not fit the puzzle.
  const QString note = game_.State.ResultState != kNoResult
                           ? tr("The puzzle is solved: there is nothing to hint.")
                           : tr("No tile has a place to show: the board does not match the "
                                "puzzle's tiles.");
  ShowBoardNote(board_, note);
  if (speaker) speaker->Say(note);
}

}  // namespace tesselka
