// SPDX-License-Identifier: MIT
// The record as the session keeps it: each event on disk as it happens, a close that folds
// the journal in when it can and waits for nothing, and no solve the board does not bear out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "persist/files/file_lock.h"
#include "persist/record/record_file.h"
#include "session/record_report.h"
#include "session/record_writer.h"
#include "session_rig.h"
#include "temp_folder.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;
using fixtures::Board;

// The report at the end of these tests prints this setting as 5 and 2B.
constexpr SettingKey kSetting{5, 11};

// Two sightings with the same key are one puzzle seen twice: first without a result, then with one
// when it is solved.
PuzzleSighting Puzzle(uint64_t key, int16_t result = kNoResult) {
  return {key, kSetting.first, kSetting.second, result};
}

// The record lies in a subfolder that the fixture does not create. Tests leave that to the writer,
// create it themselves, or put a plain file in its place to make writing fail.
class RecordWriterTest : public fixtures::TempFolderTest {
 protected:
  RecordWriterTest() : TempFolderTest("tesselka_record_writer_", "tesselka/statistics") {}

  // Goes through ReadRecord, which takes in the journal too, so it finds events before any close
  // has made the main file.
  Statistics Read() const {
    Statistics s;
    ReadRecord(path, s);
    return s;
  }
  // One puzzle played to its solve with three drops, and the close.
  static void Play(RecordWriter& w, uint64_t key) {
    w.Now = [] { return int64_t{0}; };  // a clock that stands: every solve takes 0:00
    w.Seen(Puzzle(key));
    for (int i = 0; i < 3; ++i) w.Dropped();
    w.Seen(Puzzle(key, kResultGenerated));
  }
};

