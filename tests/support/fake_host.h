// SPDX-License-Identifier: MIT
// A stand-in for the window in start-up, closing and F5 tests: a StartupHost with the tool
// bar's real lists and handlers. The screen those tests give the game is RecordingScreen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/toolbar.h"
#include "display/window_fit.h"
#include "persist/load_save.h"
#include "record_printers.h"
#include "recording_screen.h"
#include "state/game.h"

namespace tesselka {

// The window as start-up and closing see it. Each list holds the entries of the real tool
// bar and selecting one runs the real handler with the entry's item data, so start-up drives
// BackType, PieceCode, Level and the play area exactly as the window does.
class FakeHost : public StartupHost {
 public:
  // Where a minimised window reports itself: far off screen, as some window managers do.
  // Saving such a position would put the next start's window out of sight.
  static constexpr int kMinimisedLeft = -480000, kMinimisedTop = -480000;

  explicit FakeHost(Game& g) : game_(g) {}

  bool SelectType(int index) override {
    if (!Has(kTypeNames.size(), index)) return false;
    Log("type", index);
    Type = index;
    OnTypeClick(game_, index);
    return true;
  }
  bool SelectPiece(int index) override {
    if (!Has(kPieceCodes.size(), index)) return false;
    Log("piece", index);
    Piece = index;
    OnPieceClick(game_, kPieceCodes[static_cast<size_t>(index)]);
    return true;
  }
  bool SelectLevel(int index) override {
    if (!Has(kLevels.size(), index)) return false;
    Log("level", index);
    Level = index;
    OnLevelClick(game_, kLevels[static_cast<size_t>(index)]);
    return true;
  }
  int TypeIndex() const override { return Type; }
  int PieceIndex() const override { return Piece; }
  int LevelIndex() const override { return Level; }

  void MoveWindow(int16_t left, int16_t top) override {
    Calls.push_back("move");
    Left = left;
    Top = top;
  }
  int WindowLeft() const override { return Minimised ? kMinimisedLeft : Left; }
  int WindowTop() const override { return Minimised ? kMinimisedTop : Top; }
  void RestoreIfMinimised() override { Minimised = false; }

  void ScreenTwips(int16_t& x, int16_t& y) const override {
    x = TwipsX;
    y = TwipsY;
  }

  // The window clamps the cell size when it fits itself to the board.
  void FitWindow() override {
    Calls.push_back("fit");
    Fits.push_back({game_.State.Loading, game_.State.CellSize});
    game_.State.CellSize = static_cast<int16_t>(ClampCellSize(game_.State.CellSize));
  }

  // A combo box with entries shows the first one until something else is chosen.
  int Type = 0, Piece = 0, Level = 0;
  int Left = 0, Top = 0;  // twips; wider than the file's 16 bits, as a real screen may need
  bool Minimised = false;
  int16_t TwipsX = 15, TwipsY = 15;

  struct Fit {
    bool Loading;
    int CellSize;  // as the window found it, before clamping
  };
  std::vector<Fit> Fits;
  // "type 4", "piece 3", "level 1", "move", "fit" in the order start-up asked for them;
  // list entries also note whether start-up was still loading ("type 4 loading").
  std::vector<std::string> Calls;

 private:
  static bool Has(size_t entries, int index) {
    return index >= 0 && static_cast<size_t>(index) < entries;
  }
  void Log(const char* list, int index) {
    Calls.push_back(std::string(list) + " " + std::to_string(index) +
                    (game_.State.Loading ? " loading" : ""));
  }

  Game& game_;
};

}  // namespace tesselka
