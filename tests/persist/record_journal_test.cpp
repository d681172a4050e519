// SPDX-License-Identifier: MIT
// The record's journal: games appending side by side lose no line, a line cut short costs
// only itself, a compaction happens only with the lock and never counts a line twice, and a
// record from before the journal reads as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "persist/files/file_io.h"
#include "persist/files/file_lock.h"
#include "persist/record/history.h"
#include "persist/record/journal.h"
#include "persist/record/record_file.h"
#include "persist/record/statistics.h"
#include "temp_folder.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;

// The setting that JournalEvent gives its events, unless a test overrides it, so one entry of
// Settings gathers the counts. On a journal line it stands as "5 11".
constexpr SettingKey kJournalSetting{5, 11};

// Fills an event with a fixed date and time, so the exact text of a formatted line can be
// compared. Hinted is not set here; a test that needs it sets it afterwards.
RecordEvent JournalEvent(RecordEventKind kind, uint64_t key, int32_t drops = 0,
                         PuzzleOutcome outcome = PuzzleOutcome::Open, int64_t ms = 1000) {
  RecordEvent e;
  e.Kind = kind;
  e.Puzzle = {key, kJournalSetting.first, kJournalSetting.second, ms, drops, outcome};
  e.When = 1'800'000'000;
  e.Date = "2027-01-15";
  return e;
}

// One puzzle started, dropped on and solved: the lines a game appends for it.
std::vector<std::string> PlayedPuzzle(uint64_t key, int drops) {
  // Yields drops + 2 lines: PlayedPuzzle(1, 2) gives a start, drops 1 and 2, and a solve. Each
  // drop line carries the running total, not an increment. The solve takes 1000 + key ms, so key 7
  // is solved in 1007 ms.
  std::vector<std::string> lines = {FormatEvent(JournalEvent(RecordEventKind::Start, key))};
  for (int d = 1; d <= drops; ++d)
    lines.push_back(FormatEvent(JournalEvent(RecordEventKind::Drop, key, d)));
  lines.push_back(FormatEvent(JournalEvent(RecordEventKind::Solve, key, drops,
                                           PuzzleOutcome::SolvedGenerated, 1000 + key)));
  return lines;
}

class RecordJournal : public fixtures::TempFolderTest {
 protected:
  // The record lies in a subfolder of its own, which lets a test delete it whole between cases and
  // list exactly what the record leaves there.
  RecordJournal() : TempFolderTest("tesselka_journal_", "tesselka/statistics") {}

  Statistics Read() const {
    Statistics s;
    // Only KeptAside fails here. A record that has a journal but no summary yet is a normal state,
    // and several tests read it that way.
    EXPECT_NE(ReadRecord(path, s), StatisticsLoad::KeptAside);
    return s;
  }
  std::string Journal() const {
    std::string text;
    ReadWholeFile(path + ".journal", text);
    return text;
  }
  // Appends and never replaces, going around RecordFile to plant bytes a game would not write. A
  // caller that wants the file replaced must remove it first. The folder is created because
  // ofstream does not make one.
  void WriteRaw(const std::string& file, const std::string& text) const {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(file, std::ios::binary | std::ios::app) << text;
  }
};

