// SPDX-License-Identifier: MIT
// The help window: how to play, the mouse letters, the F5 dialog, the banners, every key and
// where the game keeps its file. Non-modal, so the board can be played beside it.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

class QTextBrowser;
class QPushButton;

namespace tesselka {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // statePath is the state file this run reads and writes.
  HelpWindow(QWidget* parent, QString statePath);

  // Fills in the current mouse configuration, then shows the window and brings it forward.
  void Present(const std::string& mouseConfig);
  void ShowAbout();

  QTextBrowser* Text() const { return text_; }
  QPushButton* AboutButton() const { return about_; }
  QMessageBox* About() const { return aboutBox_.data(); }

  static QString HelpHtml(const std::string& mouseConfig, const QString& statePath);
  static QString AboutText();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString statePath_;
  QTextBrowser* text_;
  QPushButton* about_;
  QPointer<QMessageBox> aboutBox_;
};

}  // namespace tesselka
