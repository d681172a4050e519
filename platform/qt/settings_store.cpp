// SPDX-License-Identifier: MIT
#include "platform/qt/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace tesselka {

namespace {

// A settings file of a few keys is a few hundred bytes; one far beyond this is no file of ours
// and would be read whole at every start.
constexpr off_t kSettingsLimit = 1 << 20;
// A lock QSettings holds lasts the few milliseconds of one write.
constexpr auto kLockWait = std::chrono::milliseconds(500);
constexpr auto kLockPoll = std::chrono::milliseconds(10);
// QSettings takes over a lock it cannot read only after this long; one that old is left by a
// game that died while writing, and goes.
constexpr time_t kStaleLockSeconds = 30;

QString Key(const std::string& key) {
  return QString::fromStdString(key);
}

std::string Native(const QString& path) {
  return path.toLocal8Bit().toStdString();
}

// The file, links followed, is not there yet or is a regular file within the limit. It is
// opened without blocking, as a FIFO would otherwise hold the start.
bool UsableFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat st {};
    // Not there: it is made at the first write. A link to nowhere is left alone.
    return errno == ENOENT && ::lstat(path.c_str(), &st) != 0;
  }
  struct stat st {};
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kSettingsLimit;
  ::close(fd);
  return ok;
}

enum class LockState { Free, Busy, Foreign };

LockState LockAt(const std::string& lock) {
  struct stat st {};
  if (::lstat(lock.c_str(), &st) != 0)
    return errno == ENOENT ? LockState::Free : LockState::Foreign;
  if (!S_ISREG(st.st_mode)) return LockState::Foreign;
  if (std::time(nullptr) - st.st_mtime > kStaleLockSeconds) {
    ::unlink(lock.c_str());
    return LockState::Free;
  }
  return LockState::Busy;
}

// QSettings' lock file beside `file` is free within a short wait: QSettings would wait for
// ever on a folder or a FIFO there, and for half a minute on a file it cannot read.
bool LockFree(const std::string& file) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    const LockState state = LockAt(file + ".lock");
    if (state == LockState::Free) return true;
    if (state == LockState::Foreign || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kLockPoll);
  }
}

bool Writable(const std::string& path) {
  if (!UsableFile(path) || !LockFree(path)) return false;
  // QSettings writes a linked file beside its target, with the target's lock.
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr || path == resolved) return true;
  return LockFree(resolved);
}

}  // namespace

QString SettingsStore::UserFileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/tesselka/tesselka.ini";
}

SettingsStore::SettingsStore() : path_(UserFileName()) {
  if (UsableFile(Native(path_)))
    settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tesselka",
                                            "tesselka");
}

SettingsStore::SettingsStore(const QString& path) : path_(path) {
  if (UsableFile(Native(path_)))
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::GetBool(const std::string& key, bool fallback) const {
  ParseBool(GetString(key, BoolText(fallback)), fallback);
  return fallback;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
  ParseInt(GetString(key, std::to_string(fallback)), fallback);
  return fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto kept = unwritten_.find(key);
  if (kept != unwritten_.end()) return kept->second;
  if (!settings_) return fallback;
  const QVariant v = settings_->value(Key(key));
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
  // Looked at again at each write: the file or its lock may have been replaced since.
  if (!settings_ || !Writable(Native(path_))) {
    unwritten_[key] = text.toStdString();
    return;
  }
  unwritten_.erase(key);
  settings_->setValue(Key(key), text);
  settings_->sync();
}

}  // namespace tesselka
