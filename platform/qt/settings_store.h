// SPDX-License-Identifier: MIT
// The player's settings file: an INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/tesselka/tesselka.ini, normally ~/.config/tesselka/tesselka.ini), kept
// apart from the state file in the folder the game starts from. Values are kept as the text
// forms of platform/settings.h, so the file reads the same to every store.
#pragma once

#include <QSettings>
#include <QString>

#include "platform/settings.h"

namespace tesselka {

class SettingsStore : public Settings {
 public:
  // The user's own settings file.
  SettingsStore();
  // A settings file at a given path, for tools and tests.
  explicit SettingsStore(const QString& path);

  bool GetBool(const std::string& key, bool fallback) const override;
  int GetInt(const std::string& key, int fallback) const override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetBool(const std::string& key, bool value) override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;

  // Where the settings are kept.
  QString FileName() const { return settings_.fileName(); }

 private:
  // Every change is written out at once: the game may be ended by a signal or a crash, and a
  // choice the player made should not depend on the window closing cleanly.
  void Write(const std::string& key, const QString& text);

  mutable QSettings settings_;
};

}  // namespace tesselka
