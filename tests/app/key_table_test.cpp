// SPDX-License-Identifier: MIT
// The one table of keys against what the player reads of it: the README's table says the
// same, row for row, and no key is bound to two things.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/input/key_table.h"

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

TEST(KeyTable, BoardKeysAreTheBoardEntriesOfTheTable) {
  struct Case {
    Qt::Key key;
    bool board;
  };
  const Case cases[] = {{Qt::Key_Left, true},    {Qt::Key_Right, true}, {Qt::Key_Up, true},
                        {Qt::Key_Down, true},    {Qt::Key_Space, true}, {Qt::Key_Backspace, false},
                        {Qt::Key_Delete, false}, {Qt::Key_F5, false},   {Qt::Key_Return, false}};
  for (const Case& c : cases) EXPECT_EQ(BoardKeyFor(c.key).has_value(), c.board) << c.key;
}

}  // namespace
}  // namespace tesselka
