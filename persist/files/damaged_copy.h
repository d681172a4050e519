// SPDX-License-Identifier: MIT
// Keeping a file the game cannot read, before a fresh start replaces it at the next save.
// The copy is always a new file of the game's own beside the original: a name someone else
// has taken (a link, a folder, a file with other names) is passed over for the next one,
// "Tesselka.dat.damaged", "Tesselka.dat.damaged-2", "-3" and on.
#pragma once

#include <string>

namespace tesselka {

// The first name a copy of an unreadable state file is kept under: its name with ".damaged".
std::string DamagedCopyPath(const std::string& statePath);

// Keeps the file at statePath as the damaged copy, replacing an older copy of the game's own.
// `text` is the file's text when it could be read; a file that could not be read (no regular
// file, or too large) is moved aside instead. Nothing is kept of a missing or empty file, nor
// of a folder or a link to a file not made yet. False when a copy was due but not made; the
// copy's path in *keptAt when one was made.
bool KeepDamagedCopy(const std::string& statePath, const std::string* text,
                     std::string* keptAt = nullptr);

// Moves whatever has the name path to the first free damaged name after `base` (or over an
// older copy of the game's own there), never following a link. The name used in *keptAt.
bool MoveAside(const std::string& path, const std::string& base, std::string* keptAt = nullptr);

}  // namespace tesselka
