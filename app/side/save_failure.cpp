// SPDX-License-Identifier: MIT
#include "app/side/save_failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstring>

#include "app/process/session_end.h"
#include "app/side/beside_note.h"

namespace tesselka {

namespace {

// Tells the player about a state or record file that could not be written, or a saved game that
// could not be read. AskAfterFailedSave blocks on a message box and turns the clicked button into
// a SaveFailureChoice. The Note functions instead build a box on the heap, hand it to ShowBeside
// and return at once while it stays open. Every path goes through Shown, which makes it absolute
// with native separators, so a relative path still tells the player where to look.
QString Shown(const std::string& statePath) {
  return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(statePath)).absoluteFilePath());
}

}  // namespace

// The result is copied into a std::string before buf goes out of scope, so it is right whether the
// text lies in buf or in the library's own storage.
std::string SystemReason(int error) {
  char buf[256] = {};
  // The GNU strerror_r returns its text, which need not be in buf.
  return ::strerror_r(error, buf, sizeof buf);
}

// Blocks until the player answers, except during a session end, when it returns before any box is
// built. It saves nothing itself: on kRetry the caller has to write again and, if that fails too,
// ask again with the new error.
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
  // Escape and the window's own close button count as Cancel, so dismissing the question never
  // discards the game.
  box.setEscapeButton(cancel);
  box.exec();
  // The answer is read from clickedButton because the buttons are custom ones, for which exec
  // gives no standard button code.
  if (box.clickedButton() == retry) return SaveFailureChoice::kRetry;
  if (box.clickedButton() == discard) return SaveFailureChoice::kCloseWithoutSaving;
  return SaveFailureChoice::kCancel;
}

namespace {

// A note goes when it is dismissed, and stands beside the game, never in the way of play.
QWidget* ShowBeside(QMessageBox* box, QWidget* parent) {
  // The box frees itself on closing, so a caller that keeps the returned pointer must hold it in
  // something that notices deletion, such as a QPointer.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  if (parent)
    ShowBesideTheGame(*box, *parent->window());
  else
    box->show();
  return box;
}

// A note the player can read and dismiss while playing on.
QWidget* ShowNote(QWidget* parent, const QString& text, int error) {
  auto* box =
      new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("SaveFailure", "Tesselka"),
                      text, QMessageBox::Ok, parent);
  box->setInformativeText(QCoreApplication::translate("SaveFailure", "Reason: %1")
                              .arg(QString::fromStdString(SystemReason(error))));
  return ShowBeside(box, parent);
}

}  // namespace

// Each call opens another box; telling the player only once is left to the caller.
QWidget* NoteFailedAutosave(QWidget* parent, const std::string& statePath, int error) {
  return ShowNote(parent,
                  QCoreApplication::translate(
                      "SaveFailure",
                      "The game could not be saved to %1. It keeps trying after each move, and "
                      "again when you close it.")
                      .arg(Shown(statePath)),
                  error);
}

QWidget* NoteFailedRecord(QWidget* parent, const std::string& recordPath, int error) {
  return ShowNote(parent,
                  QCoreApplication::translate(
                      "SaveFailure",
                      "The record of your games could not be saved to %1. The game keeps it "
                      "and tries again after each move.")
                      .arg(Shown(recordPath)),
                  error);
}

// Both paths go into one arg call, so a percent sequence inside the first path is not taken for
// the place of the second.
QWidget* NoteUnreadableState(QWidget* parent, const std::string& statePath,
                             const std::string& keptAt) {
  // A title of its own: the game's window is the one called Tesselka.
  auto* box = new QMessageBox(
      QMessageBox::Information, QCoreApplication::translate("SaveFailure", "Saved game not read"),
      QCoreApplication::translate("SaveFailure",
                                  "The saved game in %1 could not be read, so a new puzzle has "
                                  "begun. The file is kept as %2.")
          .arg(Shown(statePath), Shown(keptAt)),
      QMessageBox::Ok, parent);
  return ShowBeside(box, parent);
}

}  // namespace tesselka
