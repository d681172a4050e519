// The game's one window: the tool bar above the board surface.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "display/board_view.h"
#include "display/window/board_keys.h"
#include "display/window/game_recording.h"
#include "persist/load_save.h"
#include "persist/state_file.h"
#include "platform/canvas.h"
#include "platform/qt_dialogs.h"

// Couples a sizable window to a board measured in cells. A resize event goes through FitCellSize,
// which derives the cell size from the client area, and on to FitWindow, which clamps it, snaps
// the window to the matching layout and repaints. Loading and saving the state reach the lists and
// the window position through the StartupHost overrides.
class QFrame;
class QLabel;
class QPushButton;

namespace tesselka {

class BoardSurface;
class DropDownList;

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
  // Not owned: d must be non-null and stay alive while set, since key presses dereference it.
  void SetDialogs(Dialogs* d) { dialogs_ = d; }
  GameRecording& Recording() { return *recording_; }
  const BoardKeys& Keys() const { return *keys_; }

  void FitCellSize();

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
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildToolBar();
  void BuildBoard();
  void OnDblClick(int button, int shift, double x, double y);

  // The constructor hands game_, canvas_ and sheets_ to view_, so they must stay declared above
  // it.
  Game game_;
  Canvas canvas_;
  Sheets sheets_;  // the tile sheet and the pattern sheet, for the whole run
  BoardView view_;
  QtDialogs qtDialogs_;
  Dialogs* dialogs_;
  std::string statePath_;
  // Set while FitWindow resizes, so that a resize event raised by it does not start a nested fit.
  bool FitBusy = false;
  // Makes a repeated close event skip saving the state and closing the recording again.
  bool saved_ = false;
  std::unique_ptr<GameRecording> recording_;
  std::unique_ptr<BoardKeys> keys_;
};

}  // namespace tesselka
