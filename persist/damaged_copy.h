// SPDX-License-Identifier: MIT
// Keeping a state file the game cannot read, before a fresh start replaces it at the next save.
#pragma once

#include <string>

namespace tesselka {

// Where the copy of an unreadable state file goes: beside it, its name with ".damaged" after.
std::string DamagedCopyPath(const std::string& statePath);

// Keeps the file at statePath as the damaged copy, replacing an older copy. `text` is the
// file's text when it could be read; a file that could not even be read is renamed instead.
// Nothing is kept of a missing or empty file. False when a copy was due but not made.
bool KeepDamagedCopy(const std::string& statePath, const std::string* text);

}  // namespace tesselka
