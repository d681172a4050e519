// SPDX-License-Identifier: MIT
#include "app/game_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace tesselka {

// Keeps a second game off a state file through a lock file beside it: "Tesselka.dat" is guarded by
// "Tesselka.dat.lock". The constructor tries once to take the lock, and the QLockFile member holds
// it for as long as the GameLock lives.
std::string LockPathFor(const std::string& statePath) {
  return statePath + ".lock";
}

GameLock::GameLock(const std::string& statePath)
    : file_(QString::fromStdString(LockPathFor(statePath))) {
  // A game may run for hours: only a holder that is gone makes the lock stale, never its age.
  file_.setStaleLockTime(0);
  // A timeout of 0 means no waiting. Only LockFailedError speaks of another holder; a permission
  // error leaves the flag false.
  heldElsewhere_ = !file_.tryLock(0) && file_.error() == QLockFile::LockFailedError;
}

void ShowAlreadyRunning(QWidget* parent, const std::string& statePath) {
  // A bare file name is resolved against the current folder, so the message names a full path.
  const QString folder =
      QDir::toNativeSeparators(QFileInfo(QString::fromStdString(statePath)).absolutePath());
  QMessageBox box(QMessageBox::Information,
                  QCoreApplication::translate("GameLock", "Tesselka is already running"),
                  QCoreApplication::translate("GameLock",
                                              "Tesselka is already running in this folder:\n%1\n\n"
                                              "Only one game at a time can keep its state there, "
                                              "so this one closes without touching it.")
                      .arg(folder),
                  QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace tesselka