TEST_F(RecordJournal, GamesSideBySideLoseNoLine) {
  struct Case {
    const char* Name;
    int Writers;
    bool Compacting;  // one of them folds the journal in after each of its puzzles
  };
  const Case cases[] = {{"two writers", 2, false},
                        {"three writers", 3, false},
                        {"two writers, one compacting", 2, true},
                        {"three writers, one compacting", 3, true}};
  constexpr int kPuzzles = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::error_code ec;
    // Each case starts without even the folder, so the totals count from zero and the first append
    // has to manage without it.
    fs::remove_all(fs::path(path).parent_path(), ec);
    std::vector<std::thread> games;
    for (int w = 0; w < c.Writers; ++w)
      games.emplace_back([&, w] {
        RecordFile file(path);  // a game of its own: its own descriptors each write
        for (int p = 0; p < kPuzzles; ++p) {
          int error = 0;
          // The writer's number fills the upper 32 bits and the puzzle's number, from 1, the
          // lower: writer 1's third puzzle is 0x100000003. No two writers share a key, and none is
          // 0, which ParseEvent refuses. A failed ASSERT here leaves only this thread's lambda,
          // not the test.
          ASSERT_TRUE(file.Append(PlayedPuzzle(uint64_t(w) << 32 | uint64_t(p + 1), 3), &error))
              << error;
          // The result is left unchecked, as other writers are at work; the totals below show
          // whether a line was lost or counted twice.
          if (c.Compacting && w == 0) file.Compact();
        }
      });
    for (std::thread& g : games) g.join();
    const Statistics s = Read();
    const SettingRecord r = s.Settings.at(kJournalSetting);
    // Two writers make 2 * 40 = 80 puzzles, three make 120, each started once and solved as
    // generated.
    EXPECT_EQ(r.Started, c.Writers * kPuzzles);
    EXPECT_EQ(r.Solved, c.Writers * kPuzzles);
    EXPECT_EQ(r.Generated, c.Writers * kPuzzles);
    EXPECT_EQ(r.FewestDrops, 3);
    // The counts cover every solve, but the history keeps at most kHistoryPerSetting entries of a
    // setting.
    EXPECT_EQ(s.Solves.size(), std::min<size_t>(c.Writers * kPuzzles, kHistoryPerSetting));
    // Folding what is left changes nothing a reader sees.
    RecordFile last(path);
    ASSERT_EQ(last.Compact(), RecordFile::Compaction::Done);
    EXPECT_EQ(Read().Settings, s.Settings);
  }
}

TEST_F(RecordJournal, ALineCutShortCostsOnlyItself) {
  RecordFile file(path);
  ASSERT_TRUE(file.Append(PlayedPuzzle(1, 2)));
  // Puzzle 2 is in no whole line of the journal, so if any torn form of this solve were counted,
  // the reading would differ from the one before.
  const std::string solve =
      FormatEvent(JournalEvent(RecordEventKind::Solve, 2, 5, PuzzleOutcome::Solved));
  struct Case {
    const char* Name;
    std::string Tail;  // what a crash left at the journal's end
  };
  // The second case has every field and lacks only the newline: it is the newline that makes a
  // line count. The zero bytes need their length given, or the string would end at the first.
  const Case cases[] = {
      {"half a line", solve.substr(0, solve.size() / 2)},
      {"all but its newline", solve.substr(0, solve.size() - 1)},
      {"bytes of nothing", std::string("\0\0\0", 3)},
  };
  const Statistics before = Read();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string kept = Journal();
    WriteRaw(path + ".journal", c.Tail);
    EXPECT_EQ(Read(), before) << "the torn line is passed over";
    // The next game's line starts a line of its own.
    ASSERT_TRUE(file.Append({FormatEvent(JournalEvent(RecordEventKind::Start, 9))}));
    // Had the new start been joined to the torn tail, both would be unreadable and the count would
    // not move.
    EXPECT_EQ(Read().Settings.at(kJournalSetting).Started,
              before.Settings.at(kJournalSetting).Started + 1);
    // WriteRaw appends, so the journal is removed before its kept text goes back. Every case then
    // starts from the same lines, which the comparison with the first reading relies on.
    fs::remove(path + ".journal");
    WriteRaw(path + ".journal", kept);
  }
  // A line that reads as nothing, in the middle, costs only itself too.
  WriteRaw(path + ".journal", "solve 00000000000000zz 5 11 1 1 2 0 2027-01-15 1\n");
  ASSERT_TRUE(file.Append({FormatEvent(JournalEvent(RecordEventKind::Start, 10))}));
  EXPECT_EQ(Read().Settings.at(kJournalSetting).Started,
            before.Settings.at(kJournalSetting).Started + 1);
}

