// SPDX-License-Identifier: MIT
// One game per folder: what a start makes of whatever it finds where the lock goes, and that
// it never reads through, waits on or changes anything but its own lock file.
#include "persist/lock/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace tesselka {
namespace {

using Outcome = FolderLock::Outcome;

// A file that is missing or cannot be opened gives an empty string, the same as an empty file
// does.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& text) {
  // Truncates a file already there and keeps its inode. The stream is a temporary, closed at the
  // end of the statement, so the text is on file before the next call looks at it.
  std::ofstream(path, std::ios::binary) << text;
}

// A process id no process has: a child that has already been reaped.
long long DeadPid() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and stream buffers the child inherited from the test program.
  // The parent's waitpid matters as well: until a child is reaped its process id still exists, and
  // a check for a live process would find it.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::string HolderText(long long pid, const std::string& host, const std::string& machine,
                       const std::string& boot) {
  // Goes through LockText, so planted locks have the form the game itself writes. Locks in the
  // older three-line form are spelled out by hand in the tests.
  return LockText(LockHolder{pid, host, machine, boot});
}

class FolderLockTest : public fixtures::TempFolderTest {
 protected:
  FolderLockTest() : TempFolderTest("folder_lock_test-", "Tesselka.dat") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    lockPath = LockPathFor(path);
    outside = dir + "/outside";
    Write(outside, "the player's own file\n");
  }

  // After a take, the lock is a regular file of our own naming this process, and nothing but
  // it (and the file outside) is in the folder.
  void ExpectOurs() {
    struct stat st {};
    // lstat looks at the name itself. With stat, a planted link to a regular file would pass for a
    // lock file of our own.
    ASSERT_EQ(::lstat(lockPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    LockHolder holder;
    ASSERT_TRUE(ParseLockText(Read(lockPath), holder)) << Read(lockPath);
    EXPECT_EQ(holder.Pid, ::getpid());
    EXPECT_EQ(holder.Host, ThisProcess().Host);
    // The exact list also shows that a planted thing was replaced, not moved aside under another
    // name.
    EXPECT_EQ(fixtures::FolderEntries(dir),
              (std::vector<std::string>{"Tesselka.dat.lock", "outside"}));
    EXPECT_EQ(Read(outside), "the player's own file\n");
  }

  std::string lockPath, outside;
};

struct Planted {
  const char* what;
  std::function<void(const std::string& lock, const std::string& outside)> plant;
};

TEST_F(FolderLockTest, WhatNoLiveGameHoldsIsTakenOver) {
  const LockHolder me = ThisProcess();
  // Each row is something that names no live holder: unreadable text, a dead process, an earlier
  // boot, or no regular file at all. An ASSERT inside a plant function leaves just that function,
  // so the loop goes on to the take even if planting failed.
  const std::vector<Planted> cases = {
      {"nothing", [](auto&, auto&) {}},
      {"an empty file, as a power cut leaves", [](auto& l, auto&) { Write(l, ""); }},
      {"garbage",
       [](auto& l, auto&) {
         // The literal is split after \x7f because a hex escape takes in all hex digits that
         // follow, and the E of ELF is one.
         Write(l,
               "\x7f"
               "ELF\x02\x01\x01 garbage\n\n\n");
       }},
      {"a pid alone", [](auto& l, auto&) { Write(l, "12345"); }},
      {"a megabyte of digits", [](auto& l, auto&) { Write(l, std::string(1 << 20, '7')); }},
      {"a dead game on this machine",
       [&me](auto& l, auto&) {
         Write(l, HolderText(DeadPid(), me.Host, me.MachineId, me.BootId));
       }},
      {"this process's pid from before a reboot",
       [&me](auto& l, auto&) {
         // The process id is alive here, so the differing boot id alone shows that the lock is
         // stale.
         Write(l, HolderText(::getpid(), me.Host, me.MachineId, "another-boot"));
       }},
      {"an earlier version's lock of a dead game",
       [&me](auto& l, auto&) {
         // The older form has a process id, a name and a host, with no machine or boot id, so the
         // decision rests on the host being ours and the process being gone.
         Write(l, std::to_string(DeadPid()) + "\ntesselka\n" + me.Host + "\n");
       }},
      {"an empty folder", [](auto& l, auto&) { ASSERT_EQ(::mkdir(l.c_str(), 0755), 0); }},
      {"a FIFO", [](auto& l, auto&) { ASSERT_EQ(::mkfifo(l.c_str(), 0644), 0); }},
      {"a link to /dev/zero",
       [](auto& l, auto&) { ASSERT_EQ(::symlink("/dev/zero", l.c_str()), 0); }},
      {"a link to a file of the player's",
       [](auto& l, auto& o) { ASSERT_EQ(::symlink(o.c_str(), l.c_str()), 0); }},
      {"a link to nowhere", [](auto& l, auto&) { ASSERT_EQ(::symlink("gone", l.c_str()), 0); }},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant(lockPath, outside);
    // Started after planting, so the fork in DeadPid is not counted. The limit of a second catches
    // a take that opens a FIFO and waits for a writer, or reads /dev/zero without end.
    const auto started = std::chrono::steady_clock::now();
    FolderLock lock(path);
    ASSERT_EQ(lock.Take(), Outcome::kTaken);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_TRUE(lock.Held());
    ExpectOurs();
    lock.Release();
    EXPECT_FALSE(lock.Held());
    // Release has to remove the lock file: the next row's mkdir, mkfifo or symlink would fail on a
    // name still in use.
    EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{"outside"});
  }
}

