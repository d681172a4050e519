// SPDX-License-Identifier: MIT
// F5 on the board: the mouse configuration editor, driven through scripted dialogs.
#include "app/input/mouse_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "fake_host.h"
#include "play/mouse_config.h"
#include "recording_screen.h"

namespace tesselka {
namespace {

using fixtures::RecordingScreen;
using Kind = RecordingScreen::Kind;

// The texts the player reads, written out here so that an edit to them shows.
constexpr char kTitle[] = "マウスコンフィグ";
constexpr char kWarning[] = "設定内容に誤りがあります";
const char* const kPromptLines[] = {
    "マウスの第1・第2・第3・第4ボタンの動作を設定してください。",
    "4ケタのアルファベットを、カンマ( , )で区切って指定します。",
    "最初の4ケタは第1ボタン、2番目の4ケタは第2ボタン…です。",
    // One line on screen, made of two halves.
    "4ケタのうち、1文字目は通常ドラッグ、2文字目はShift押下ドラッグ、"
    "3文字目はCtrl押下ドラッグ、4文字目はShift+Ctrl押下ドラッグです。",
    "指定できるアルファベットは、以下の5種類です。",
    "(S:単独、J:連結、C:同色、A:一括、-:なし)",
};

// Answers the input boxes from a script and notes what each dialog was shown with, and how
// the board stood while it was open.
class ScriptedDialogs : public Dialogs {
 public:
  ScriptedDialogs(const RecordingScreen& view, std::vector<std::string> answers)
      : view_(view), answers_(answers.begin(), answers.end()) {}

  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override {
    Prompts.push_back(prompt);
    Titles.push_back(title);
    Defaults.push_back(defaultText);
    Note();
    if (answers_.empty()) {
      ADD_FAILURE() << "an input box more than the script answers";
      return "";
    }
    const std::string a = answers_.front();
    answers_.pop_front();
    return a;
  }

  void WarningBox(const std::string& text, const std::string& title) override {
    Warnings.push_back(text);
    WarningTitles.push_back(title);
    Note();
  }

  bool AllAnswered() const { return answers_.empty(); }

  std::vector<std::string> Prompts, Titles, Defaults, Warnings, WarningTitles;
  std::vector<int> PaintsWhileOpen;

 private:
  void Note() { PaintsWhileOpen.push_back(view_.Count(Kind::PaintBoard)); }

  const RecordingScreen& view_;
  std::deque<std::string> answers_;
};

struct MouseDialogTest : ::testing::Test {
  MouseDialogTest() { game.View = &view; }

