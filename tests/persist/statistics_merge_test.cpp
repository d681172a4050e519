// SPDX-License-Identifier: MIT
// The record of games shared by the games of several folders: each write adds what its game
// learned to what the others wrote, under a lock that never waits for ever.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "persist/files/background_writer.h"
#include "persist/files/file_io.h"
#include "persist/files/file_lock.h"
#include "persist/record/statistics_file.h"
#include "persist/record/statistics_merge.h"
#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;

PuzzleEntry Entry(uint64_t key, int64_t ms, int32_t drops, PuzzleOutcome outcome) {
  return {key, 5, 11, ms, drops, outcome};
}

// A game's record after it started and solved one puzzle of its own, on top of `base`.
Statistics Solved(Statistics base, uint64_t key, int64_t ms, int32_t drops) {
  SettingRecord& r = base.Settings[{5, 11}];
  ++r.Started;
  ++r.Solved;
  ++r.Generated;
  if (!r.BestMs || ms < *r.BestMs) r.BestMs = ms;
  if (!r.FewestDrops || drops < *r.FewestDrops) r.FewestDrops = drops;
  base.Recent.push_back(Entry(key, ms, drops, PuzzleOutcome::SolvedGenerated));
  return base;
}

TEST(MergeStatistics, CountsGrowByEachGamesOwnGrowthAndTheBetterBestStands) {
  Statistics start;
  start.Settings[{5, 11}] = {4, 2, 1, 90'000, 30};
  start.Settings[{6, 0}] = {1, 0, 0, std::nullopt, std::nullopt};
  // The other game solved one since, faster but with more drops.
  Statistics disk = Solved(start, 0xa, 60'000, 40);
  const Statistics ours = Solved(start, 0xb, 80'000, 25);
  const Statistics merged = MergeStatistics(disk, start, ours);
  const SettingRecord r = merged.Settings.at({5, 11});
  EXPECT_EQ(r, (SettingRecord{6, 4, 3, 60'000, 25}));
  EXPECT_EQ(merged.Settings.at({6, 0}), start.Settings.at({6, 0}));
  ASSERT_EQ(merged.Recent.size(), 2u);
  EXPECT_EQ(merged.Recent[0].Key, 0xau);
  EXPECT_EQ(merged.Recent[1].Key, 0xbu);  // ours, written last, last
  // Writing the same again adds nothing.
  EXPECT_EQ(MergeStatistics(merged, ours, ours), merged);
}

TEST(MergeStatistics, APuzzlePlayedOnReplacesItsOlderEntryAndTheOldestGiveWay) {
  Statistics sent;
  for (uint64_t k = 1; k <= kRecentPuzzles; ++k)
    sent.Recent.push_back(Entry(k, 10, 1, PuzzleOutcome::Solved));
  Statistics now = sent;
  now.Recent.erase(now.Recent.begin() + 4);  // puzzle 5 played on: last, with more time
  now.Recent.push_back(Entry(5, 99, 3, PuzzleOutcome::Open));
  Statistics disk = sent;
  disk.Recent.erase(disk.Recent.begin());
  disk.Recent.push_back(Entry(100, 1, 1, PuzzleOutcome::Open));  // another game's
  const Statistics merged = MergeStatistics(disk, sent, now);
  ASSERT_EQ(merged.Recent.size(), kRecentPuzzles);
  EXPECT_EQ(merged.Recent.back(), Entry(5, 99, 3, PuzzleOutcome::Open));
  EXPECT_EQ(merged.Recent[merged.Recent.size() - 2].Key, 100u);
  for (size_t i = 0; i + 1 < merged.Recent.size(); ++i) EXPECT_NE(merged.Recent[i].Key, 5u);
}

TEST(MergeStatistics, NewBestsJoinTheOthersAndLeaveOnceShown) {
  const BestNews oursTime{5, 11, 50'000, 60'000, std::nullopt, std::nullopt};
  const BestNews theirsDrops{5, 11, std::nullopt, std::nullopt, 20, 25};
  const BestNews other{6, 0, 1'000, std::nullopt, 3, std::nullopt};
  struct Case {
    const char* name;
    std::vector<BestNews> disk, sent, now, expect;
  };
  const Case cases[] = {
      {"a new best of ours joins", {other}, {}, {oursTime}, {other, oursTime}},
      {"one of ours the player saw leaves", {other, oursTime}, {oursTime}, {}, {other}},
      {"one the other game changed since stays", {theirsDrops}, {oursTime}, {}, {theirsDrops}},
      {"two games' bests for one setting combine",
       {theirsDrops},
       {},
       {oursTime},
       {{5, 11, 50'000, 60'000, 20, 25}}},
      {"nothing new of ours leaves the disk's alone", {other}, {oursTime}, {oursTime}, {other}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statistics disk, sent, now;
    disk.News = c.disk;
    sent.News = c.sent;
    now.News = c.now;
    EXPECT_EQ(MergeStatistics(disk, sent, now).News, c.expect);
  }
}

class SharedRecordTest : public fixtures::TempFolderTest {
 protected:
  SharedRecordTest() : TempFolderTest("tesselka_shared_record_", "config/tesselka/statistics") {}

  Statistics OnDisk() const {
    Statistics s;
    EXPECT_EQ(LoadStatistics(path, s), StatisticsLoad::Read);
    return s;
  }
};

// Two games in two folders, each solving a puzzle, closing in either order.
TEST_F(SharedRecordTest, TwoGamesBothCountWhicheverClosesLast) {
  for (const bool firstClosesFirst : {true, false}) {
    SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
    fs::remove_all(dir + "/config");
    StatisticsFile first(path), second(path);
    Statistics a, b;
    EXPECT_EQ(first.Load(a), StatisticsLoad::Missing);
    EXPECT_EQ(second.Load(b), StatisticsLoad::Missing);
    a = Solved(a, 0xa, 70'000, 30);
    b = Solved(b, 0xb, 50'000, 35);
    // Each writes as it plays, then once more when it closes.
    ASSERT_TRUE(first.Save(a));
    ASSERT_TRUE(second.Save(b));
    StatisticsFile& last = firstClosesFirst ? second : first;
    StatisticsFile& earlier = firstClosesFirst ? first : second;
    ASSERT_TRUE(earlier.Save(firstClosesFirst ? a : b));
    ASSERT_TRUE(last.Save(firstClosesFirst ? b : a));
    const Statistics disk = OnDisk();
    EXPECT_EQ(disk.Settings.at({5, 11}), (SettingRecord{2, 2, 2, 50'000, 30}));
    ASSERT_EQ(disk.Recent.size(), 2u);
    EXPECT_EQ(last.Written(), disk);
  }
}

TEST_F(SharedRecordTest, AFailedWriteIsMadeUpByTheNextOne) {
  StatisticsFile file(path);
  Statistics s;
  file.Load(s);
  // The configuration folder's place taken by a file: nothing can be written under it.
  fs::create_directories(dir + "/config");
  fixtures::WriteFile(dir + "/config/tesselka", "in the way");
  s = Solved(s, 0xa, 70'000, 30);
  int error = 0;
  EXPECT_FALSE(file.Save(s, &error));
  EXPECT_EQ(error, ENOTDIR);
  fs::remove(dir + "/config/tesselka");
  s = Solved(s, 0xb, 60'000, 31);
  ASSERT_TRUE(file.Save(s));
  EXPECT_EQ(OnDisk().Settings.at({5, 11}).Solved, 2);
}

// A record damaged or replaced by something unreadable while the game runs is moved aside,
// and this game's whole record written in its place.
TEST_F(SharedRecordTest, AnUnreadableRecordAtAWriteIsMovedAsideAndOursWritten) {
  StatisticsFile file(path);
  Statistics s;
  file.Load(s);
  s = Solved(s, 0xa, 70'000, 30);
  ASSERT_TRUE(file.Save(s));
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  s = Solved(s, 0xb, 60'000, 31);
  ASSERT_TRUE(file.Save(s));
  EXPECT_EQ(OnDisk(), s);
  struct stat st {};
  ASSERT_EQ(::lstat(DamagedStatisticsPath(path).c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Two games saving side by side from threads of their own, as the shell's writers do: the
// lock keeps every step of both.
TEST_F(SharedRecordTest, WritesAtTheSameTimeLoseNothing) {
  constexpr int kSolves = 40;
  StatisticsFile first(path), second(path);
  auto play = [](StatisticsFile& file, uint64_t keys) {
    Statistics s;
    file.Load(s);
    for (int i = 0; i < kSolves; ++i) {
      s = Solved(s, keys + static_cast<uint64_t>(i), 1000 + i, 10);
      ASSERT_TRUE(file.Save(s));
    }
  };
  std::thread a(play, std::ref(first), 0x1000), b(play, std::ref(second), 0x2000);
  a.join();
  b.join();
  EXPECT_EQ(OnDisk().Settings.at({5, 11}).Solved, 2 * kSolves);
}

TEST_F(SharedRecordTest, ABackgroundWriterMergesAsTheShellAsks) {
  StatisticsFile file(path);
  Statistics s;
  file.Load(s);
  int failures = 0;
  {
    BackgroundWriter writer([&failures](bool ok, int) { failures += ok ? 0 : 1; });
    for (int i = 0; i < 5; ++i) {
      s = Solved(s, 0x10 + static_cast<uint64_t>(i), 1000, 10);
      writer.SubmitJob([&file, s](int* error) { return file.Save(s, error); });
    }
    writer.Wait();
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(OnDisk().Settings.at({5, 11}).Solved, 5);
}

class FileLockTest : public fixtures::TempFolderTest {
 protected:
  FileLockTest() : TempFolderTest("tesselka_file_lock_", "statistics.lock") {}
};

TEST_F(FileLockTest, ALockIsTakenInTurnAndNeverWaitedForBeyondItsBound) {
  {
    const FileLock first(path, 0);
    ASSERT_TRUE(first.Held());
    const FileLock second(path, 20);  // held elsewhere: given up after the wait
    EXPECT_FALSE(second.Held());
  }
  const FileLock again(path, 0);
  EXPECT_TRUE(again.Held());
}

TEST_F(FileLockTest, ALockFileThatIsNoRegularFileIsNotUsedAndNotFollowed) {
  const std::string target = dir + "/target";
  fixtures::WriteFile(target, "");
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ::mkfifo(path.c_str(), 0644); }},
      {"a link to a file", [&] { fs::create_symlink(target, path); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
      {"a folder", [&] { fs::create_directory(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path);
    c.plant();
    const FileLock lock(path, 1000);
    EXPECT_FALSE(lock.Held());
    // A FIFO's reader would see the lock's open; a link's target is not touched.
    EXPECT_EQ(fs::file_size(target), 0u);
  }
}

}  // namespace
}  // namespace tesselka