TEST_F(RecordJournal, ACompactionNeedsTheLockAndCountsNothingTwice) {
  RecordFile file(path);
  ASSERT_TRUE(file.Append(PlayedPuzzle(1, 4)));
  const Statistics before = Read();
  {
    // Another game, or `flock -x statistics.lock`, holds the lock: nothing waits, nothing
    // changes, and the lines go on being appended.
    const FileLock other(file.LockPath(), 0);
    ASSERT_TRUE(other.Held());
    const std::string journal = Journal();
    EXPECT_EQ(file.Compact(), RecordFile::Compaction::Busy);
    EXPECT_EQ(Journal(), journal);
    // No summary exists yet: up to the first compaction the whole record is in the journal.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(file.Append(PlayedPuzzle(2, 6)));
  }
  const Statistics both = Read();
  EXPECT_EQ(both.Settings.at(kJournalSetting).Solved, 2);
  EXPECT_EQ(file.Compact(), RecordFile::Compaction::Done);
  EXPECT_EQ(Read().Settings, both.Settings);
  EXPECT_EQ(Read().Solves, both.Solves);
  // The journal starts again, naming a new generation, and the summary holds the lines.
  EXPECT_EQ(Journal().find('\n'), Journal().size() - 1);
  // LoadStatistics reads the summary without the journal, so finding both solves here shows that
  // they were really folded in.
  Statistics summary;
  ASSERT_EQ(LoadStatistics(path, summary), StatisticsLoad::Read);
  EXPECT_EQ(summary.Settings.at(kJournalSetting).Solved, 2);
  EXPECT_NE(before, both);
}

TEST_F(RecordJournal, ACompactionCutShortCountsNothingTwiceAndLeavesNoTemporary) {
  // Where a crash stops a compaction: after the journal went aside and a new one took its
  // place, before or after the summary took the one aside in.
  for (const bool summaryWritten : {false, true}) {
    SCOPED_TRACE(summaryWritten ? "the summary written" : "the summary not written");
    std::error_code ec;
    fs::remove_all(fs::path(path).parent_path(), ec);
    RecordFile file(path);
    ASSERT_TRUE(file.Append(PlayedPuzzle(1, 4)));
    const std::string old = Journal();
    // Stages the crash by hand: the journal is set aside, and the append further down has to begin
    // a new one.
    fs::rename(path + ".journal", file.AsidePath());
    if (summaryWritten) {
      Statistics folded;
      const JournalFold fold = FoldJournal(folded, old);
      ASSERT_NE(fold.Generation, 0u);
      // The mark names the journal's generation and how far it was folded in. It lets a reader
      // tell that the summary already holds the lines of the journal set aside.
      folded.Journal = JournalMark{fold.Generation, fold.End};
      ASSERT_TRUE(SaveStatistics(path, folded));
    }
    // Leftovers of writes that never finished, one beside the summary and one beside the journal.
    // The folder listing at the end expects both gone.
    WriteRaw(path + ".tmp-0123456789abcdef", "half a summary");
    WriteRaw(path + ".journal.tmp-0123456789abcdef", "Tesselka journal 1 0000000000000001\n");
    ASSERT_TRUE(file.Append({FormatEvent(JournalEvent(RecordEventKind::Start, 2))}));
    // The first pass reads the state as the crash left it, then compacts; the second reads the
    // result and compacts once more, with nothing new to fold. The counts must be the same in
    // both.
    for (const char* when : {"read", "compacted"}) {
      SCOPED_TRACE(when);
      Statistics s;
      EXPECT_NE(RecordFile(path).Load(s), StatisticsLoad::KeptAside);
      // Puzzle 1 was started and solved, puzzle 2 only started: two starts, one solve.
      EXPECT_EQ(s.Settings.at(kJournalSetting).Started, 2) << "each line once";
      EXPECT_EQ(s.Settings.at(kJournalSetting).Solved, 1);
      EXPECT_EQ(Read().Settings, s.Settings);
      ASSERT_EQ(file.Compact(), RecordFile::Compaction::Done);
    }
    // The journal set aside must be gone too, once its lines are in the summary.
    EXPECT_EQ(fixtures::FolderEntries(fs::path(path).parent_path()),
              (std::vector<std::string>{"statistics", "statistics.journal", "statistics.lock"}));
  }
}