  Game game{1};
  RecordingScreen view;
};

TEST_F(MouseDialogTest, OnlyF5OpensTheEditor) {
  struct Case {
    int key, shift;
    bool opens;
  };
  const Case cases[] = {
      {116, 0, true},        {116, kShift, true}, {116, kShift | kCtrl, true},
      {115, 0, false},  // F4
      {117, 0, false},  // F6
      {0, 0, false},         {13, 0, false},      {'F', 0, false},
      {116 + 256, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " shift " + std::to_string(c.shift));
    game.State.MouseConfig = "SSSS";
    view.Clear();
    ScriptedDialogs dialogs(
        view, c.opens ? std::vector<std::string>{"CCCC"} : std::vector<std::string>{});
    EditMouseConfig(game, dialogs, c.key, c.shift);
    EXPECT_EQ(dialogs.Prompts.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(game.State.MouseConfig, c.opens ? "CCCC" : "SSSS");
    EXPECT_EQ(view.Count(Kind::PaintBoard), c.opens ? 1 : 0);
  }
}

TEST_F(MouseDialogTest, AsksUntilTheTextIsValidOrThePlayerCancels) {
  struct Case {
    const char* name;
    const char* before;
    std::vector<std::string> answers;
    std::vector<std::string> defaults;  // shown in each input box in turn
    size_t warnings;
    const char* after;
  };
  const char* const kDefault = "JSCA,SSCA,CSCA,CSCA";
  const Case cases[] = {
      {"spaces and lower case", kDefault, {"  jsca,ssca  "}, {kDefault}, 0, "JSCA,SSCA"},
      {"unchanged default", "SSSS,CCCC", {"SSSS,CCCC"}, {"SSSS,CCCC"}, 0, "SSSS,CCCC"},
      {"a letter where a comma goes", kDefault, {"jscas", "JSCA"}, {kDefault, "JSCAS"}, 1, "JSCA"},
      {"a comma where a letter goes", kDefault, {"JSC,A", "-SCA"}, {kDefault, "JSC,A"}, 1, "-SCA"},
      {"a trailing comma", kDefault, {"JSCA,"}, {kDefault}, 0, "JSCA,"},
      {"a single letter", kDefault, {"s"}, {kDefault}, 0, "S"},
      {"cancel at once", "SSSS,CCCC", {""}, {"SSSS,CCCC"}, 0, "SSSS,CCCC"},
      {"cancel after a refusal",
       "SSSS,CCCC",
       {"JSCAS", ""},
       {"SSSS,CCCC", "JSCAS"},
       1,
       "SSSS,CCCC"},
      {"only spaces is no answer", "SSSS,CCCC", {"    "}, {"SSSS,CCCC"}, 0, "SSSS,CCCC"},
      {"two refusals, then valid",
       kDefault,
       {" x ", "ss ss", "-s-s,a"},
       {kDefault, "X", "SS SS"},
       2,
       "-S-S,A"},
      // Only ASCII letters change case; full-width letters are refused as they are.
      {"full-width letters", kDefault, {"ｊｓｃａ", ""}, {kDefault, "ｊｓｃａ"}, 1, kDefault},
      {"a hand-edited text is the first default", "jj?", {"JJSS"}, {"jj?"}, 0, "JJSS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.State.MouseConfig = c.before;
    view.Clear();
    ScriptedDialogs dialogs(view, c.answers);

    EditMouseConfig(game, dialogs, kKeyF5, 0);

    EXPECT_TRUE(dialogs.AllAnswered());
    EXPECT_EQ(dialogs.Defaults, c.defaults);
    EXPECT_EQ(dialogs.Warnings.size(), c.warnings);
    for (const std::string& w : dialogs.Warnings) EXPECT_EQ(w, kWarning);
    for (const std::string& t : dialogs.WarningTitles) EXPECT_EQ(t, kTitle);
    for (const std::string& t : dialogs.Titles) EXPECT_EQ(t, kTitle);
    EXPECT_EQ(game.State.MouseConfig, c.after);
    // The board is painted once as the editor opens, however often it asks again, and the
    // window restores it from the kept image while the dialogs cover it.
    EXPECT_EQ(view.Count(Kind::PaintBoard), 1);
    for (int p : dialogs.PaintsWhileOpen) EXPECT_EQ(p, 1);
  }
}

TEST_F(MouseDialogTest, ThePromptIsSixLinesJoinedByCrLf) {
  std::string expected;
  for (const char* line : kPromptLines)
    expected += std::string(expected.empty() ? "" : "\r\n") + line;
  ScriptedDialogs dialogs(view, {"JSCAS", ""});
  EditMouseConfig(game, dialogs, kKeyF5, 0);
  ASSERT_EQ(dialogs.Prompts.size(), 2u);
  for (const std::string& p : dialogs.Prompts) EXPECT_EQ(p, expected);
}

TEST(NormaliseMouseAnswer, TrimsSpacesAndRaisesAsciiLetters) {
  struct Case {
    const char* answer;
    const char* normalised;
  };
  const Case cases[] = {
      {"", ""},         {"   ", ""},  {"  jsca,ssca  ", "JSCA,SSCA"},
      {"a b", "A B"},  // spaces inside stay, and the text is then refused
      {"-s-s", "-S-S"}, {"Zz", "ZZ"}, {"ä", "ä"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(NormaliseMouseAnswer(c.answer), c.normalised);
  }
}

}  // namespace
}  // namespace tesselka
