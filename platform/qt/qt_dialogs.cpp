// SPDX-License-Identifier: MIT
#include "platform/qt/qt_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace tesselka {

namespace {

// Texts keep their CR LF line ends; the toolkit's labels break lines at LF alone.
QString Shown(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

}  // namespace

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
  bool ok = false;
  const QString answer = QInputDialog::getText(parent_, Shown(title), Shown(prompt),
                                               QLineEdit::Normal, Shown(defaultText), &ok);
  return ok ? answer.toStdString() : std::string();
}

void QtDialogs::WarningBox(const std::string& text, const std::string& title) {
  QMessageBox::warning(parent_, Shown(title), Shown(text));
}

}  // namespace tesselka
