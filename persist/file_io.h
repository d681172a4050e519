// Reading and replacing whole files.
#pragma once

#include <string>

namespace tesselka {

// The whole file; false when it cannot be opened or read, or is larger than any state file
// the game could have written many times over.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes a new file beside the old one and renames it over it, so that a failure or a crash
// part-way through never leaves a damaged file: readers see the old text or the new, whole.
bool ReplaceFile(const std::string& path, const std::string& text);

}  // namespace tesselka