TEST_F(RecordWriterTest, PlayIsOnDiskAsItHappensAndTheCloseFoldsItIn) {
  RecordWriter w(path);
  int64_t now = 0;
  // Set before the first sighting, because the puzzle's time counts from there: started at 0 and
  // solved at 9'000 gives 9'000 ms.
  w.Now = [&now] { return now; };
  w.Seen(Puzzle(1));
  // Writing goes on behind the caller, so each look at the disk has to wait for the writer first.
  w.WaitForWriter();
  EXPECT_FALSE(fs::exists(path + ".journal")) << "a start rides along with the next write";
  now = 4'000;
  w.Dropped();
  w.WaitForWriter();
  EXPECT_EQ(Read().Settings.at(kSetting).Started, 1);
  EXPECT_EQ(Read().Recent.back().Drops, 1);
  EXPECT_EQ(Read().Recent.back().ElapsedMs, 4'000) << "the drop carries the time up to it";
  now = 9'000;
  w.Seen(Puzzle(1, kResultValid));
  w.WaitForWriter();
  ASSERT_EQ(Read().Solves.size(), 1u);
  EXPECT_EQ(Read().Solves[0].TimeMs, 9'000);
  EXPECT_EQ(w.SolvesOf(kSetting), Read().Solves) << "the game's own view of its history";
  ASSERT_EQ(w.SolveDays().size(), 1u);
  EXPECT_EQ(w.SolveDays()[0].Key, 1u);
  EXPECT_FALSE(fs::exists(path)) << "folded in only at the close";
  w.Close();
  Statistics summary;
  ASSERT_EQ(LoadStatistics(path, summary), StatisticsLoad::Read);
  // One start and one solve. The third number is 0 because the solve came as kResultValid; those
  // of Play come as kResultGenerated and are counted there. Then follow the best time of 9'000 ms
  // and the one drop.
  EXPECT_EQ(summary.Settings.at(kSetting), (SettingRecord{1, 1, 0, 9'000, 1, 0}));
  // Equal totals after the fold show that no event is counted twice, once in the file and again
  // from the journal.
  EXPECT_EQ(Read().Settings, summary.Settings);
}

TEST_F(RecordWriterTest, GamesClosingWhileTheLockIsHeldElsewhereLoseNothingAndDoNotWait) {
  fs::create_directories(fs::path(path).parent_path());
  // Held until the test ends, so the closes and the reads below all happen under a foreign lock.
  const FileLock other(path + ".lock", 0);  // as `flock -x statistics.lock sleep 300`
  ASSERT_TRUE(other.Held());
  {
    RecordWriter a(path), b(path), c(path);
    Play(a, 1);
    Play(b, 2);
    Play(c, 3);
    const auto start = std::chrono::steady_clock::now();
    a.Close();
    b.Close();
    c.Close();
    // One bound for the three closes together, so not even one of them may sit waiting for the
    // lock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  }
  // Three different keys, each started and solved once with three drops at a standing clock: three
  // starts, three solves as generated, best time 0, fewest drops 3.
  EXPECT_EQ(Read().Settings.at(kSetting), (SettingRecord{3, 3, 3, 0, 3, 0}));
  EXPECT_EQ(Read().Solves.size(), 3u);
}

TEST_F(RecordWriterTest, AnUnwritableRecordIsNotWaitedForAtTheClose) {
  // As root, permissions stop nothing: the record's folder is made impossible instead.
  std::ofstream(dir + "/tesselka") << "a file where the folder belongs";
  int failures = 0;
  RecordWriter w(path);
  // Adds 1 for a failed write and 0 for a good one.
  w.Written = [&failures](bool ok, int) { failures += !ok; };
  Play(w, 1);
  w.WaitForWriter();
  EXPECT_GE(failures, 1) << "told while playing";
  // Read after WaitForWriter, so a failure still under way cannot be mistaken for one reported by
  // the close.
  const int before = failures;
  const auto start = std::chrono::steady_clock::now();
  w.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(failures, before) << "after the close, stderr alone hears of it";
  // The solve is kept in memory although it never reached the disk.
  EXPECT_EQ(w.Keeper().Record().Settings.at(kSetting).Solved, 1);
}

TEST_F(RecordWriterTest, AFailedWriteIsTriedAgainWithTheNext) {
  std::ofstream(dir + "/tesselka") << "not yet a folder";
  RecordWriter w(path);
  w.Seen(Puzzle(1));
  w.Dropped();
  w.WaitForWriter();
  // From here the folder can be made. The next drop's write must also carry the start and the
  // first drop, which failed: one start and two drops.
  fs::remove(dir + "/tesselka");
  w.Dropped();
  w.WaitForWriter();
  EXPECT_EQ(Read().Settings.at(kSetting).Started, 1);
  EXPECT_EQ(Read().Recent.back().Drops, 2);
}

TEST_F(RecordWriterTest, AJournalPastItsBoundIsFoldedInWhilePlaying) {
  RecordWriter w(path);
  w.Seen(Puzzle(1));
  // Enough drops to push the journal past its bound without a close; the main file below can then
  // only come from a fold during play.
  for (int i = 0; i < 2'000; ++i) w.Dropped();
  w.WaitForWriter();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_LT(fs::file_size(path + ".journal"), uintmax_t(RecordFile::kJournalBound) + 200);
  // The last count is complete, so folding in the middle of play lost no drop.
  EXPECT_EQ(Read().Recent.back().Drops, 2'000);
}

// A result line edited to 2 on a board that is not solved: the banner shows what the file
// says, the record counts no solve; the real solve later counts once.
TEST(CheckedSightings, TheRecordHearsTheResultTheBoardBearsOut) {
  struct Case {
    const char* Name;
    Board From;
    int16_t FileSays;
    int16_t RecordHears;
  };
  const Case cases[] = {
      {"an unsolved board saying solved as generated", Board::OneOut, kResultGenerated, kNoResult},
      {"an unsolved board saying solved", Board::OneOut, kResultValid, kNoResult},
      {"a solved board", Board::Solved, kResultGenerated, kResultGenerated},
      {"a solved board saying another arrangement", Board::Solved, kResultValid, kResultGenerated},
      {"an unsolved board", Board::OneOut, kNoResult, kNoResult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixtures::SessionRig r;
    StateFileData d = fixtures::SavedData(c.From);
    d.ResultState = c.FileSays;
    // The edited data goes through the file's text and back, so the session gets what it would get
    // from a file on disk.
    const SavedGame saved = ReadSavedGame(FormatStateFile(d));
    r.session.Start(&saved, 15, 15);
    // Calling back() on an empty list is undefined, so the test stops here if the record heard
    // nothing.
    ASSERT_FALSE(r.record.Sightings.empty());
    EXPECT_EQ(r.record.Sightings.back().ResultState, c.RecordHears);
  }
}

TEST(RecordReport, ALinePerSettingInTheListsOrder) {
  const RecordColumns header = {"L", "P", "S", "D", "G", "B", "F", "H"};
  struct Case {
    const char* Name;
    std::map<SettingKey, SettingRecord> Settings;
    std::string Expected;
  };
  // Times are cut down to whole seconds: 61'999 ms is 1:01, and 3'600'000 ms gains an hour field
  // as 1:00:00. A missing best time or drop count prints as a dash.
  const Case cases[] = {
      {"an empty record: the header alone", {}, "L\tP\tS\tD\tG\tB\tF\tH\n"},
      {"settings in the order of the lists, whatever their codes",
       {{{10, 41}, {1, 0, 0, std::nullopt, std::nullopt, 0}},
        {{5, 11}, {6, 3, 3, 61'999, 25, 1}},
        {{5, 0}, {2, 1, 0, 3'600'000, 9, 0}}},
       "L\tP\tS\tD\tG\tB\tF\tH\n"
       "5\t1A\t2\t1\t0\t1:00:00\t9\t0\n"
       "5\t2B\t6\t3\t3\t1:01\t25\t1\n"
       "10\t5B\t1\t0\t0\t-\t-\t0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Statistics s;
    s.Settings = c.Settings;
    EXPECT_EQ(RecordTable(s, header), c.Expected);
  }
}

TEST_F(RecordWriterTest, TheReportReadsTheJournalToo) {
  {
    // The writer goes out of scope without Close, and the check after the block shows that this
    // does not fold the journal in.
    RecordWriter w(path);
    Play(w, 1);
    w.WaitForWriter();  // no close: the lines are in the journal alone
  }
  EXPECT_FALSE(fs::exists(path));
  const RecordColumns header = {"L", "P", "S", "D", "G", "B", "F", "H"};
  // The best time is 0:00 because Play's clock stands still, and 3 is its number of drops.
  EXPECT_EQ(RecordReport(path, header), "L\tP\tS\tD\tG\tB\tF\tH\n5\t2B\t1\t1\t1\t0:00\t3\t0\n");
}

}  // namespace
}  // namespace tesselka
