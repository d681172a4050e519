// SPDX-License-Identifier: MIT
// The game's one window: the tool bar above the board surface.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "display/board_view.h"
#include "app/autosave.h"
#include "app/board_keys.h"
#include "app/game_lock.h"
#include "app/game_recording.h"
#include "app/symbol_toggle.h"
#include "persist/load_save.h"
#include "persist/state_file.h"
#include "platform/canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/settings_store.h"
#include "play/undo_history.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tesselka {

class BoardSurface;
class DropDownList;
class PlayerAids;

class Form1 : public QWidget, public StartupHost {
 public:
  // Reads the state file at statePath (start-up) before the window is shown.
  explicit Form1(std::string statePath = kStateFileName, uint64_t seed = Random::ClockSeed());
  ~Form1() override;

  Game& GameData() { return game_; }
  BoardSurface* Pict = nullptr;
  QFrame* FrmMain = nullptr;
  QLabel *LbType = nullptr, *LbPiece = nullptr, *LbLevel = nullptr;
  DropDownList *CmType = nullptr, *CmPiece = nullptr, *CmLevel = nullptr;
  QPushButton *CbStart = nullptr, *CbEnd = nullptr;
  QTimer Timer1;
  const Canvas& BoardCanvas() const { return canvas_; }
  void SetDialogs(Dialogs* d) { dialogs_ = d; }
  Settings& AppSettings() { return settings_; }
  SymbolToggle* Symbols = nullptr;  // F6
  PlayerAids* Aids() const { return aids_; }
  GameRecording& Recording() { return *recording_; }
  const BoardKeys& Keys() const { return *keys_; }

  void FitCellSize();

  // Another game holds the folder: this window never reads or writes the state file.
  bool AlreadyRunning() const { return lock_.HeldElsewhere(); }
  const std::string& StatePath() const { return statePath_; }
  UndoHistory& History() { return history_; }
  Autosave* AutosaveOf() { return autosave_.get(); }
  // Off, steps are still kept for undo but saved only at closing: lets benchmarks and tests
  // hold a step with its autosave against the same step without. The player's is always on.
  void SetAutosaving(bool on) { autosaving_ = on; }
  // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y.
  void UndoStep();
  void RedoStep();

  // StartupHost
  bool SelectType(int index) override;
  bool SelectPiece(int index) override;
  bool SelectLevel(int index) override;
  int TypeIndex() const override;
  int PieceIndex() const override;
  int LevelIndex() const override;
  void MoveWindow(int16_t left, int16_t top) override;
  int WindowLeft() const override;
  int WindowTop() const override;
  void RestoreIfMinimised() override;
  void ScreenTwips(int16_t& x, int16_t& y) const override;
  void FitWindow() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildToolBar();
  void BuildBoard();
  void OnDblClick(int button, int shift, double x, double y);
  void KeepOnScreen();
  void OnMouseDown(int button, int shift, double x, double y);
  void OnMouseUp(int button, int shift, double x, double y);
  void NewPuzzleStep();
  // After a drop, a new puzzle, an undo: kept for undo (when it is a step) and saved soon.
  void AfterStep(bool undoable);
  void ShowPuzzleChoices();
  void AutosaveFailed(int error);
  bool ListOpen() const;

  GameLock lock_;  // taken before anything reads the state file
  Game game_;
  Canvas canvas_;
  Sheets sheets_;  // the tile sheet and the pattern sheet, for the whole run
  BoardView view_;
  SettingsStore settings_;  // the player's choices the state file has no line for
  QtDialogs qtDialogs_;
  Dialogs* dialogs_;
  std::string statePath_;
  bool FitBusy = false;
  QPoint placed_;  // the position last given by MoveWindow, in twips
  bool saved_ = false;
  bool shown_ = false;
  bool framed_ = false;  // the window manager's frame is known
  bool broughtOnScreen_ = false;
  PlayerAids* aids_ = nullptr;
  bool resultFromClick_ = false;  // the last click's release showed the result
  bool autosaveNoted_ = false;    // the player was told that autosaving fails
  bool autosaving_ = true;
  UndoHistory history_;
  std::unique_ptr<Autosave> autosave_;
  std::unique_ptr<GameRecording> recording_;
  std::unique_ptr<BoardKeys> keys_;
};

}  // namespace tesselka
