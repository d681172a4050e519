// SPDX-License-Identifier: MIT
// Reading and replacing whole files.
#pragma once

#include <string>

namespace tesselka {

// The whole file; false when it cannot be opened or read, or is larger than any state file
// the game could have written many times over.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes a new file beside the old one and renames it over it, so that a failure or a crash
// part-way through never leaves a damaged file: readers see the old text or the new, whole.
// A symbolic link is followed and its target replaced, so the link stays a link. A file
// without write permission is not replaced, as a player who made it read-only expects. A new
// file gets the permissions the user's umask gives; a replaced one keeps the old one's. On
// failure *error, when given, holds the system's error number. Safe to call from any thread.
bool ReplaceFile(const std::string& path, const std::string& text, int* error = nullptr);

// The file a path names once symbolic links are followed (the path itself when it is none).
std::string LinkTarget(const std::string& path);

// Removes the temporary files that replacing `path` leaves when the process is killed
// part-way; only safe while no other process can be saving to it.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace tesselka
