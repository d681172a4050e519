// SPDX-License-Identifier: MIT
// The modal dialogs the game shows, as the rules see them: the window supplies the toolkit's
// standard dialogs, tests supply scripted answers.
#pragma once

#include <string>

namespace tesselka {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Returns the edited text, or an empty text when the player cancels.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  virtual void WarningBox(const std::string& text, const std::string& title) = 0;
};

}  // namespace tesselka
