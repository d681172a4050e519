// SPDX-License-Identifier: MIT
// The game between the rules and the window. The shell hands every input over as a plain
// call; the session applies the rules, and then, in one place, keeps the step for undo, tells
// the record and asks for a save. The rules draw through it, so the banner's clock runs
// exactly while they show a result. Each call says what it did.
#pragma once

#include <functional>
#include <string>

#include "generator/puzzle_code.h"
#include "play/hint.h"
#include "play/keyboard_play.h"
#include "play/undo_history.h"
#include "session/ports.h"
#include "session/start_up.h"
#include "session/step_outcome.h"
#include "state/game.h"

namespace tesselka {

class GameSession {
 public:
  struct Ports {
    Screen* Drawing = nullptr;  // what the rules draw on; none draws nothing
    BannerClock* Banner = nullptr;
    StateSaver* Saver = nullptr;  // none: steps are kept but saved only at closing
    GameRecord* Record = nullptr;
  };

  explicit GameSession(Game& game) : game_(game), relay_(game.View) {}
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Null ports are fine: nothing is told there. The game then draws through the session,
  // which runs the banner's clock whenever the rules ask for it.
  void Connect(Ports ports);

  // Start-up from the folder's state file at statePath (StartFromFile): the game is read,
  // applied and its seed taken back; then undo begins, the record sees the puzzle with the
  // code it keeps, and the window, when given, shows the choices, takes the saved place and
  // fits itself. The banner runs when the saved game was solved.
  StartResult Open(const std::string& statePath, int16_t twipsX, int16_t twipsY,
                   StartingWindow* window = nullptr);
  // The same from a checked record, or none (saved null), without a file.
  StartResult Start(const SavedGame* saved, int16_t twipsX, int16_t twipsY,
                    StartingWindow* window = nullptr);

  // The board surface's mouse, in surface pixels.
  StepOutcome Press(int button, int shift, double x, double y);
  StepOutcome Move(int button, int shift, double x, double y);
  StepOutcome Release(int button, int shift, double x, double y);
  // The second press of a quick pair: the next puzzle when a result was shown before the pair
  // began, else an ordinary press.
  StepOutcome DoubleClick(int button, int shift, double x, double y);

  // A key on the focused board (arrows, Space, Backspace).
  StepOutcome Key(BoardKey key, int shift);
  // The mouse took over the board: the keyboard's cursor goes.
  void HideKeyCursor();
  const KeyCursor& Cursor() const { return cursor_; }

  StepOutcome NewPuzzle();
  StepOutcome ChooseType(int index);
  StepOutcome ChoosePiece(int16_t pieceCode);
  StepOutcome ChooseLevel(int16_t level);
  // The mouse configuration was edited (F5).
  StepOutcome MouseConfigEdited(const std::string& before);
  // Ctrl+R: anything held goes back, then every tile goes where the puzzle began, the result
  // cleared, as one step. The puzzle stays the same puzzle. Declined when its solution gives
  // no starting tray (a hand-edited file's).
  StepOutcome Restart();
  // A puzzle code (Ctrl+V, --puzzle) played as a new puzzle.
  StepOutcome PlayCode(const CodedPuzzle& p);
  // F4: the tile to show and its cell, or nothing; the record hears of it.
  std::optional<HintMark> Hint();
  StepOutcome Undo();
  StepOutcome Redo();
  // Backspace / Delete: anything held goes back where it came from.
  StepOutcome PutBack();
  // Closing: anything held goes back and is graded, as any drop is. The record sees the end.
  StepOutcome Close();
  // Closing with its save: Close, then the state file for the window where `place` finds it
  // once the hand is empty, then the puzzle's seed beside it. False, with the system's error
  // in *error, when the state file could not be written; the shell may ask and call again.
  // The seed file only decides how long the next start's code is.
  bool CloseAndSave(const std::string& statePath, const std::function<WindowPlace()>& place,
                    int* error = nullptr);

  const GameState& State() const { return game_.State; }
  const UndoHistory& History() const { return history_; }

 private:
  StartResult Begun(StartResult r, StartingWindow* window);
  StepOutcome Begin() const;
  // The one place every input ends: undo, the record and the save follow the outcome.
  StepOutcome Finish(StepOutcome o);

  // The rules' screen: drawing goes to the drawing port, the banner's timer to its clock.
  class Relay : public Screen {
   public:
    explicit Relay(Screen* drawing) : drawing_(drawing) {}
    void Connect(Screen* drawing, BannerClock* clock);
    void PaintBoard() override { drawing_->PaintBoard(); }
    void RepaintChanged() override { drawing_->RepaintChanged(); }
    void DrawCell(int x, int y) override { drawing_->DrawCell(x, y); }
    void ShowCluster(int cx, int cy) override { drawing_->ShowCluster(cx, cy); }
    void DrawHeldTile(double x, double y) override { drawing_->DrawHeldTile(x, y); }
    void SetBannerTimer(bool on) override;
    void TickBanner() override { drawing_->TickBanner(); }

   private:
    Screen headless_;
    Screen* drawing_;
    BannerClock* clock_ = nullptr;
  };

  Game& game_;
  Relay relay_;
  Ports ports_;
  UndoHistory history_;
  KeyCursor cursor_;
  bool resultAtPress_ = false;    // a result was shown when the last press began
  bool resultFromClick_ = false;  // the last click's release showed the result
};

}  // namespace tesselka
