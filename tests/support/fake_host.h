// SPDX-License-Identifier: MIT
// A stand-in for the window in start-up, closing and F5 tests: the tool bar's lists and the
// window's place, as the session's start-up and closing (GameSession::Open, CloseAndSave) use
// the real window's. The screen those tests give the game is RecordingScreen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/window_fit.h"
#include "persist/state_file/saved_game.h"
#include "record_printers.h"
#include "recording_screen.h"
#include "session/game_session.h"
#include "session/list_choices.h"
#include "state/choices.h"
#include "state/game.h"
#include "state/numeric.h"

namespace tesselka {

// The window as start-up and closing see it. Each list holds the entries of the real tool
// bar and selecting one runs the real handler with the entry's item data, as a player's
// choice does; start-up only shows its choices in the lists (ShowChoices).
class FakeHost : public StartingWindow {
 public:
  // Where a minimised window reports itself: far off screen, as some window managers do.
  // Saving such a position would put the next start's window out of sight.
  static constexpr int kMinimisedLeft = -480000, kMinimisedTop = -480000;

  explicit FakeHost(Game& g) : game_(g) {}

  bool SelectType(int index) {
    if (!Has(kTypeNames.size(), index)) return false;
    Log("type", index);
    Type = index;
    OnTypeClick(game_, index);
    return true;
  }
  bool SelectPiece(int index) {
    if (!Has(kPieceCodes.size(), index)) return false;
    Log("piece", index);
    Piece = index;
    OnPieceClick(game_, kPieceCodes[static_cast<size_t>(index)]);
    return true;
  }
  bool SelectLevel(int index) {
    if (!Has(kLevels.size(), index)) return false;
    Log("level", index);
    Level = index;
    OnLevelClick(game_, kLevels[static_cast<size_t>(index)]);
    return true;
  }
  // The window shows the game's choices without running the lists' handlers.
  void ShowChoices() override {
    const GameState& s = game_.State;
    Type = s.BackType;
    Piece = EntryOf(kPieceCodes, s.PieceCode);
    Level = EntryOf(kLevels, s.Level);
    Log("type", Type);
    Log("piece", Piece);
    Log("level", Level);
  }
  int TypeIndex() const { return Type; }
  int PieceIndex() const { return Piece; }
  int LevelIndex() const { return Level; }

  void MoveWindow(int16_t left, int16_t top) {
    Calls.push_back("move");
    Left = left;
    Top = top;
  }
  void PlaceAt(int16_t left, std::optional<int16_t> top) override {
    MoveWindow(left, top ? *top : Round16(WindowTop()));
  }
  int WindowLeft() const { return Minimised ? kMinimisedLeft : Left; }
  int WindowTop() const { return Minimised ? kMinimisedTop : Top; }
  void RestoreIfMinimised() { Minimised = false; }

  void ScreenTwips(int16_t& x, int16_t& y) const {
    x = TwipsX;
    y = TwipsY;
  }

  // The window clamps the cell size when it fits itself to the board.
  void FitToBoard() override { FitWindow(); }
  void FitWindow() {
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
  // "type 4", "piece 3", "level 1", "move", "fit" in the order start-up asked for them.
  std::vector<std::string> Calls;

 private:
  static bool Has(size_t entries, int index) {
    return index >= 0 && static_cast<size_t>(index) < entries;
  }
  void Log(const char* list, int index) {
    Calls.push_back(std::string(list) + " " + std::to_string(index));
  }

  Game& game_;
};

// Start-up as the window makes it: the session's one call, with this host as the window.
inline StartResult LoadState(Game& g, FakeHost& host, const std::string& path) {
  return GameSession(g).Open(path, host.TwipsX, host.TwipsY, &host);
}

inline std::string StateText(const Game& g, const FakeHost& host) {
  return StateText(g.State, WindowPlace{host.WindowLeft(), host.WindowTop()});
}

// Closing as the window makes it: the session's closing save, with the window restored
// first if it was minimised.
inline bool SaveState(Game& g, FakeHost& host, const std::string& path, int* error = nullptr) {
  return GameSession(g).CloseAndSave(
      path,
      [&host] {
        host.RestoreIfMinimised();
        return WindowPlace{host.WindowLeft(), host.WindowTop()};
      },
      error);
}

}  // namespace tesselka
