// SPDX-License-Identifier: MIT
// The folder a game keeps its state in: one game at a time holds it by the lock beside the
// state file, taken before any window and kept for the whole run. What the player is asked
// or told on the way is the shell's; when to ask is decided here.
#pragma once

#include <string>

#include "persist/lock/folder_lock.h"
#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"

namespace tesselka {

// The questions and notes of taking the lock, as the shell puts them to the player.
class LockQuestions {
 public:
  virtual ~LockQuestions() = default;
  // A game already runs in the folder; this one leaves it alone.
  virtual void AlreadyRunning() = 0;
  // A game on `host` may be using the folder: true when the player starts anyway.
  virtual bool StartOverOtherHost(const std::string& host) = 0;
  // No lock can be made, for the system's reason `error`; the game starts all the same.
  virtual void Unavailable(int error) = 0;
};

// Takes the folder's lock, asking about a lock another machine left and telling when no lock
// can be made and that matters: true when the game is to start, false when it is to leave
// (a game already runs there, or the player said no).
bool TakeFolder(FolderLock& lock, LockQuestions& ask);

// Whether a lock that cannot be made is worth a word. Where the folder cannot be written at
// all (read-only, missing, not the player's), no save can be made there either, so a second
// game can do no harm and the save's own message says what matters; anything else (a full
// disk, a quota, an I/O error) leaves saving possible while the folder is unmarked.
bool LockFailureMatters(int error);

// The state file's text written at statePath, as the exit hook does with the last words.
bool WriteStateText(const std::string& statePath, const std::string& text);

}  // namespace tesselka
