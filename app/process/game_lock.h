// SPDX-License-Identifier: MIT
// One game per folder, as the player meets it: the lock beside the state file is taken in
// main() before any window, and what cannot simply be taken is asked or told here.
#pragma once

#include <string>

#include "persist/lock/folder_lock.h"

class QWidget;

namespace tesselka {

// Takes the folder's lock for the game at statePath, asking the player about a lock another
// machine left and telling them when no lock can be made: true when the game is to start,
// false when it is to leave with status 1 (a game already runs there, or the player said no).
bool TakeGameLock(FolderLock& lock, const std::string& statePath);

// Tells the player that a game is already running with the state file in that folder.
void ShowAlreadyRunning(QWidget* parent, const std::string& statePath);

// A game on `host` may be using the folder: true when the player starts anyway.
bool AskStartOverOtherHost(QWidget* parent, const std::string& host);

// No lock can be made (a full disk): the game starts, but a second start would not know of
// it; the player is told so once, with the system's reason.
void NoteLockUnavailable(QWidget* parent, const std::string& statePath, int error);

// Whether a lock that cannot be made is worth a word. Where the folder cannot be written at
// all (read-only, missing, not the player's), no save can be made there either, so a second
// game can do no harm and the save's own message says what matters; anything else (a full
// disk, a quota, an I/O error) leaves saving possible while the folder is unmarked.
bool LockFailureMatters(int error);

}  // namespace tesselka
