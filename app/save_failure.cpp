// SPDX-License-Identifier: MIT
#include "app/save_failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstring>

#include "app/session_end.h"

namespace tesselka {

namespace {

// Tells the player that the state file could not be written, in one of two ways.
// AskAfterFailedSave blocks until the player chooses and returns the choice, which the caller must
// carry out, as nothing here saves again. NoteFailedAutosave opens its box and returns at once, so
// that play goes on. Both show the file's absolute path and the system's reason for the error
// number.
QString Shown(const std::string& statePath) {
  return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(statePath)).absoluteFilePath());
}

}  // namespace

// The text is copied into the returned string before buf goes out of scope.
std::string SystemReason(int error) {
  char buf[256] = {};
  // The GNU strerror_r returns its text, which need not be in buf.
  return ::strerror_r(error, buf, sizeof buf);
}

SaveFailureChoice AskAfterFailedSave(QWidget* parent, const std::string& statePath, int error) {
  // A logout or shutdown waits for no one: the game ends as it would have been killed.
  if (SessionEnd::Ending()) return SaveFailureChoice::kCloseWithoutSaving;
  QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("SaveFailure", "Tesselka"),
                  QCoreApplication::translate("SaveFailure", "The game could not be saved to %1.")
                      .arg(Shown(statePath)),
                  QMessageBox::NoButton, parent);
  box.setInformativeText(QCoreApplication::translate("SaveFailure", "Reason: %1")
                             .arg(QString::fromStdString(SystemReason(error))));
  QPushButton* retry =
      box.addButton(QCoreApplication::translate("SaveFailure", "&Retry"), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QCoreApplication::translate("SaveFailure", "&Close without saving"),
                    QMessageBox::DestructiveRole);
  QPushButton* cancel =
      box.addButton(QCoreApplication::translate("SaveFailure", "Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(retry);
  // With buttons of its own the box needs to be told which one Esc and the window's close button
  // stand for.
  box.setEscapeButton(cancel);
  box.exec();
  // The value exec() returns does not identify added buttons, so the clicked one is compared by
  // pointer; whatever is neither retry nor discard counts as cancel, which loses nothing.
  if (box.clickedButton() == retry) return SaveFailureChoice::kRetry;
  if (box.clickedButton() == discard) return SaveFailureChoice::kCloseWithoutSaving;
  return SaveFailureChoice::kCancel;
}

QWidget* NoteFailedAutosave(QWidget* parent, const std::string& statePath, int error) {
  auto* box = new QMessageBox(
      QMessageBox::Warning, QCoreApplication::translate("SaveFailure", "Tesselka"),
      QCoreApplication::translate(
          "SaveFailure",
          "The game could not be saved to %1. It keeps trying after each move, and again when "
          "you close it.")
          .arg(Shown(statePath)),
      QMessageBox::Ok, parent);
  box->setInformativeText(QCoreApplication::translate("SaveFailure", "Reason: %1")
                              .arg(QString::fromStdString(SystemReason(error))));
  // The box outlives this call and deletes itself when closed, so a caller that keeps the returned
  // pointer needs a guarded one, such as QPointer.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->setWindowModality(Qt::NonModal);
  box->show();
  return box;
}

}  // namespace tesselka
