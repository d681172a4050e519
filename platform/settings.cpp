// SPDX-License-Identifier: MIT
#include "platform/settings.h"

#include <charconv>

namespace tesselka {

// Keeps settings as text in a map and converts them at the edges. The typed setters store text
// that the typed getters parse again at each read. So SetInt with 1 reads back as true through
// GetBool, while a stored "true" gives GetInt its fallback.
bool ParseBool(const std::string& text, bool& out) {
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}

bool ParseInt(const std::string& text, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "12x" stops early, and a leading space, a plus sign or an
  // int overflow fails too.
  if (text.empty() || error != std::errc() || at != end) return false;
  out = value;
  return true;
}

std::string BoolText(bool value) {
  return value ? "true" : "false";
}

bool MemorySettings::GetBool(const std::string& key, bool fallback) const {
  const auto it = values_.find(key);
  // The by-value fallback doubles as the parser's output, so text that does not parse leaves the
  // caller's default to be returned.
  if (it != values_.end()) ParseBool(it->second, fallback);
  return fallback;
}

int MemorySettings::GetInt(const std::string& key, int fallback) const {
  const auto it = values_.find(key);
  if (it != values_.end()) ParseInt(it->second, fallback);
  return fallback;
}

std::string MemorySettings::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : fallback;
}

void MemorySettings::SetBool(const std::string& key, bool value) {
  values_[key] = BoolText(value);
}

void MemorySettings::SetInt(const std::string& key, int value) {
  values_[key] = std::to_string(value);
}

void MemorySettings::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

}  // namespace tesselka
