// SPDX-License-Identifier: MIT
// Start-up and closing: the state file read into the game, and written back.
#pragma once

#include <cstdint>
#include <string>

#include "state/game.h"

namespace tesselka {

// What start-up and closing ask of the window.
class StartupHost {
 public:
  virtual ~StartupHost() = default;

  // Select a list entry, running the list's own handler as a player's choice would; false
  // when the list has no such entry.
  virtual bool SelectType(int index) = 0;
  virtual bool SelectPiece(int index) = 0;
  virtual bool SelectLevel(int index) = 0;
  virtual int TypeIndex() const = 0;
  virtual int PieceIndex() const = 0;
  virtual int LevelIndex() const = 0;

  // The window's position, in twips.
  virtual void MoveWindow(int16_t left, int16_t top) = 0;
  virtual int WindowLeft() const = 0;
  virtual int WindowTop() const = 0;
  virtual void RestoreIfMinimised() = 0;

  virtual void ScreenTwips(int16_t& x, int16_t& y) const = 0;
  virtual void FitWindow() = 0;
};

// The window's Load handler. Never fails: without a usable file the game starts with the
// default choices and a fresh puzzle, keeping the window position, cell size and mouse text
// read before the failure. A file that was there but could not be used is kept beside it
// first (see damaged_copy.h).
void LoadState(Game& g, StartupHost& host, const std::string& path);

// The window's Unload handler: puts back anything held and writes the file. False when the
// file could not be written, with the system's error number in *error when given; the
// previous file is then left as it was.
bool SaveState(Game& g, StartupHost& host, const std::string& path, int* error = nullptr);

// The state file's text for the game as it stands, without the closing's put-back: what the
// autosave writes between steps, when nothing is held.
std::string StateText(const Game& g, const StartupHost& host);

}  // namespace tesselka
