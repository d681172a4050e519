// SPDX-License-Identifier: MIT
#include "platform/qt/settings_store.h"

namespace tesselka {

namespace {

QString Key(const std::string& key) {
  return QString::fromStdString(key);
}

}  // namespace

SettingsStore::SettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, "tesselka", "tesselka") {}

SettingsStore::SettingsStore(const QString& path) : settings_(path, QSettings::IniFormat) {}

bool SettingsStore::GetBool(const std::string& key, bool fallback) const {
  ParseBool(GetString(key, BoolText(fallback)), fallback);
  return fallback;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
  ParseInt(GetString(key, std::to_string(fallback)), fallback);
  return fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  const QVariant v = settings_.value(Key(key));
  // A list or a group under the key (a hand-edited file) is no text of ours.
  if (!v.isValid() || v.typeId() != QMetaType::QString) return fallback;
  return v.toString().toStdString();
}

void SettingsStore::SetBool(const std::string& key, bool value) {
  Write(key, QString::fromStdString(BoolText(value)));
}

void SettingsStore::SetInt(const std::string& key, int value) {
  Write(key, QString::number(value));
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, QString::fromStdString(value));
}

void SettingsStore::Write(const std::string& key, const QString& text) {
  settings_.setValue(Key(key), text);
  settings_.sync();
}

}  // namespace tesselka
