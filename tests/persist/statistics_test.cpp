// SPDX-License-Identifier: MIT
// The record of the player's games: its file, and how it follows the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persist/files/file_io.h"
#include "persist/record/statistics.h"
#include "session/statistics_keeper.h"
#include "temp_folder.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;

// Checks the text a record is written as, the loading and saving of its file, and the keeper that
// builds the record from successive sightings of the game. The sample record made here is written
// and read back, and also serves as old contents that a load must replace or a refused text must
// leave alone. The keeper tests change a made-up puzzle's ResultState and pass it to Observe with
// a time in milliseconds of their own choosing, so no real clock is involved. Drops reported
// between sightings count for the puzzle last observed.
Statistics FullRecord() {
  Statistics s;
  s.Settings[{5, 11}] = {7, 3, 2, 61'250, 25};
  s.Settings[{10, 41}] = {1, 0, 0, std::nullopt, std::nullopt};
  // 3'000'000'000 ms does not fit in 32 signed bits, so the round trip also covers the width of
  // the best time.
  s.Settings[{4, 0}] = {2, 2, 0, 3'000'000'000, 16};
  // One entry for each of the four outcomes 0 to 3. Key 1 needs its leading zeros written out, and
  // the last key is the largest 64-bit value.
  s.Recent = {
      {0x0123456789abcdefull, 5, 11, 61'250, 25, PuzzleOutcome::SolvedGenerated},
      {0xfedcba9876543210ull, 4, 0, 12, 3, PuzzleOutcome::Solved},
      {0x1ull, 7, 20, 0, 0, PuzzleOutcome::FoundSolved},
      {0xffffffffffffffffull, 10, 41, 999, 2, PuzzleOutcome::Open},
  };
  // Each pair is the new best and the one it beat. The first item has a new drop count with
  // nothing before it, the second has no new time at all.
  s.News = {{5, 11, 61'250, 70'000, 25, std::nullopt}, {4, 0, std::nullopt, std::nullopt, 16, 20}};
  return s;
}

TEST(StatisticsText, WhatIsWrittenReadsBackTheSame) {
  for (const Statistics& s : {Statistics{}, FullRecord()}) {
    Statistics back;
    back.Settings[{6, 1}] = {};  // must be replaced, not added to
    ASSERT_TRUE(ParseStatistics(FormatStatistics(s), back)) << FormatStatistics(s);
    EXPECT_EQ(back, s);
  }
}

// Fixes the written form itself, which a round trip cannot do: if writer and parser changed
// together, the test above would still pass while existing files became unreadable.
TEST(StatisticsText, TheLinesAreAsDocumented) {
  const std::string text = FormatStatistics(FullRecord());
  for (const char* line :
       {"setting 5 11 7 3 2 61250 25\n", "setting 10 41 1 0 0 - -\n",
        "puzzle 0123456789abcdef 5 11 61250 25 2\n", "puzzle 0000000000000001 7 20 0 0 3\n",
        "news 5 11 61250 70000 25 -\n", "news 4 0 - - 16 20\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "missing from\n" << text;
  // With position 0, rfind can match only at the very start, so this asks whether the text begins
  // with the header.
  EXPECT_EQ(text.rfind("Tesselka statistics 1\n", 0), 0u);
}

TEST(StatisticsText, AnythingElseIsDamaged) {
  const std::string head = "Tesselka statistics 1\n";
  struct Case {
    const char* Name;
    std::string Text;
  };
  // Valid by itself, as the last check of this test shows, so a case built on it is refused for
  // its header or its repetition and not for this line.
  const std::string good = "setting 5 11 1 0 0 - -\n";
  // The bounds are tried one step outside: levels 3 and 11, while 4 and 10 are in the sample
  // record, and 2147483648, one more than a signed 32-bit count holds. The last time is larger
  // than a signed 64-bit number can be. News with previous values but no new one is refused as
  // well.
  const Case cases[] = {
      {"empty", ""},
      {"another version", "Tesselka statistics 2\n" + good},
      {"a header with CR", "Tesselka statistics 1\r\n" + good},
      {"an unknown line", head + "settings 5 11 1 0 0 - -\n"},
      {"a field short", head + "setting 5 11 1 0 0 -\n"},
      {"a field over", head + "setting 5 11 1 0 0 - - 0\n"},
      {"level 3", head + "setting 3 11 1 0 0 - -\n"},
      {"level 11", head + "setting 11 11 1 0 0 - -\n"},
      {"piece code 12", head + "setting 5 12 1 0 0 - -\n"},
      {"piece code 51", head + "setting 5 51 1 0 0 - -\n"},
      {"a negative count", head + "setting 5 11 -1 0 0 - -\n"},
      {"a plus sign", head + "setting 5 11 +1 0 0 - -\n"},
      {"a count beyond 32 bits", head + "setting 5 11 2147483648 0 0 - -\n"},
      {"a best time that is no number", head + "setting 5 11 1 1 0 1.5 3\n"},
      {"a setting twice", head + good + good},
      {"a key of 15 digits", head + "puzzle 123456789abcdef 5 11 0 0 0\n"},
      {"a key in capitals", head + "puzzle 0123456789ABCDEF 5 11 0 0 0\n"},
      {"key 0", head + "puzzle 0000000000000000 5 11 0 0 0\n"},
      {"outcome 4", head + "puzzle 0123456789abcdef 5 11 0 0 4\n"},
      {"a puzzle twice",
       head + "puzzle 0123456789abcdef 5 11 0 0 0\npuzzle 0123456789abcdef 5 11 0 0 0\n"},
      {"news of nothing", head + "news 5 11 - 100 - 4\n"},
      {"a time beyond any play", head + "setting 5 11 1 1 0 9999999999999999999 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting from a full record shows whether a parse that fails halfway has already written
    // something to its output.
    Statistics out = FullRecord();
    EXPECT_FALSE(ParseStatistics(c.Text, out));
    EXPECT_EQ(out, FullRecord()) << "a refused text changed the record";
  }
  std::string many = head;
  // The 33 keys differ and each line is valid alone, so it is their number that gets the text
  // refused. The buffer holds 16 digits and the terminating zero.
  for (int i = 1; i <= 33; ++i) {
    char key[17];
    std::snprintf(key, sizeof key, "%016x", i);
    many += std::string("puzzle ") + key + " 5 11 0 0 0\n";
  }
  Statistics out;
  EXPECT_FALSE(ParseStatistics(many, out)) << "more puzzles than are ever kept";
  EXPECT_TRUE(ParseStatistics(head + "\n# a note\n" + good, out)) << "blank and comment lines";
}

TEST(StatisticsText, DurationsReadAsMinutesAndSeconds) {
  // Parts of a second are dropped, not rounded, so 999 ms reads as 0:00. Hours appear from
  // 3'600'000 ms on, and the minutes are then padded to two digits: 36'061'000 ms is 10 hours, 1
  // minute and 1 second. A negative time reads as zero.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0:00"},          {999, "0:00"},          {61'000, "1:01"},
      {3'599'999, "59:59"}, {3'600'000, "1:00:00"}, {36'061'000, "10:01:01"},
      {-5'000, "0:00"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(FormatDuration(ms), text) << ms;
}

class StatisticsFileTest : public fixtures::TempFolderTest {
 protected:
  StatisticsFileTest() : TempFolderTest("tesselka_statistics_", "tesselka/statistics") {}
  static std::string Read(const std::string& p) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(p, text)) << p;
    return text;
  }
  // Makes the parent folder first, since the cases below begin by removing it. Binary mode keeps
  // the planted bytes exactly as given for the later comparison.
  static void Write(const std::string& p, const std::string& text) {
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
};

TEST_F(StatisticsFileTest, AMissingFileIsAFirstRunAndSavingMakesTheFolder) {
  // Filled beforehand, so the load has to empty it when there is no file; a caller never goes on
  // with old contents.
  Statistics s = FullRecord();
  EXPECT_EQ(LoadStatistics(path, s), StatisticsLoad::Missing);
  EXPECT_EQ(s, Statistics{});
  EXPECT_FALSE(fs::exists(DamagedStatisticsPath(path)));
  ASSERT_TRUE(SaveStatistics(path, FullRecord()));
  EXPECT_EQ(LoadStatistics(path, s), StatisticsLoad::Read);
  EXPECT_EQ(s, FullRecord());
  // Replaced whole: nothing left beside it.
  EXPECT_EQ(fixtures::FolderEntries(fs::path(path).parent_path()),
            std::vector<std::string>{"statistics"});
}

// Whatever cannot be read as a record must be moved aside unchanged, leaving an empty record and a
// free path. Each case plants something, loads, compares what was set aside, then saves and loads
// again to show that the game can go on.
TEST_F(StatisticsFileTest, ADamagedOrUnreadableFileIsKeptAsideAndReplaced) {
  const std::string damaged = DamagedStatisticsPath(path);
  struct Case {
    const char* Name;
    std::function<void()> Make;
    std::function<void()> CheckAside;
  };
  const std::string garbage = "Tesselka statistics 1\nsetting 5 11 x\n";
  // The length 3 is given because the string starts with a zero byte; without it the literal would
  // end there and the file would be empty.
  const Case cases[] = {
      {"damaged text", [&] { Write(path, garbage); }, [&] { EXPECT_EQ(Read(damaged), garbage); }},
      {"not text at all", [&] { Write(path, std::string("\0\xff\x01", 3)); },
       [&] { EXPECT_EQ(Read(damaged), std::string("\0\xff\x01", 3)); }},
      {"a folder where the file should be",
       [&] {
         // The folder has something in it, so the check can tell that it was moved with its
         // contents and not emptied or replaced.
         fs::create_directories(path);
         Write(path + "/inside", "kept");
       },
       [&] { EXPECT_EQ(Read(damaged + "/inside"), "kept"); }},
      {"an older damaged file gives way",
       [&] {
         // The set-aside name is already taken here. The newer damaged file must win, so at most
         // one is kept.
         Write(damaged, "older");
         Write(path, garbage);
       },
       [&] { EXPECT_EQ(Read(damaged), garbage); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::error_code ec;
    // Starts each case without the folder, so nothing planted or saved by the case before can
    // satisfy this one.
    fs::remove_all(fs::path(path).parent_path(), ec);
    c.Make();
    Statistics s = FullRecord();
    EXPECT_EQ(LoadStatistics(path, s), StatisticsLoad::KeptAside);
    EXPECT_EQ(s, Statistics{});
    c.CheckAside();
    // The damaged thing has to be moved, not copied: if it stayed, the next start would find it
    // again.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(SaveStatistics(path, s));
    EXPECT_EQ(LoadStatistics(path, s), StatisticsLoad::Read);
  }
}

// --- following the game -------------------------------------------------------------------

// A puzzle whose solution grids are told apart by n.
GameState Puzzle(int n, int16_t level = 5, int16_t piece = 11) {
  GameState s;
  s.Level = level;
  s.PieceCode = piece;
  // Has to come before the loops, which take their bounds from AreaFirst and AreaLast.
  SetArea(s);
  for (int y = s.AreaFirst; y <= s.AreaLast; ++y)
    for (int x = s.AreaFirst; x <= s.AreaLast; ++x) {
      // Colours come out as 1 to 18 and links as 0 to 15. At x = 1, y = 1, puzzle 1 gets colour 3
      // and link 2, puzzle 2 gets colour 4 and link 3, so different n give different solutions.
      s.SolColor[y][x] = static_cast<int16_t>(1 + (x + y * n) % 18);
      s.SolLinks[y][x] = static_cast<int16_t>((x * n + y) % 16);
    }
  return s;
}

// The key is how a puzzle is known again after an undo or a restart, so it must depend on the
// solution and not on anything that changes in play.
TEST(PuzzleKey, TellsPuzzlesApartAndIgnoresTheBoardInProgress) {
  GameState a = Puzzle(1), b = Puzzle(2);
  EXPECT_NE(PuzzleKey(a), PuzzleKey(b));
  const uint64_t key = PuzzleKey(a);
  a.BoardColor[0][0] = 3;
  a.ResultState = 2;
  a.Hold.DragState = -1;
  EXPECT_EQ(PuzzleKey(a), key);
  // Flips the lowest bit of a single link in the solution; even that has to give another key.
  a.SolLinks[7][7] ^= 1;
  EXPECT_NE(PuzzleKey(a), key) << "one link differs";
  // A state without a puzzle has key 0, the value the parser refuses in a puzzle line.
  EXPECT_EQ(PuzzleKey(GameState{}), 0u) << "no puzzle";
}

struct ClockEvent {
  int64_t At;
  enum { Look, Minimise, Restore, Solve, Touch } What;
  int64_t Elapsed;  // the puzzle's time after the event
};

// The puzzle starts at 1'000 and runs 4'000 ms until it is minimised, then 3'000 ms from the
// restore at 11'000 to the solve at 14'000. Each row gives the time expected once its event has
// been handled.
TEST(StatisticsKeeper, TheClockStopsWhileMinimisedAndAtCompletion) {
  const ClockEvent events[] = {
      {1'000, ClockEvent::Look, 0},      // the puzzle starts
      {4'000, ClockEvent::Look, 3'000},  // running
      {5'000, ClockEvent::Minimise, 4'000},
      {9'000, ClockEvent::Look, 4'000},       // minimised: nothing counts
      {10'000, ClockEvent::Minimise, 4'000},  // told twice: still stopped
      {11'000, ClockEvent::Restore, 4'000},
      {13'500, ClockEvent::Look, 6'500},
      {14'000, ClockEvent::Solve, 7'000},
      {20'000, ClockEvent::Look, 7'000},  // stopped for good
      {21'000, ClockEvent::Minimise, 7'000},
      {22'000, ClockEvent::Restore, 7'000},
      {30'000, ClockEvent::Touch, 7'000},  // the banner goes, the puzzle stays solved
  };
  StatisticsKeeper k;
  GameState s = Puzzle(1);
  for (const ClockEvent& e : events) {
    SCOPED_TRACE(e.At);
    switch (e.What) {
      case ClockEvent::Look:
        k.Observe(s, e.At);
        break;
      case ClockEvent::Minimise:
        k.SetMinimised(true, e.At);
        break;
      case ClockEvent::Restore:
        k.SetMinimised(false, e.At);
        break;
      case ClockEvent::Solve:
        s.ResultState = 2;
        EXPECT_TRUE(k.Observe(s, e.At));
        break;
      case ClockEvent::Touch:
        // Clearing the result must not start the clock again; the entry remembers that it was
        // solved.
        s.ResultState = 0;
        k.Observe(s, e.At);
        break;
    }
    ASSERT_TRUE(k.Current(e.At));
    EXPECT_EQ(k.Current(e.At)->ElapsedMs, e.Elapsed);
  }
  // The best is the 7'000 ms of play, not the 13'000 ms that passed between the first sighting and
  // the solve.
  EXPECT_EQ(k.Record().Settings.at({5, 11}).BestMs, 7'000);
}

TEST(StatisticsKeeper, ASecondCompletionOfTheSamePuzzleCountsOnce) {
  StatisticsKeeper k;
  GameState a = Puzzle(1), b = Puzzle(2);
  k.Observe(a, 0);
  // Four drops before the first completion; the two reported later must leave both FewestDrops and
  // the entry's own count at 4.
  for (int i = 0; i < 4; ++i) k.Dropped();
  a.ResultState = 2;
  k.Observe(a, 10'000);
  // Touched, played on and finished again: as after an undo and a redo.
  a.ResultState = 0;
  k.Observe(a, 11'000);
  k.Dropped();
  k.Dropped();
  a.ResultState = 2;
  // False, because the same outcome for a puzzle already solved changes nothing in the record.
  EXPECT_FALSE(k.Observe(a, 12'000));
  // Another puzzle, then the first one back (an undo through a new puzzle, or a restart
  // with an old state file), finished once more.
  k.Observe(b, 13'000);
  // The puzzle comes back from behind another one and is recognised by its key, so neither Started
  // nor Solved grows and the best stays at 10'000.
  a.ResultState = 0;
  k.Observe(a, 14'000);
  a.ResultState = 2;
  k.Observe(a, 15'000);
  const SettingRecord r = k.Record().Settings.at({5, 11});
  EXPECT_EQ(r.Started, 2) << "a and b";
  EXPECT_EQ(r.Solved, 1);
  EXPECT_EQ(r.Generated, 1);
  EXPECT_EQ(r.BestMs, 10'000);
  EXPECT_EQ(r.FewestDrops, 4) << "drops after the completion do not count";
  EXPECT_EQ(k.Current(20'000)->Drops, 4);
}

// Time and drops are kept with each puzzle and taken up again on its return. Puzzle a has 3'000 ms
// from its first stretch and 1'000 ms from its second, 4'000 in all; b has its own 2'000 ms in
// between.
TEST(StatisticsKeeper, EachPuzzleKeepsItsOwnTimeAndDrops) {
  StatisticsKeeper k;
  const GameState a = Puzzle(1), b = Puzzle(2, 7, 30);
  k.Observe(a, 0);
  k.Dropped();
  k.Observe(b, 3'000);  // a played 3 s with one drop
  k.Dropped();
  k.Dropped();
  EXPECT_EQ(k.Current(5'000)->ElapsedMs, 2'000);
  EXPECT_EQ(k.Current(5'000)->Level, 7);
  k.Observe(a, 5'000);
  EXPECT_EQ(k.Current(6'000)->ElapsedMs, 4'000);
  EXPECT_EQ(k.Current(6'000)->Drops, 1);
  EXPECT_EQ(k.Record().Settings.at({7, 30}).Started, 1);
  EXPECT_EQ(k.Record().Settings.at({5, 11}).Started, 1);
}

TEST(StatisticsKeeper, TheRunningTimeIsSavedAndGoesOnAfterARestart) {
  StatisticsKeeper first;
  GameState a = Puzzle(3);
  first.Observe(a, 1'000);
  first.Dropped();
  // Given a time, Record includes the stretch still running: 6'000 - 1'000 = 5'000 ms, with no
  // further sighting needed.
  const Statistics saved = first.Record(6'000);
  ASSERT_EQ(saved.Recent.size(), 1u);
  EXPECT_EQ(saved.Recent[0].ElapsedMs, 5'000);

  Statistics read;
  ASSERT_TRUE(ParseStatistics(FormatStatistics(saved), read));
  // Only differences between times count, so a clock that begins at 100 is fine. The saved 5'000
  // ms and the 2'000 ms from 100 to 2'100 make the best of 7'000.
  StatisticsKeeper next(read);  // another run: its clock starts anywhere
  next.Observe(a, 100);
  a.ResultState = 1;
  next.Observe(a, 2'100);
  const SettingRecord r = next.Record().Settings.at({5, 11});
  EXPECT_EQ(r.Started, 1) << "the same puzzle, not a new one";
  EXPECT_EQ(r.Solved, 1);
  EXPECT_EQ(r.Generated, 0);
  EXPECT_EQ(r.BestMs, 7'000);
  EXPECT_EQ(r.FewestDrops, 1);
}

// Result 1 is a solve that differs from the generated arrangement, result 2 is the generated one.
// Going from 1 to 2 on the same puzzle raises Generated but not Solved, and the time of the first
// solve stands.
TEST(StatisticsKeeper, ALaterGeneratedArrangementCountsAsGeneratedOnce) {
  StatisticsKeeper k;
  GameState a = Puzzle(1);
  k.Observe(a, 0);
  a.ResultState = 1;
  k.Observe(a, 1'000);
  a.ResultState = 0;
  k.Observe(a, 2'000);
  a.ResultState = 2;
  EXPECT_TRUE(k.Observe(a, 3'000));
  a.ResultState = 2;
  k.Observe(a, 4'000);
  const SettingRecord r = k.Record().Settings.at({5, 11});
  EXPECT_EQ(r.Solved, 1);
  EXPECT_EQ(r.Generated, 1);
  EXPECT_EQ(r.BestMs, 1'000);
}

// The window saves a puzzle's outcome at once and lets a mere sighting wait for the next
// write: each sighting says which of the two it was.
TEST(StatisticsKeeper, ASightingTellsAnOutcomeFromATakingUp) {
  // "changed" is what Observe returns, "completed" what it writes through its pointer. An already
  // solved puzzle taken up again, or one first seen solved, changes the record without completing
  // anything.
  struct Step {
    const char* what;
    int puzzle;
    int16_t result;
    bool changed, completed;
  } steps[] = {
      {"a new puzzle", 1, 0, true, false},
      {"the same again", 1, 0, false, false},
      {"solved another way", 1, 1, true, true},
      {"still solved", 1, 1, false, false},
      {"now solved as generated", 1, 2, true, true},
      {"another puzzle", 2, 0, true, false},
      {"the first taken up again, solved already", 1, 2, true, false},
      {"a puzzle first seen solved: found so, no outcome of play", 3, 2, true, false},
  };
  StatisticsKeeper k;
  int64_t now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    GameState g = Puzzle(s.puzzle);
    g.ResultState = s.result;
    // Set to true so that a sighting which is no outcome has to write false, not merely leave the
    // flag alone.
    bool completed = true;
    EXPECT_EQ(k.Observe(SightingOf(g), now += 1'000, &completed), s.changed);
    EXPECT_EQ(completed, s.completed);
  }
}

// A state still loading is ignored even though its solution is filled in. A puzzle first seen
// solved becomes the current one, but its clock stays at 0 and its setting gets no entry, not even
// a start.
TEST(StatisticsKeeper, APuzzleFoundSolvedOrHalfLoadedIsNotCounted) {
  StatisticsKeeper k;
  GameState loading = Puzzle(1);
  loading.Loading = true;
  EXPECT_FALSE(k.Observe(loading, 0));
  EXPECT_FALSE(k.Observe(GameState{}, 0)) << "no puzzle at all";
  EXPECT_FALSE(k.Current(0));
  GameState solved = Puzzle(2);
  solved.ResultState = 2;
  EXPECT_TRUE(k.Observe(solved, 0));
  EXPECT_EQ(k.Current(5'000)->Outcome, PuzzleOutcome::FoundSolved);
  EXPECT_EQ(k.Current(5'000)->ElapsedMs, 0);
  EXPECT_EQ(k.Record().Settings.count({5, 11}), 0u);
}

TEST(StatisticsKeeper, NewBestsWaitForThePlayerOncePerSetting) {
  struct Solve {
    const char* Name;
    int Puzzle;
    int64_t Ms;
    int Drops;
    std::vector<BestNews> News;  // taken right after
  };
  // Takes the new time, the time before, the new drops and the drops before, all for the one
  // setting these puzzles use.
  auto news = [](std::optional<int64_t> t, std::optional<int64_t> pt, std::optional<int32_t> d,
                 std::optional<int32_t> pd) { return BestNews{5, 11, t, pt, d, pd}; };
  // Each row is judged against the bests left by the rows above it. The third beats 60'000 with
  // 50'000 but only equals 30 drops, so its news has a time and no drops; the fourth is slower but
  // gets by with 25 drops.
  const Solve solves[] = {
      {"the first solve", 1, 60'000, 30, {news(60'000, {}, 30, {})}},
      {"slower and more drops", 2, 70'000, 31, {}},
      {"faster only", 3, 50'000, 30, {news(50'000, 60'000, {}, {})}},
      {"fewer drops only", 4, 90'000, 25, {news({}, {}, 25, 30)}},
      {"equal is no better", 5, 50'000, 25, {}},
  };
  StatisticsKeeper k;
  int64_t t = 0;
  for (const Solve& s : solves) {
    SCOPED_TRACE(s.Name);
    GameState p = Puzzle(s.Puzzle);
    k.Observe(p, t);
    for (int i = 0; i < s.Drops; ++i) k.Dropped();
    p.ResultState = 2;
    // The time moves on before the call, so the solve comes exactly Ms after the puzzle was
    // opened, and the next puzzle opens at that same moment.
    k.Observe(p, t += s.Ms);
    EXPECT_EQ(k.TakeNews(), s.News);
    EXPECT_TRUE(k.Record().News.empty());
  }
  // Two bests before the player looks: one piece of news, against what was last seen.
  for (const auto& [n, ms, drops] : {std::tuple{6, 40'000, 24}, std::tuple{7, 30'000, 26}}) {
    // Puzzle 6 beats both bests with 40'000 and 24. Puzzle 7 improves the time to 30'000, but its
    // 26 drops do not beat 24. Both end with result 1, so a solve other than the generated one can
    // set bests too.
    GameState p = Puzzle(n);
    k.Observe(p, t);
    for (int i = 0; i < drops; ++i) k.Dropped();
    p.ResultState = 1;
    k.Observe(p, t += ms);
  }
  // The previous values are 50'000 and 25, those of the news last taken; the 40'000 in between was
  // never shown and does not appear.
  EXPECT_EQ(k.TakeNews(), std::vector<BestNews>{news(30'000, 50'000, 24, 25)});
}

TEST(StatisticsKeeper, OnlyTheLatestPuzzlesAreRemembered) {
  StatisticsKeeper k;
  // One puzzle more than is remembered, so puzzle 1 gives way and puzzle 2 is the oldest one left.
  for (size_t n = 1; n <= kRecentPuzzles + 1; ++n) k.Observe(Puzzle(static_cast<int>(n)), 0);
  EXPECT_EQ(k.Record().Recent.size(), kRecentPuzzles);
  k.Observe(Puzzle(2), 0);  // remembered: not started again
  EXPECT_EQ(k.Record().Settings.at({5, 11}).Started, static_cast<int>(kRecentPuzzles) + 1);
  k.Observe(Puzzle(1), 0);  // forgotten: a puzzle like any new one
  EXPECT_EQ(k.Record().Settings.at({5, 11}).Started, static_cast<int>(kRecentPuzzles) + 2);
}

}  // namespace
}  // namespace tesselka
