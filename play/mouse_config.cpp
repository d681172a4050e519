// SPDX-License-Identifier: MIT
#include "play/mouse_config.h"

#include <cstring>

namespace tesselka {

char ActionFor(const std::string& config, int button, int shift) {
  // Right button with Shift gives 10 + 1 - 4 = 7, the second group's second letter; button 0
  // always lands below 1.
  const long pos = static_cast<long>(button) * 5 + shift % 4 - 4;
  if (pos < 1 || pos > static_cast<long>(config.size())) return kLiftNothing;
  return config[static_cast<size_t>(pos - 1)];
}

bool IsValidMouseConfig(const std::string& config) {
  for (size_t i = 0; i < config.size(); ++i) {
    const bool commaPlace = (i + 1) % 5 == 0;
    const char c = config[i];
    // strchr also matches the terminating zero, so without the first test an embedded NUL would
    // pass as a letter.
    const bool letter = c != '\0' && std::strchr("-SJCA", c) != nullptr;
    if (commaPlace ? c != ',' : !letter) return false;
  }
  return true;
}

}  // namespace tesselka