TEST_F(FolderLockTest, ALiveGameOnThisMachineKeepsTheFolder) {
  const LockHolder me = ThisProcess();
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  // Shared between the plant functions and the loop. A row that takes an flock leaves its
  // descriptor here, and -1 means that there is none to close.
  int foreign = -1;
  const std::vector<Case> cases = {
      // Named, with no flock: the named process is alive on this boot.
      {"this very process, named", [&] { Write(lockPath, LockText(me)); }},
      {"an earlier version's lock naming a live process",
       [&] { Write(lockPath, std::to_string(::getppid()) + "\ntesselka\n" + me.Host + "\n"); }},
      // Flocked: whoever holds the flock is alive, whatever the text says.
      {"garbage that someone holds an flock on",
       [&] {
         Write(lockPath, "garbage");
         // An flock belongs to the open file, not to the process, so this second descriptor
         // conflicts with the one Take opens just as another process's would. It has to stay open
         // until the checks are done, since closing it drops the flock.
         foreign = ::open(lockPath.c_str(), O_RDONLY);
         ASSERT_EQ(::flock(foreign, LOCK_EX | LOCK_NB), 0);
       }},
      {"a dead pid that someone holds an flock on",
       [&] {
         Write(lockPath, HolderText(DeadPid(), me.Host, me.MachineId, me.BootId));
         foreign = ::open(lockPath.c_str(), O_RDONLY);
         ASSERT_EQ(::flock(foreign, LOCK_EX | LOCK_NB), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    const std::string before = Read(lockPath);
    FolderLock lock(path);
    EXPECT_EQ(lock.Take(), Outcome::kHeldByLiveGame);
    EXPECT_FALSE(lock.Held());
    // Releasing a lock that was not taken must do nothing; the text compared below would show a
    // holder's file removed or rewritten.
    lock.Release();
    EXPECT_EQ(Read(lockPath), before) << "the holder's lock is left as it was";
    if (foreign >= 0) ::close(foreign);
    foreign = -1;
    ::unlink(lockPath.c_str());
  }
}

TEST_F(FolderLockTest, ASecondLockInTheFolderFindsTheFirstUntilItIsReleased) {
  FolderLock first(path);
  ASSERT_EQ(first.Take(), Outcome::kTaken);
  FolderLock second(path);
  // Both locks are in one process, so a lock naming our own process id still counts as held by a
  // live game.
  EXPECT_EQ(second.Take(), Outcome::kHeldByLiveGame);
  // Even told to take over a lock of another host, it leaves a live holder alone.
  EXPECT_EQ(second.TakeOver(), Outcome::kHeldByLiveGame);
  first.Release();
  EXPECT_EQ(second.Take(), Outcome::kTaken);
  ExpectOurs();
}

TEST_F(FolderLockTest, AnotherMachinesLockIsThePlayersCall) {
  const LockHolder me = ThisProcess();
  struct Case {
    const char* what;
    std::string text;
    std::string host;
  };
  // The first and third rows use our own live process id, which says nothing about a process
  // elsewhere. In the third the host name matches too, and the machine id alone tells the two
  // apart.
  const std::vector<Case> cases = {
      {"another host", HolderText(::getpid(), "far-away", "", ""), "far-away"},
      {"an earlier version's lock from another host", "4242\ntesselka\nlaptop\n", "laptop"},
      {"a machine of the same name",
       HolderText(::getpid(), me.Host, "0123456789abcdef0123456789abcdef", ""), me.Host},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (me.MachineId.empty() && c.host == me.Host) continue;  // no machine id to tell apart
    Write(lockPath, c.text);
    FolderLock lock(path);
    // Take reports the other host and stops there. Replacing the lock needs the separate call to
    // TakeOver, which leaves room to ask the player in between.
    ASSERT_EQ(lock.Take(), Outcome::kOtherHost);
    EXPECT_EQ(lock.Host(), c.host);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(Read(lockPath), c.text) << "asking changes nothing";
    ASSERT_EQ(lock.TakeOver(), Outcome::kTaken);
    ExpectOurs();
    lock.Release();
  }
}

TEST_F(FolderLockTest, WhereNoLockCanBeMadeTheReasonIsKept) {
  {
    FolderLock lock(dir + "/missing/Tesselka.dat");
    EXPECT_EQ(lock.Take(), Outcome::kUnavailable);
    EXPECT_EQ(lock.Error(), ENOENT);
  }
  // A folder with the player's things in it is not removed to make room.
  ASSERT_EQ(::mkdir(lockPath.c_str(), 0755), 0);
  Write(lockPath + "/kept", "kept");
  FolderLock lock(path);
  EXPECT_EQ(lock.Take(), Outcome::kUnavailable);
  // An empty folder under the lock's name is taken over, as tested above. This one has a file in
  // it, so its removal fails with ENOTEMPTY and that reason is passed on.
  EXPECT_EQ(lock.Error(), ENOTEMPTY);
  EXPECT_EQ(Read(lockPath + "/kept"), "kept");
  EXPECT_EQ(fixtures::FolderEntries(dir),
            (std::vector<std::string>{"Tesselka.dat.lock", "outside"}));
}

TEST_F(FolderLockTest, ReleaseLeavesALockThatIsNoLongerOurs) {
  FolderLock lock(path);
  ASSERT_EQ(lock.Take(), Outcome::kTaken);
  // Someone judged it stale and put theirs in its place.
  ::unlink(lockPath.c_str());
  // The unlink before this makes it a new file. Writing without it would have changed the text of
  // our own lock file, which is a different situation.
  Write(lockPath, "theirs");
  lock.Release();
  EXPECT_EQ(Read(lockPath), "theirs");
  lock.Release();  // twice is harmless
}

TEST_F(FolderLockTest, OfManyStartsAtOnceOverAStaleLockOneTakesIt) {
  const LockHolder me = ThisProcess();
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // Odd rounds plant a dead process's lock and even rounds an empty file, 20 of each, so both
    // kinds of stale lock are raced for.
    Write(lockPath, round % 2 ? HolderText(DeadPid(), me.Host, me.MachineId, me.BootId) : "");
    std::atomic<int> taken{0}, ready{0};
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (int i = 0; i < 6; ++i) locks.push_back(std::make_unique<FolderLock>(path));
    std::vector<std::thread> starts;
    for (auto& lock : locks) {
      starts.emplace_back([&, l = lock.get()] {
        // Each thread counts itself in and then waits for all six, so the takes start together
        // instead of one after another as the threads are created.
        ++ready;
        while (ready < 6) std::this_thread::yield();
        if (l->Take() == Outcome::kTaken) ++taken;
      });
    }
    for (auto& t : starts) t.join();
    // Two winners would mean that one start removed the lock another had just made; none would
    // mean that the starts blocked each other.
    EXPECT_EQ(taken, 1);
    // Destroying the winner has to release its lock, as no Release is called here. The threads are
    // joined by now, so none still uses a lock.
    locks.clear();
    EXPECT_EQ(fixtures::FolderEntries(dir), std::vector<std::string>{"outside"});
  }
}

TEST(LockTextTest, ReadsWhatItWritesAndWhatEarlierVersionsWrote) {
  LockHolder h;
  ASSERT_TRUE(ParseLockText(HolderText(77, "box", "m1", "b1"), h));
  EXPECT_EQ(h.Pid, 77);
  EXPECT_EQ(h.Host, "box");
  EXPECT_EQ(h.MachineId, "m1");
  EXPECT_EQ(h.BootId, "b1");
  // The same holder is filled again on purpose: the older form has no boot id, and the "b1" from
  // the parse before must not remain.
  ASSERT_TRUE(ParseLockText("77\ntesselka\nbox\n", h));
  EXPECT_EQ(h.Host, "box");
  EXPECT_EQ(h.BootId, "");
  // Refused in turn: no text, empty lines, a process id that is not a number, an empty host,
  // process ids that are negative, zero or too large for 32 bits, and a control character in the
  // host.
  for (const char* text : {"", "\n\n\n", "x77\na\nbox\n", "77\na\n\n", "-1\na\nbox\n",
                           "0\na\nbox\n", "99999999999\na\nbox\n", "77\na\nbo\x01x\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLockText(text, h));
  }
  // The process id is fine here, so the refusal comes from the host name of 300 characters.
  EXPECT_FALSE(ParseLockText("77\na\n" + std::string(300, 'h') + "\n", h));
}

}  // namespace
}  // namespace tesselka
