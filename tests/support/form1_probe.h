// SPDX-License-Identifier: MIT
// The tests' one way into the window: its controls by their names, the game it plays, and
// the parts of the shell the widget tests and benchmarks look at or hold still.
#pragma once

#include <string>

#include "app/aids/player_aids.h"
#include "app/window/main_window.h"
#include "app/window/window_sizer.h"

namespace tesselka {

class Form1::Probe {
 public:
  explicit Probe(Form1& w)
      : Pict(w.Pict),
        FrmMain(w.FrmMain),
        LbType(w.LbType),
        LbPiece(w.LbPiece),
        LbLevel(w.LbLevel),
        CmType(w.CmType),
        CmPiece(w.CmPiece),
        CmLevel(w.CmLevel),
        CbStart(w.CbStart),
        CbEnd(w.CbEnd),
        Timer1(w.Timer1),
        Symbols(w.Symbols),
        w_(w) {}

  BoardSurface*& Pict;
  QFrame*& FrmMain;
  QLabel *&LbType, *&LbPiece, *&LbLevel;
  DropDownList *&CmType, *&CmPiece, *&CmLevel;
  QPushButton *&CbStart, *&CbEnd;
  QTimer& Timer1;
  SymbolToggle*& Symbols;

  // The game itself, for tests that set a board up or read what play did to it.
  Game& GameData() const { return w_.game_; }
  const Canvas& BoardCanvas() const { return w_.BoardCanvas(); }
  PlayerAids* Aids() const { return w_.aids_; }
  GameRecording& Recording() const { return *w_.recording_; }
  const BoardKeys& Keys() const { return *w_.keys_; }
  const UndoHistory& History() const { return w_.session_.History(); }
  Autosave* AutosaveOf() const { return w_.autosave_ ? &w_.autosave_->Saving() : nullptr; }
  void FitCellSize() const { w_.sizer_->FitCellSize(); }
  bool AlreadyRunning() const { return w_.AlreadyRunning(); }
  const std::string& StatePath() const { return w_.statePath_; }
  void SetAutosaving(bool on) const { w_.autosaving_ = on; }
  void UndoStep() const { w_.UndoStep(); }
  void RedoStep() const { w_.RedoStep(); }

 private:
  Form1& w_;
};

inline Form1::Probe Probe(Form1& w) {
  return Form1::Probe(w);
}

}  // namespace tesselka
