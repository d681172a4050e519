// SPDX-License-Identifier: MIT
// The player's settings file: an INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/tesselka/tesselka.ini, normally ~/.config/tesselka/tesselka.ini), kept
// apart from the state file in the folder the game starts from. Values are kept as the text
// forms of platform/settings.h, so the file reads the same to every store.
//
// QSettings reads a file whole and blocks on a FIFO, replaces whatever it writes through a
// link, and waits on its lock file ("tesselka.ini.lock") for as long as something is there.
// So the file is looked at before QSettings ever opens it: a settings file that is no regular
// file within a few MB (a FIFO, a device, a folder, a huge file) counts as damaged, the
// settings are the defaults and the file is never written over; a lock file that is no
// regular file, or one held past a short wait, skips that write. What the player changes is
// then kept for the run alone.
#pragma once

#include <QSettings>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "platform/settings.h"

namespace tesselka {

class SettingsStore : public Settings {
 public:
  // The user's own settings file.
  SettingsStore();
  // A settings file at a given path, for tools and tests.
  explicit SettingsStore(const QString& path);
  ~SettingsStore() override;

  bool GetBool(const std::string& key, bool fallback) const override;
  int GetInt(const std::string& key, int fallback) const override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetBool(const std::string& key, bool value) override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;

  // Where the settings are kept.
  QString FileName() const { return path_; }
  // False when the file found at start could not be used: nothing is read from it or written
  // to it for the whole run.
  bool FileUsed() const { return settings_ != nullptr; }

  // The user's settings file, as QSettings names it for this game.
  static QString UserFileName();

 private:
  // Every change is written out at once: the game may be ended by a signal or a crash, and a
  // choice the player made should not depend on the window closing cleanly.
  void Write(const std::string& key, const QString& text);

  QString path_;
  std::unique_ptr<QSettings> settings_;           // none when the file cannot be used
  std::map<std::string, std::string> unwritten_;  // changes kept for this run alone
};

}  // namespace tesselka
