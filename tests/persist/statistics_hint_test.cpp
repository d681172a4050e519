// SPDX-License-Identifier: MIT
// Solves after a hint: counted as solves but never as bests, kept in the file in a way a
// record from before hints still reads, and carried through the journal two games append to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/record/journal.h"
#include "persist/record/statistics.h"
#include "session/statistics_keeper.h"

namespace tesselka {
namespace {

// Follows a hint from the moment it is taken to the record it ends up in. Sightings made from a
// key and a result are handed straight to StatisticsKeeper, and the resulting records then go
// through the text of the file and the text of the journal's events. A hint belongs to the puzzle
// last observed, and it marks the solve only when it comes before it, so the order of Observe and
// Hinted calls carries the meaning of these tests.
constexpr uint64_t kKey = 0xabc;
const SettingKey kSetting{5, 11};

PuzzleSighting Open(uint64_t key = kKey) {
  return {key, kSetting.first, kSetting.second, kNoResult};
}
// The result is the generated one, so a solve raises Solved and Generated together; the first test
// compares both with the same number.
PuzzleSighting Solved(uint64_t key = kKey) {
  return {key, kSetting.first, kSetting.second, kResultGenerated};
}

TEST(HintedSolves, CountAsSolvedButNotTowardsTheBests) {
  struct Case {
    std::string name;
    bool hintBefore, hintAfter;
    int32_t solved, hinted;
    bool bests;
  };
  // The puzzle opens at 0 and is solved at 5000. With the hint in between, Solved and Hinted both
  // become 1 while BestMs and FewestDrops stay empty.
  const std::vector<Case> cases = {
      {"no hint", false, false, 1, 0, true},
      {"a hint while open", true, false, 1, 1, false},
      {"a hint after the solve changes nothing", false, true, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatisticsKeeper k;
    k.Observe(Open(), 0);
    k.Dropped();
    if (c.hintBefore) {
      EXPECT_TRUE(k.Hinted());
      EXPECT_FALSE(k.Hinted()) << "a second hint is no news";
    }
    k.Observe(Solved(), 5000);
    // After the solve Hinted() returns false and leaves the entry as it was, so a solve already
    // counted among the bests is not taken back.
    if (c.hintAfter) {
      EXPECT_FALSE(k.Hinted());
    }
    const SettingRecord r = k.Record().Settings.at(kSetting);
    EXPECT_EQ(r.Solved, c.solved);
    EXPECT_EQ(r.Generated, c.solved);
    EXPECT_EQ(r.Hinted, c.hinted);
    EXPECT_EQ(r.BestMs.has_value(), c.bests);
    EXPECT_EQ(r.FewestDrops.has_value(), c.bests);
    EXPECT_EQ(k.TakeNews().empty(), !c.bests);
    EXPECT_EQ(k.Current(5000)->Hinted, c.hintBefore);
  }
}

// Puzzle 1 runs from 0 to 10 and from 30 to 40, 20 ms in all with a hint; puzzle 2 runs from 10 to
// 20 without one. Both count as solved, one as hinted, and the best time is puzzle 2's 10 ms.
TEST(HintedSolves, TheHintStaysWithThePuzzleNotWithTheNextOne) {
  StatisticsKeeper k;
  k.Observe(Open(1), 0);
  k.Hinted();
  k.Observe(Open(2), 10);  // a new puzzle: no hint on it
  k.Observe(Solved(2), 20);
  k.Observe(Open(1), 30);  // undo back to the first: still hinted
  k.Observe(Solved(1), 40);
  const SettingRecord r = k.Record().Settings.at(kSetting);
  EXPECT_EQ(r.Solved, 2);
  EXPECT_EQ(r.Hinted, 1);
  EXPECT_EQ(r.BestMs, 10) << "only the second puzzle's time";
}

Statistics WithHints() {
  Statistics s;
  // The last number is the hinted count. The other setting has 0 there, so both forms of the line
  // get written.
  s.Settings[kSetting] = {3, 2, 2, 61'250, 25, 1};
  s.Settings[{6, 0}] = {1, 0, 0, std::nullopt, std::nullopt, 0};
  s.Recent = {{0x1234ull, 5, 11, 9000, 4, PuzzleOutcome::SolvedGenerated, true},
              {0x5678ull, 6, 0, 12, 3, PuzzleOutcome::Open, false}};
  return s;
}

TEST(HintedSolves, TheFileKeepsThemAndReadsAsBeforeWithoutThem) {
  const std::string text = FormatStatistics(WithHints());
  // A hinted count of 0 is left off the line, as is the word for a puzzle without a hint. Each
  // string ends in a newline, so an extra field would break the match.
  for (const char* line :
       {"setting 5 11 3 2 2 61250 25 1\n", "setting 6 0 1 0 0 - -\n",
        "puzzle 0000000000001234 5 11 9000 4 2 hinted\n", "puzzle 0000000000005678 6 0 12 3 0\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "missing from\n" << text;
  Statistics back;
  ASSERT_TRUE(ParseStatistics(text, back));
  EXPECT_EQ(back, WithHints());

  // A record written before hints were counted.
  const std::string older =
      "Tesselka statistics 1\n"
      "# setting LEVEL PIECE STARTED SOLVED AS-GENERATED BEST-MS FEWEST-DROPS\n"
      "setting 5 11 3 2 2 61250 25\n"
      "puzzle 0000000000001234 5 11 9000 4 2\n";
  // The target still holds the hinted record parsed above, so a hinted count left standing from it
  // would show here.
  ASSERT_TRUE(ParseStatistics(older, back));
  EXPECT_EQ(back.Settings.at(kSetting), (SettingRecord{3, 2, 2, 61'250, 25, 0}));
  EXPECT_FALSE(back.Recent.at(0).Hinted);

  const std::string head = "Tesselka statistics 1\n";
  // An explicit 0 is refused because the writer leaves it out; so are a dash, a second count, and
  // anything but a single "hinted" after a puzzle.
  for (const char* bad : {"setting 5 11 3 2 2 - - 0\n", "setting 5 11 3 2 2 - - -\n",
                          "setting 5 11 3 2 2 - - 1 1\n", "puzzle 0000000000001234 5 11 0 0 2 1\n",
                          "puzzle 0000000000001234 5 11 0 0 2 hinted hinted\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseStatistics(head + bad, back));
  }
}

TEST(HintedSolves, TheJournalCarriesEachGamesHintedSolves) {
  Statistics start;
  start.Settings[kSetting] = {4, 2, 1, 90'000, 30, 1};
  // Two games from the same record: one solves after a hint, the other twice.
  StatisticsKeeper one(start), two(start);
  one.KeepEvents(true);
  two.KeepEvents(true);
  one.Observe(Open(0x11), 0);
  one.Hinted();
  one.Observe(Solved(0x11), 100);
  for (uint64_t key : {0x21, 0x22}) {
    two.Observe(Open(key), 0);
    two.Hinted();
    two.Observe(Solved(key), 100);
  }
  // Folding starts from the record both games started from. The count goes from 1 to 2 with the
  // first game's events and to 4 with the second's. Each solve took 100 ms, so BestMs would fall
  // from 90'000 if hinted solves could set it.
  Statistics folded = start;
  for (StatisticsKeeper* k : {&one, &two})
    for (const RecordEvent& e : k->TakeEvents()) {
      RecordEvent back;
      ASSERT_TRUE(ParseEvent(FormatEvent(e), back));
      ApplyEvent(folded, back);
    }
  EXPECT_EQ(folded.Settings.at(kSetting).Hinted, 4);
  EXPECT_EQ(folded.Settings.at(kSetting).BestMs, 90'000) << "hinted solves are no bests";
  ASSERT_EQ(folded.Recent.size(), 3u);
  for (const PuzzleEntry& e : folded.Recent) EXPECT_TRUE(e.Hinted);
  ASSERT_EQ(folded.Solves.size(), 3u);
  EXPECT_TRUE(folded.Solves[0].Hinted);
}

}  // namespace
}  // namespace tesselka
