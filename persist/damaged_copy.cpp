// SPDX-License-Identifier: MIT
#include "persist/damaged_copy.h"

#include <sys/stat.h>

#include <cstdio>

#include "persist/file_io.h"

namespace tesselka {

std::string DamagedCopyPath(const std::string& statePath) {
  return statePath + ".damaged";
}

bool KeepDamagedCopy(const std::string& statePath, const std::string* text) {
  if (text != nullptr) return text->empty() || ReplaceFile(DamagedCopyPath(statePath), *text);
  struct stat st {};
  if (::stat(statePath.c_str(), &st) != 0 || st.st_size == 0 || S_ISDIR(st.st_mode)) return true;
  // Unreadable to us, so not copyable: moved aside whole, and the next save makes a new file.
  return std::rename(statePath.c_str(), DamagedCopyPath(statePath).c_str()) == 0;
}

}  // namespace tesselka
