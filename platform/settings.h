// SPDX-License-Identifier: MIT
// The player's own choices that the state file has no line for (symbols on the tiles, and
// whatever later features keep between runs), read and written by key. Keys are short paths
// such as "display/symbols". A key never written, or holding text that is not of the asked
// type, reads as the fallback, so a damaged or hand-edited settings file costs the player
// the choice and nothing more.
#pragma once

#include <map>
#include <string>

namespace tesselka {

class Settings {
 public:
  virtual ~Settings() = default;

  virtual bool GetBool(const std::string& key, bool fallback) const = 0;
  virtual int GetInt(const std::string& key, int fallback) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
  virtual void SetBool(const std::string& key, bool value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
};

// Settings held in memory only: for rule tests and tools, and for a run whose settings file
// cannot be used.
class MemorySettings : public Settings {
 public:
  bool GetBool(const std::string& key, bool fallback) const override;
  int GetInt(const std::string& key, int fallback) const override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetBool(const std::string& key, bool value) override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;

 private:
  std::map<std::string, std::string> values_;
};

// The text forms every store keeps values in, shared so that a file written by one store
// reads the same in another: "true" / "false", and decimal integers. Return false for any
// other text, leaving `out` as it was.
bool ParseBool(const std::string& text, bool& out);
bool ParseInt(const std::string& text, int& out);
std::string BoolText(bool value);

}  // namespace tesselka
