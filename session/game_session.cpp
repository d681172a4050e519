// SPDX-License-Identifier: MIT
#include "session/game_session.h"

#include "generator/new_puzzle.h"
#include "generator/puzzle_code.h"
#include "generator/tray.h"
#include "persist/files/file_io.h"
#include "persist/state_file/puzzle_seed_file.h"
#include "play/check_solution.h"
#include "play/drag_drop.h"
#include "play/pick_up.h"
#include "play/put_back.h"
#include "session/list_choices.h"

namespace tesselka {

namespace {

// A solution no code can make (a hand-edited file's) still has a tray when each of its cells
// is a colour the group count covers, and the tray keeps every tile.
bool LayOutSolutionTray(GameState& s) {
  if (s.GroupCount < 1 || s.GroupCount > kMaxColors) return false;
  GroupSizes groupSize{};
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      const int16_t c = s.SolColor[y][x];
      if (c < 1 || c > s.GroupCount) return false;
      ++groupSize[c];
    }
  GameState laid = s;
  laid.BoardColor = {};
  laid.BoardLinks = {};
  Random rng(PuzzleKey(s));
  LayOutTray(laid, groupSize, rng);
  int tiles = 0;
  for (const auto& row : laid.BoardColor)
    for (int16_t c : row) tiles += c > 0;
  if (tiles != s.Level * s.Level) return false;
  s = laid;
  return true;
}

// The tiles where the puzzle began: its code's tray, the same as a new game of the code.
bool LayOutStart(GameState& s) {
  if (const std::optional<CodedPuzzle> p = PuzzleOf(s)) {
    MakeCodedPuzzle(s, *p);
    return true;
  }
  return LayOutSolutionTray(s);
}

}  // namespace

void GameSession::Relay::Connect(Screen* drawing, BannerClock* clock) {
  drawing_ = drawing ? drawing : &headless_;
  clock_ = clock;
}

void GameSession::Relay::SetBannerTimer(bool on) {
  drawing_->SetBannerTimer(on);
  if (clock_) clock_->Run(on);
}

GameSession::~GameSession() {
  if (game_.View == &relay_) game_.View = &game_.Headless;
}

void GameSession::Connect(Ports ports) {
  ports_ = ports;
  relay_.Connect(ports.Drawing, ports.Banner);
  game_.View = &relay_;
}

StepOutcome GameSession::Begin() const {
  StepOutcome o;
  o.ResultBefore = game_.State.ResultState;
  return o;
}

StepOutcome GameSession::Finish(StepOutcome o) {
  const GameState& s = game_.State;
  o.ResultAfter = s.ResultState;
  if (o.Step) o.Step = history_.Record(s);
  if (ports_.Record) {
    // The drop is counted before the record looks: the drop that solves a puzzle is its last.
    if (o.Dropped) ports_.Record->Dropped();
    if (o.RecordLooks()) ports_.Record->Seen(CheckedSightingOf(s));
  }
  if (o.Changed && ports_.Saver) ports_.Saver->SaveSoon();
  return o;
}

StartResult GameSession::Open(const std::string& statePath, int16_t twipsX, int16_t twipsY,
                              StartingWindow* window) {
  return Begun(StartFromFile(game_, statePath, twipsX, twipsY), window);
}

StartResult GameSession::Start(const SavedGame* saved, int16_t twipsX, int16_t twipsY,
                               StartingWindow* window) {
  return Begun(StartGame(game_, saved, twipsX, twipsY), window);
}

StartResult GameSession::Begun(StartResult r, StartingWindow* window) {
  history_.Start(game_.State);
  // Told only now: with its seed taken back, the puzzle has the code it keeps.
  if (ports_.Record) ports_.Record->Seen(CheckedSightingOf(game_.State));
  if (window) {
    window->ShowChoices();
    if (r.WindowLeft) window->PlaceAt(*r.WindowLeft, r.WindowTop);
    window->FitToBoard();
  }
  return r;
}

StepOutcome GameSession::Press(int button, int shift, double x, double y) {
  StepOutcome o = Begin();
  // Read before the press: lifting a tile of a solved board takes its banner away.
  resultAtPress_ = o.ResultBefore != kNoResult;
  resultFromClick_ = false;
  o.Lifted = PickUp(game_, button, shift, x, y);
  return Finish(o);
}

StepOutcome GameSession::Move(int button, int shift, double x, double y) {
  DragMove(game_, button, shift, x, y);
  return Finish(Begin());
}

StepOutcome GameSession::Release(int button, int shift, double x, double y) {
  StepOutcome o = Begin();
  const DropResult r = Drop(game_, button, shift, x, y);
  o.Dropped = r == DropResult::Dropped;
  o.Refused = r == DropResult::Refused;
  o.Step = o.Changed = o.Dropped;
  resultFromClick_ = !resultAtPress_ && game_.State.ResultState != kNoResult;
  return Finish(o);
}

