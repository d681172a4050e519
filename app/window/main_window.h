// SPDX-License-Identifier: MIT
// The game's one window: the tool bar above the board surface. It composes the pieces of the
// shell and hands every input to the session; what an input did comes back as an outcome.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/aids/symbol_toggle.h"
#include "app/input/board_keys.h"
#include "app/side/game_recording.h"
#include "app/window/autosave.h"
#include "display/board_view.h"
#include "platform/canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/settings_store.h"
#include "session/game_folder.h"
#include "session/game_session.h"
#include "session/solve_watch.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tesselka {

class BoardSpeaker;
class BoardSurface;
class DropDownList;
class PlayerAids;
class WindowSizer;

class Form1 : public QWidget, private BannerClock, private StartingWindow {
 public:
  // Reads the state file at statePath (start-up) before the window is shown. alreadyRunning:
  // another game holds the folder's lock, and this window leaves the state file alone.
  explicit Form1(std::string statePath = kStateFileName, uint64_t seed = Random::ClockSeed(),
                 bool alreadyRunning = false);
  ~Form1() override;

  // A puzzle code played as a new-puzzle step (Ctrl+V, --puzzle after start-up).
  void PlayCode(const CodedPuzzle& p);

  // The tests' one way in (tests/support/form1_probe.h).
  class Probe;

 protected:
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // The autosave, while it is switched on.
  class Saver : public StateSaver {
   public:
    explicit Saver(Form1& w) : w_(w) {}
    void SaveSoon() override;

   private:
    Form1& w_;
  };

  void Run(bool on) override;   // BannerClock
  void ShowChoices() override;  // StartingWindow
  void PlaceAt(int16_t left, std::optional<int16_t> top) override;
  void FitToBoard() override;
  void BuildToolBar();
  void BuildBoard();
  void BindKeys();
  void LoadState();  // the window's Load handler
  void Apply(const StepOutcome& o);
  void NoteSolved();
  // The board as the window shows it, drawn into an image for tests and benchmarks: the
  // window itself keeps no picture of it.
  const Canvas& BoardCanvas();
  WindowPlace Place() const;
  bool SaveState(int* error);  // the Unload handler's save
  void AutosaveFailed(int error);
  bool ListOpen() const;
  // Another game holds the folder: this window never reads or writes the state file.
  bool AlreadyRunning() const { return alreadyRunning_; }
  // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y.
  void UndoStep();
  void RedoStep();

  // The window's controls, by the names the game gives them.
  BoardSurface* Pict = nullptr;
  QFrame* FrmMain = nullptr;
  QLabel *LbType = nullptr, *LbPiece = nullptr, *LbLevel = nullptr;
  DropDownList *CmType = nullptr, *CmPiece = nullptr, *CmLevel = nullptr;
  QPushButton *CbStart = nullptr, *CbEnd = nullptr;
  QTimer Timer1;  // the banner's 200 ms tick, running exactly while a result is shown
  SymbolToggle* Symbols = nullptr;  // F6

  const bool alreadyRunning_;
  Game game_;
  GameSession session_{game_};
  Saver saver_{*this};
  Canvas canvas_{Canvas::Pixels::None};  // sizes and changes only: the board is drawn in paint
  Canvas shownForTests_;                 // BoardCanvas()'s picture, made when first asked for
  DrawnPictures pictures_;  // each tile and pattern drawn when first shown, kept for the run
  BoardView view_;
  SettingsStore settings_;  // the player's choices the state file has no line for
  QtDialogs dialogs_;
  std::string statePath_;
  std::string damagedCopy_;  // where an unreadable state file was kept at start-up
  QPoint placed_;            // where start-up put the window, in twips: Wayland tells no position
  bool saved_ = false;
  WindowSizer* sizer_ = nullptr;
  PlayerAids* aids_ = nullptr;
  bool autosaveNoted_ = false;  // the player was told that autosaving fails
  // Off, steps are still kept for undo but saved only at closing: lets benchmarks and tests
  // hold a step with its autosave against the same step without. The player's is always on.
  bool autosaving_ = true;
  std::unique_ptr<AutosaveTimer> autosave_;
  std::unique_ptr<GameRecording> recording_;
  std::unique_ptr<BoardKeys> keys_;
  SolveWatch solveWatch_;            // tells a step that solved a puzzle, for its note
  BoardSpeaker* speaker_ = nullptr;  // tells a screen reader what each input did
};

}  // namespace tesselka