TEST_F(RecordJournal, AJournalPastItsBoundAsksToBeFoldedIn) {
  RecordFile file(path);
  int drops = 0;
  while (!file.PastBound()) {
    ASSERT_TRUE(file.Append({FormatEvent(JournalEvent(RecordEventKind::Drop, 1, ++drops))}));
    // Ends the loop if PastBound never turns true.
    ASSERT_LT(drops, 10'000);
  }
  EXPECT_GT(fs::file_size(path + ".journal"), uintmax_t(RecordFile::kJournalBound));
  ASSERT_EQ(file.Compact(), RecordFile::Compaction::Done);
  EXPECT_FALSE(file.PastBound());
  // What remains is about a header line; one like the header written in the test above is 36 bytes
  // long.
  EXPECT_LT(fs::file_size(path + ".journal"), 100u);
  // The drops had no start line before them, yet the puzzle is among the recent ones with its last
  // total.
  EXPECT_EQ(Read().Recent.back().Drops, drops);
}

TEST_F(RecordJournal, ARecordFromBeforeTheJournalReadsAsItIs) {
  const std::string older =
      "Tesselka statistics 1\n"
      "# setting LEVEL PIECE STARTED SOLVED AS-GENERATED BEST-MS FEWEST-DROPS\n"
      "setting 5 11 3 2 2 61250 25 1\n"
      "setting 6 0 1 0 0 - -\n"
      "puzzle 0000000000001234 5 11 9000 4 2 hinted\n"
      "news 5 11 61250 70000 25 -\n";
  WriteRaw(path, older);
  Statistics parsed;
  ASSERT_TRUE(ParseStatistics(older, parsed));
  // With no journal beside it, the record is exactly what its summary parses to.
  EXPECT_EQ(Read(), parsed);
  RecordFile file(path);
  ASSERT_TRUE(file.Append(PlayedPuzzle(7, 30)));
  ASSERT_EQ(file.Compact(), RecordFile::Compaction::Done);
  // The older line's 3 started, 2 solved and 2 as generated each go up by one, to 4, 3 and 3. The
  // best time falls from 61250 to 1007, and the fewest drops stay 25.
  const Statistics s = Read();
  // Solved in 1,007 ms with 30 drops: a new best time, not fewer drops.
  EXPECT_EQ(s.Settings.at(kJournalSetting), (SettingRecord{4, 3, 3, 1'007, 25, 1}));
  EXPECT_EQ(s.Settings.at({6, 0}), parsed.Settings.at({6, 0}));
  EXPECT_EQ(s.Recent.front(), parsed.Recent.front());
  // The new best updates the setting's waiting news instead of adding a second entry: 1007
  // replaces 61250, while the earlier 70000 stays as the time to compare with.
  ASSERT_EQ(s.News.size(), 1u);
  EXPECT_EQ(s.News[0].TimeMs, 1'007);
  EXPECT_EQ(s.News[0].PreviousMs, 70'000) << "against what the player saw last";
}

TEST(RecordHistory, KeepsTheLatestSolvesOfEachSetting) {
  Statistics s;
  // Fifty more than the bound, so keys 1 to 50 fall out and 51 is the oldest left.
  const int kSolves = int(kHistoryPerSetting) + 50;
  for (int i = 1; i <= kSolves; ++i) {
    RecordEvent e =
        JournalEvent(RecordEventKind::Solve, uint64_t(i), i, PuzzleOutcome::Solved, i * 10);
    e.Puzzle.Hinted = i % 3 == 0;
    ApplyEvent(s, e);
  }
  RecordEvent other = JournalEvent(RecordEventKind::Solve, 999, 1, PuzzleOutcome::SolvedGenerated);
  other.Puzzle.Level = 7;
  other.Date = "2027-01-16";
  ApplyEvent(s, other);
  // Solved another way first, now as generated: the history's entry says so.
  ApplyEvent(s, JournalEvent(RecordEventKind::Generated, uint64_t(kSolves), kSolves,
                             PuzzleOutcome::SolvedGenerated));
  const std::vector<SolveEntry> mine = SolvesOf(s, kJournalSetting);
  ASSERT_EQ(mine.size(), kHistoryPerSetting);
  EXPECT_EQ(mine.front().Key, uint64_t(kSolves - kHistoryPerSetting + 1)) << "oldest dropped";
  // The later Generated event carries the default 1000 ms, but it changes only the entry's flag
  // and leaves the time of the solve.
  EXPECT_EQ(mine.back().TimeMs, kSolves * 10);
  EXPECT_TRUE(mine.back().Generated);
  EXPECT_FALSE(mine.front().Generated);
  // Hinted was derived from the key, so this shows the flag stayed with its own entry when older
  // ones were dropped.
  EXPECT_EQ(mine.front().Hinted, mine.front().Key % 3 == 0);
  // The bound is per setting: level 7's single solve neither pushes out another setting's entry
  // nor is pushed out.
  ASSERT_EQ(SolvesOf(s, {7, 11}).size(), 1u);
  const std::vector<SolveDay> days = SolveDays(s);
  // One item for each solve kept, not one for each date: nearly all of them share 2027-01-15.
  ASSERT_EQ(days.size(), kHistoryPerSetting + 1);
  EXPECT_EQ(days.back(), (SolveDay{"2027-01-16", 999}));
  // The summary keeps it, and takes no more of a setting than the bound.
  Statistics back;
  ASSERT_TRUE(ParseStatistics(FormatStatistics(s), back));
  EXPECT_EQ(back, s);
  // The setting is already full, so one more solve line makes the whole text refused, not just
  // that line.
  std::string text = FormatStatistics(s);
  text += "solve 0000000000000abc 5 11 1 1 0 0 2027-01-15 1\n";
  EXPECT_FALSE(ParseStatistics(text, back));
}

TEST(RecordEvents, EachReadsBackAsWrittenAndNothingElseReads) {
  // Solve and Generated are absent because JournalEvent leaves the outcome Open, and a solve
  // without a result is refused below.
  for (RecordEventKind kind :
       {RecordEventKind::Start, RecordEventKind::Found, RecordEventKind::Again,
        RecordEventKind::Drop, RecordEventKind::Hint, RecordEventKind::Time}) {
    // A key using all 16 hex digits with the top bit set, to catch any narrowing or signed
    // reading.
    RecordEvent e = JournalEvent(kind, 0xfedcba9876543210ull, 17);
    e.Puzzle.Hinted = true;
    RecordEvent back;
    const std::string line = FormatEvent(e);
    EXPECT_LT(line.size(), 200u);
    // FormatEvent ends the line with a newline, while ParseEvent takes it without one.
    ASSERT_TRUE(ParseEvent(line.substr(0, line.size() - 1), back)) << line;
    EXPECT_EQ(back, e);
  }
  RecordEvent saw = JournalEvent(RecordEventKind::Saw, 0);
  // A saw line carries only the setting, date and time. Resetting the puzzle drops the default
  // 1000 ms, which the line could not bring back and the comparison would miss.
  saw.Puzzle = {0, 5, 11};
  RecordEvent back;
  EXPECT_EQ(FormatEvent(saw), "saw 5 11 2027-01-15 1800000000\n");
  ASSERT_TRUE(ParseEvent("saw 5 11 2027-01-15 1800000000", back));
  EXPECT_EQ(back, saw);
  // After the key, padded to 16 digits, come level 5, piece 11, 1000 ms, 3 drops, outcome 1,
  // hinted 0, the date and the time.
  EXPECT_EQ(FormatEvent(JournalEvent(RecordEventKind::Solve, 0xab, 3, PuzzleOutcome::Solved)),
            "solve 00000000000000ab 5 11 1000 3 1 0 2027-01-15 1800000000\n");
  // The uncommented ones fail, in order, on an outcome that is not as generated, a hinted value of
  // 2, month 13, a missing time, a negative duration, an unknown word, a saw without its time, and
  // an empty line.
  for (const char* bad : {
           "solve 00000000000000ab 5 11 1000 3 0 0 2027-01-15 1",  // a solve with no result
           "generated 00000000000000ab 5 11 1000 3 1 0 2027-01-15 1",
           "start 0000000000000000 5 11 0 0 0 0 2027-01-15 1",  // no puzzle
           "start 00000000000000ab 3 11 0 0 0 0 2027-01-15 1",  // no such level
           "start 00000000000000ab 5 11 0 0 0 2 2027-01-15 1",
           "start 00000000000000ab 5 11 0 0 0 0 2027-13-15 1",
           "start 00000000000000ab 5 11 0 0 0 0 2027-01-15",
           "start 00000000000000ab 5 11 -1 0 0 0 2027-01-15 1",
           "begin 00000000000000ab 5 11 0 0 0 0 2027-01-15 1",
           "saw 5 11 2027-01-15",
           "",
       }) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseEvent(bad, back));
  }
}

}  // namespace
}  // namespace tesselka
