// SPDX-License-Identifier: MIT
#include "app/process/game_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/side/save_failure.h"

namespace tesselka {

namespace {

// Puts dialogs behind the taking of a folder's lock: TakeGameLock hands TakeFolder an object whose
// callbacks open the message boxes defined below, and passes on the result. Only the question
// about another host brings an answer back; the other two boxes just wait to be dismissed. Each
// box runs its own event loop in exec(), so a QApplication must exist first. The folder shown is
// the state file's, made absolute, so a bare file name shows the current folder.
QString FolderOf(const std::string& statePath) {
  return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(statePath)).absolutePath());
}

}  // namespace

bool TakeGameLock(FolderLock& lock, const std::string& statePath) {
  // Asked before any window: the dialogs stand alone.
  class Dialogs : public LockQuestions {
   public:
    explicit Dialogs(const std::string& statePath) : path_(statePath) {}
    void AlreadyRunning() override { ShowAlreadyRunning(nullptr, path_); }
    bool StartOverOtherHost(const std::string& host) override {
      return AskStartOverOtherHost(nullptr, host);
    }
    void Unavailable(int error) override { NoteLockUnavailable(nullptr, path_, error); }

   private:
    // A reference is enough, as the object lives no longer than the call that was given the path.
    const std::string& path_;
  } dialogs(statePath);
  // The dialogs object goes when this function returns, so TakeFolder may use it only during the
  // call.
  return TakeFolder(lock, dialogs);
}

void ShowAlreadyRunning(QWidget* parent, const std::string& statePath) {
  QMessageBox box(QMessageBox::Information,
                  QCoreApplication::translate("GameLock", "Tesselka is already running"),
                  QCoreApplication::translate("GameLock",
                                              "Tesselka is already running in this folder:\n%1\n\n"
                                              "Only one game at a time can keep its state there, "
                                              "so this one closes without touching it.")
                      .arg(FolderOf(statePath)),
                  QMessageBox::Ok, parent);
  box.exec();
}

bool AskStartOverOtherHost(QWidget* parent, const std::string& host) {
  QMessageBox box(QMessageBox::Question,
                  QCoreApplication::translate("GameLock", "Tesselka may be running elsewhere"),
                  QCoreApplication::translate("GameLock",
                                              "A game on %1 may be using this folder. Start "
                                              "anyway?")
                      .arg(QString::fromStdString(host)),
                  QMessageBox::Yes | QMessageBox::No, parent);
  // The host comes from a file anyone with the folder can write: shown as it is, never as markup.
  box.setTextFormat(Qt::PlainText);
  // Enter pressed in haste declines, and so does Esc, since No is the box's only button with a
  // refusing role.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void NoteLockUnavailable(QWidget* parent, const std::string& statePath, int error) {
  // Both values go in through a single arg() call: with two chained calls, a folder whose name
  // contains "%2" would have the reason put into its name.
  QMessageBox box(
      QMessageBox::Warning,
      QCoreApplication::translate("GameLock", "Tesselka cannot mark its folder"),
      QCoreApplication::translate(
          "GameLock",
          "Tesselka could not write its lock file in this folder:\n%1\n\n%2\n\nThe game starts "
          "all the same, but a second game started in this folder would not know of this one, "
          "and each would save over the other.")
          .arg(FolderOf(statePath), QString::fromStdString(SystemReason(error))),
      QMessageBox::Ok, parent);
  // By default Qt guesses from the text whether it is rich text, and a folder's name may hold
  // anything that looks like a tag.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace tesselka
