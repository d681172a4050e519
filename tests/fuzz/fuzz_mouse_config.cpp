// SPDX-License-Identifier: MIT
// Any text as a mouse configuration: the validity test, the F5 editor's clean-up of an
// answer, the letter a press reads, and the editor's ask-until-valid loop, each checked
// against a plain reading of the rule written here independently of the game's code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/input/mouse_dialog.h"
#include "fuzz_support.h"
#include "play/mouse_config.h"

namespace tesselka::fuzz {
namespace {

bool IsActionLetter(char c) {
  return c == '-' || c == 'S' || c == 'J' || c == 'C' || c == 'A';
}

// Positions 5, 10, 15, ... (from 1) hold commas, every other position an action letter.
bool ReferenceValid(const std::string& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (i % 5 == 4) {
      if (t[i] != ',') return false;
    } else if (!IsActionLetter(t[i])) {
      return false;
    }
  }
  return true;
}

// Spaces off both ends (only spaces: a tab is part of the answer), a..z to A..Z.
std::string ReferenceNormalise(const std::string& t) {
  size_t b = 0, e = t.size();
  while (b < e && t[b] == ' ') ++b;
  while (e > b && t[e - 1] == ' ') --e;
  std::string out;
  for (size_t i = b; i < e; ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c);
  }
  return out;
}

char ReferenceAction(const std::string& t, int button, int shift) {
  const long pos = 5L * button + shift % 4 - 4;
  if (pos < 1 || pos > static_cast<long>(t.size())) return '-';
  return t[static_cast<size_t>(pos - 1)];
}

// The editor's dialogs, answering from a list; when the list runs out the player cancels.
class ScriptedDialogs : public Dialogs {
 public:
  explicit ScriptedDialogs(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    if (next_ >= answers_.size()) return {};
    return answers_[next_++];
  }
  void WarningBox(const std::string&, const std::string&) override { ++Warnings; }
  size_t Asked() const { return next_; }
  int Warnings = 0;

 private:
  std::vector<std::string> answers_;
  size_t next_ = 0;
};

void CheckText(const std::string& text) {
  Require(IsValidMouseConfig(text) == ReferenceValid(text), "IsValidMouseConfig disagrees");
  const std::string n = NormaliseMouseAnswer(text);
  Require(n == ReferenceNormalise(text), "NormaliseMouseAnswer disagrees");
  Require(NormaliseMouseAnswer(n) == n, "NormaliseMouseAnswer not idempotent");
  const bool valid = IsValidMouseConfig(text);
  for (int button : {-1, 0, 1, 2, 3, 4, 5, 1000}) {
    for (int shift : {-5, -1, 0, 1, 2, 3, 4, 5, 6, 7}) {
      const char a = ActionFor(text, button, shift);
      Require(a == ReferenceAction(text, button, shift), "ActionFor disagrees");
      // The presses the board surface can send read letters, never a comma.
      const bool real = (button == 0 || button == 1 || button == 2 || button == 4) && shift >= 0;
      if (valid && real) Require(IsActionLetter(a), "a valid text gave a non-letter");
    }
  }
}

// The editor with the text's lines as successive answers. It keeps asking while the answer
// is invalid, and the game's text changes only to a valid, cleaned-up answer.
void CheckEditor(const std::string& text) {
  std::vector<std::string> answers;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    answers.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  Game g(1);
  g.State.MouseConfig = "SSSS,SSSS";
  ScriptedDialogs dialogs(answers);
  EditMouseConfig(g, dialogs, kKeyF5, 0);

  // What the loop should have done: the first answer that cleans up empty (cancel) or
  // valid ends it; each one before it was warned about.
  std::string expect = "SSSS,SSSS";
  size_t asked = 0;
  int warnings = 0;
  for (;;) {
    const std::string a = asked < answers.size() ? ReferenceNormalise(answers[asked]) : "";
    ++asked;
    if (a.empty()) break;
    if (ReferenceValid(a)) {
      expect = a;
      break;
    }
    ++warnings;
  }
  Require(g.State.MouseConfig == expect, "editor kept the wrong text");
  Require(dialogs.Warnings == warnings, "editor warned a wrong number of times");
  Require(dialogs.Asked() == std::min(asked, answers.size()),
          "editor asked a wrong number of times");
}

}  // namespace
}  // namespace tesselka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tesselka::fuzz::CheckText(text);
  tesselka::fuzz::CheckEditor(text);
  // Another key leaves the text alone and asks nothing.
  tesselka::Game g(1);
  tesselka::fuzz::ScriptedDialogs dialogs({text});
  tesselka::EditMouseConfig(g, dialogs, tesselka::kKeyF5 + 1, 0);
  tesselka::fuzz::Require(
      dialogs.Asked() == 0 && g.State.MouseConfig == tesselka::kDefaultMouseConfig,
      "a key other than F5 opened the editor");
  return 0;
}
