// SPDX-License-Identifier: MIT
// One game per folder, as the player meets it: the lock beside the state file is taken in
// main() before any window, and what cannot simply be taken is asked or told here.
#pragma once

#include <string>

#include "session/game_folder.h"

class QWidget;

namespace tesselka {

// Takes the folder's lock for the game at statePath (TakeFolder), with the questions and notes
// as dialogs: true when the game is to start, false when it is to leave with status 1.
bool TakeGameLock(FolderLock& lock, const std::string& statePath);

// Tells the player that a game is already running with the state file in that folder.
void ShowAlreadyRunning(QWidget* parent, const std::string& statePath);

// A game on `host` may be using the folder: true when the player starts anyway.
bool AskStartOverOtherHost(QWidget* parent, const std::string& host);

// No lock can be made (a full disk): the game starts, but a second start would not know of
// it; the player is told so once, with the system's reason.
void NoteLockUnavailable(QWidget* parent, const std::string& statePath, int error);

}  // namespace tesselka
