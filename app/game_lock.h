// SPDX-License-Identifier: MIT
// One game per folder: a lock file beside the state file, held for the whole run. A second
// start in the same folder finds it held and leaves the state file alone; a lock left by a
// game that crashed is recognised as stale and taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <string>

class QWidget;

namespace tesselka {

// The lock file for a state file: beside it, its name with ".lock" after.
std::string LockPathFor(const std::string& statePath);

class GameLock {
 public:
  explicit GameLock(const std::string& statePath);
  // Another game holds the folder. A lock that cannot even be made (a folder the player may
  // not write to) blocks nothing: the game runs as it always did there, unable to save.
  bool HeldElsewhere() const { return heldElsewhere_; }

 private:
  QLockFile file_;
  bool heldElsewhere_ = false;
};

// Tells the player that a game is already running with the state file in that folder.
void ShowAlreadyRunning(QWidget* parent, const std::string& statePath);

}  // namespace tesselka
