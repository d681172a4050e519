// SPDX-License-Identifier: MIT
// What the player is told when the state file cannot be written.
#pragma once

#include <string>

class QWidget;

namespace tesselka {

enum class SaveFailureChoice { kRetry, kCloseWithoutSaving, kCancel };

// Closing could not save: asks whether to try again, close anyway or keep playing. `error` is
// the system's error number, shown as its reason.
SaveFailureChoice AskAfterFailedSave(QWidget* parent, const std::string& statePath, int error);

// An autosave could not be made: a note that does not stop play. Returns the note, which
// deletes itself when closed.
QWidget* NoteFailedAutosave(QWidget* parent, const std::string& statePath, int error);

// The system's reason for an error number, in the player's language where the system has it.
// Once, likewise, when the record of games cannot be written.
QWidget* NoteFailedRecord(QWidget* parent, const std::string& recordPath, int error);

// Once at start-up, beside the game and without taking the focus: the saved game at statePath
// could not be read, a fresh puzzle was begun, and the file was kept at keptAt.
QWidget* NoteUnreadableState(QWidget* parent, const std::string& statePath,
                             const std::string& keptAt);

std::string SystemReason(int error);

}  // namespace tesselka
