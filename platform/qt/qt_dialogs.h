// SPDX-License-Identifier: MIT
// The modal input dialog and warning box, with the toolkit's standard look.
#pragma once

#include <QWidget>

#include "platform/dialogs.h"

namespace tesselka {

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void WarningBox(const std::string& text, const std::string& title) override;

 private:
  QWidget* parent_;
};

}  // namespace tesselka