StepOutcome GameSession::DoubleClick(int button, int shift, double x, double y) {
  if (game_.State.ResultState != kNoResult) {
    // Only a double click begun after the result was shown means "next puzzle": when its
    // first click was the drop that finished the puzzle, the player has not seen the banner.
    if (!resultFromClick_) return NewPuzzle();
    return Finish(Begin());
  }
  // The toolkit turns the second press of a quick pair into a double click; without a
  // result it is an ordinary press, so a tile can be taken up again at once.
  return Press(button, shift, x, y);
}

StepOutcome GameSession::Key(BoardKey key, int shift) {
  StepOutcome o = Begin();
  switch (PlayKey(game_, cursor_, key, shift)) {
    case KeyOutcome::Lifted:
      o.Lifted = true;
      break;
    case KeyOutcome::Dropped:
      o.Dropped = o.Step = o.Changed = true;
      break;
    case KeyOutcome::Refused:
      o.Refused = true;
      break;
    case KeyOutcome::PutBack:
      o.PutBack = true;
      break;
    default:
      break;
  }
  return Finish(o);
}

void GameSession::HideKeyCursor() {
  HideCursor(game_, cursor_);
}

StepOutcome GameSession::NewPuzzle() {
  StepOutcome o = Begin();
  tesselka::NewPuzzle(game_);
  o.NewPuzzle = o.Step = o.Changed = true;
  return Finish(o);
}

StepOutcome GameSession::ChooseType(int index) {
  StepOutcome o = Begin();
  const int16_t before = game_.State.BackType;
  OnTypeClick(game_, index);
  o.Changed = game_.State.BackType != before;
  return Finish(o);
}

StepOutcome GameSession::ChoosePiece(int16_t pieceCode) {
  StepOutcome o = Begin();
  OnPieceClick(game_, pieceCode);
  o.NewPuzzle = o.Step = o.Changed = true;
  return Finish(o);
}

StepOutcome GameSession::ChooseLevel(int16_t level) {
  StepOutcome o = Begin();
  OnLevelClick(game_, level);
  o.NewPuzzle = o.Step = o.Changed = true;
  return Finish(o);
}

StepOutcome GameSession::MouseConfigEdited(const std::string& before) {
  StepOutcome o = Begin();
  o.Changed = game_.State.MouseConfig != before;
  return Finish(o);
}

StepOutcome GameSession::Restart() {
  StepOutcome o = Begin();
  // Worked out first: a restart that cannot be done leaves even the hand as it is.
  GameState start = game_.State;
  if (!LayOutStart(start)) {
    o.Declined = true;
    return Finish(o);
  }
  o.PutBack = PutBackHold(game_);
  GameState& s = game_.State;
  s.Puzzle() = start.Puzzle();
  s.BoardColor = start.BoardColor;
  s.BoardLinks = start.BoardLinks;
  SetResult(game_, kNoResult);
  game_.View->PaintBoard();
  o.Step = o.Changed = true;
  return Finish(o);
}

StepOutcome GameSession::PlayCode(const CodedPuzzle& p) {
  StepOutcome o = Begin();
  NewPuzzleFromCode(game_, p);
  o.NewPuzzle = o.Step = o.Changed = o.FromCode = true;
  return Finish(o);
}

std::optional<HintMark> GameSession::Hint() {
  const std::optional<HintMark> h = FindHint(game_.State);
  if (h && ports_.Record) ports_.Record->Hinted();
  return h;
}

StepOutcome GameSession::Undo() {
  StepOutcome o = Begin();
  // Nothing to go back to changes nothing the file keeps: a hold only went back.
  o.Changed = o.Restored = history_.Undo(game_);
  return Finish(o);
}

StepOutcome GameSession::Redo() {
  StepOutcome o = Begin();
  o.Changed = o.Restored = history_.Redo(game_);
  return Finish(o);
}

StepOutcome GameSession::PutBack() {
  StepOutcome o = Begin();
  o.PutBack = PutBackHold(game_);
  return Finish(o);
}

bool GameSession::CloseAndSave(const std::string& statePath,
                               const std::function<WindowPlace()>& place, int* error) {
  // Again after a failed save, it finds nothing held and changes nothing.
  Close();
  if (!ReplaceFile(statePath, StateText(game_.State, place()), error)) return false;
  SavePuzzleSeed(statePath, game_.State);
  return true;
}

StepOutcome GameSession::Close() {
  StepOutcome o = Begin();
  if (game_.State.Hold.Holding()) {
    // Back where it came from, and graded as any drop is.
    tesselka::PutBack(game_);
    CheckSolution(game_);
    o.PutBack = true;
  }
  return Finish(o);
}

}  // namespace tesselka
