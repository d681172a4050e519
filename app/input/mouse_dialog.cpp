// SPDX-License-Identifier: MIT
#include "app/input/mouse_dialog.h"

#include "session/rules.h"

namespace tesselka {

std::string NormaliseMouseAnswer(const std::string& answer) {
  const size_t first = answer.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string t = answer.substr(first, answer.find_last_not_of(' ') - first + 1);
  // Only ASCII letters change: the valid texts are ASCII, and anything else is refused
  // whatever its case.
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

void EditMouseConfig(Game& g, Dialogs& dialogs, int keyCode, int /*shift*/) {
  if (keyCode != kKeyF5) return;
  std::string answer = g.State.MouseConfig;
  // Painted once as the dialogs open; while they cover it the surface restores the board from
  // the image it keeps while a dialog is open, however often the editor asks again.
  g.View->PaintBoard();
  for (;;) {
    const std::string text =
        NormaliseMouseAnswer(dialogs.InputBox(kMouseDialogPrompt, kMouseDialogTitle, answer));
    if (text.empty()) {
      answer = g.State.MouseConfig;
      break;
    }
    if (IsValidMouseConfig(text)) {
      answer = text;
      break;
    }
    dialogs.WarningBox(kMouseDialogWarning, kMouseDialogTitle);
    answer = text;
  }
  g.State.MouseConfig = answer;
}

}  // namespace tesselka
