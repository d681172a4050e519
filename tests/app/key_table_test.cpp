// SPDX-License-Identifier: MIT
// The one table of keys against what the player reads of it: the README's table says the
// same, row for row, and no key is bound to two things.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/input/key_table.h"
#include "platform/input_codes.h"
#include "platform/qt/board_surface.h"

namespace tesselka {
namespace {

// The rows of the table under "### Keys" in the README, as "keys | does".
std::vector<std::string> ReadmeKeyRows() {
  std::ifstream in(std::string(TESSELKA_SOURCE_DIR) + "/README.md");
  std::string line;
  while (std::getline(in, line) && line != "### Keys") {
  }
  std::vector<std::string> rows;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    if (line.rfind("| Key |", 0) == 0 || line.rfind("|---", 0) == 0) continue;
    rows.push_back(line);
  }
  return rows;
}

TEST(KeyTable, TheReadmeSaysWhatTheTableBinds) {
  std::vector<std::string> expected;
  for (const KeyEntry& e : kKeyTable)
    expected.push_back(std::string("| ") + e.Keys + " | " + e.ReadmeText + " |");
  EXPECT_EQ(ReadmeKeyRows(), expected);
}

TEST(KeyTable, EveryKeyIsBoundOnceAndSpelledAsTheToolkitReadsIt) {
  std::set<QKeySequence> seen;
  for (const KeyEntry& e : kKeyTable) {
    const std::vector<QKeySequence> keys = SequencesOf(e);
    ASSERT_FALSE(keys.empty()) << e.Keys;
    for (const QKeySequence& k : keys) {
      EXPECT_FALSE(k.isEmpty()) << e.Keys;
      EXPECT_TRUE(seen.insert(k).second) << e.Keys << " binds a key twice";
    }
  }
}

// Each board row's keys, pressed on the board with any modifiers, reach a row that makes the
// same call; no window-wide or toolkit key does.
TEST(KeyTable, BoardKeysAreTheBoardEntriesOfTheTable) {
  size_t boardKeys = 0;
  for (const KeyEntry& e : kKeyTable) {
    const std::vector<QKeySequence> keys = SequencesOf(e);
    for (size_t i = 0; i < keys.size(); ++i) {
      const int key = keys[i][0].key();
      const std::optional<BoardRow> row = BoardRowFor(key);
      if (e.Scope != KeyScope::Board) {
        EXPECT_FALSE(row) << e.Keys << " reaches a board row";
        continue;
      }
      ++boardKeys;
      ASSERT_TRUE(row) << e.Keys;
      EXPECT_EQ(row->Entry->Call.index(), e.Call.index()) << e.Keys;
      if (const auto* play = std::get_if<BoardPlay>(&e.Call)) {
        EXPECT_EQ(std::get<BoardPlay>(row->Entry->Call).Keys.at(row->Which), play->Keys.at(i))
            << e.Keys;
      } else {
        EXPECT_EQ(row->Entry, &e) << e.Keys;
      }
    }
  }
  EXPECT_GT(boardKeys, 0u);
  for (int other : {int(Qt::Key_A), int(Qt::Key_Tab), int(Qt::Key_Escape), int(Qt::Key_F4)})
    EXPECT_FALSE(BoardRowFor(other)) << other;
}

// What a row names is how it is reached: the board's play only on the board, the toolkit's keys
// only as the toolkit's, and each action of the shell by one row.
TEST(KeyTable, EachCallIsNamedByOneRowOfItsScope) {
  std::vector<ShellAction> actions;
  for (const KeyEntry& e : kKeyTable) {
    EXPECT_EQ(std::holds_alternative<ToolkitKey>(e.Call), e.Scope == KeyScope::Widgets) << e.Keys;
    if (std::holds_alternative<BoardPlay>(e.Call)) {
      EXPECT_EQ(e.Scope, KeyScope::Board) << e.Keys;
      EXPECT_LE(SequencesOf(e).size(), std::get<BoardPlay>(e.Call).Keys.size()) << e.Keys;
    }
    if (const auto* a = std::get_if<ShellAction>(&e.Call)) {
      EXPECT_EQ(std::find(actions.begin(), actions.end(), *a), actions.end())
          << e.Keys << " names an action another row names";
      actions.push_back(*a);
    }
  }
}

// F5 acts only on the board, with whatever modifiers, and hands the editor its own key code.
TEST(KeyTable, F5OnTheBoardIsTheMouseConfiguration) {
  Game g(1);
  GameSession session(g);
  std::vector<KeyPress> edits;
  KeyShell shell;
  shell.MouseConfig = [&](const KeyPress& p) { edits.push_back(p); };
  const KeyTargets t{session, shell, nullptr};
  const std::optional<BoardRow> row = BoardRowFor(Qt::Key_F5);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Entry->Scope, KeyScope::Board);
  Act(*row->Entry, row->Which, {BoardSurface::KeyCode(Qt::Key_F5), kShift | kCtrl}, t);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].Code, kKeyF5);
  EXPECT_EQ(edits[0].Shift, kShift | kCtrl);
}

// A row's call reaches what it names and nothing else: a step of the session tells the window
// its outcome, an action of the shell runs that action alone.
TEST(KeyTable, ARowMakesTheCallItNames) {
  Game g(1);
  GameSession session(g);
  for (const KeyEntry& e : kKeyTable) {
    std::vector<const char*> ran;
    int told = 0;
    KeyShell shell;
    for (auto [member, name] : std::initializer_list<std::pair<ShellAction, const char*>>{
             {&KeyShell::Help, "Help"},
             {&KeyShell::OpenEnds, "OpenEnds"},
             {&KeyShell::Statistics, "Statistics"},
             {&KeyShell::Hint, "Hint"},
             {&KeyShell::MouseConfig, "MouseConfig"},
             {&KeyShell::Symbols, "Symbols"},
             {&KeyShell::CopyCode, "CopyCode"},
             {&KeyShell::PlayCode, "PlayCode"},
             {&KeyShell::DailyPuzzle, "DailyPuzzle"},
             {&KeyShell::PressFocusedButton, "PressFocusedButton"},
             {&KeyShell::End, "End"}})
      shell.*member = [&ran, name = name](const KeyPress&) { ran.push_back(name); };
    const KeyTargets t{session, shell, [&told](const StepOutcome&) { ++told; }};
    Act(e, 0, {}, t);
    const bool step =
        std::holds_alternative<SessionStep>(e.Call) || std::holds_alternative<BoardPlay>(e.Call);
    EXPECT_EQ(told, step ? 1 : 0) << e.Keys;
    EXPECT_EQ(ran.size(), std::holds_alternative<ShellAction>(e.Call) ? 1u : 0u) << e.Keys;
  }
}

}  // namespace
}  // namespace tesselka
