// SPDX-License-Identifier: MIT
// A game folder others can write in: links, FIFOs, devices and huge files planted under the
// game's names cost no file outside the folder, never block a read, and never stop a save
// or the copy of a damaged file.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fake_host.h"
#include "persist/files/damaged_copy.h"
#include "persist/files/file_io.h"
#include "persist/state_file/saved_game.h"
#include "persist/state_file/state_file.h"
#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;

using fixtures::FolderEntries;
using fixtures::ReadFile;
using fixtures::WriteFile;

// What a file is, as far as anyone could tell it changed: kind, inode, size and time.
struct Stamp {
  mode_t Kind = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  int64_t MtimeNs = 0;
  dev_t Device = 0;  // the device a node stands for

  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  // Anyone's write to /dev/null may touch its time; the node itself is what must stay.
  const int64_t mtime =
      S_ISCHR(st.st_mode) ? 0 : st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
  return {st.st_mode & S_IFMT, st.st_ino, st.st_size, mtime, st.st_rdev};
}

bool IsRegular(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A socket file at path, left bound for the test's life.
class Socket {
 public:
  explicit Socket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  ~Socket() { ::close(fd_); }

 private:
  int fd_;
};

// The game's folder, and beside it a folder standing for the rest of the player's disk with
// a file whose every change the tests look for.
class HostileFolderTest : public fixtures::TempFolderTest {
 protected:
  HostileFolderTest() : TempFolderTest("tesselka_hostile_", "game/Tesselka.dat") {}

  void SetUp() override {
    TempFolderTest::SetUp();
    game = dir + "/game";
    outside = dir + "/outside";
    fs::create_directories(game);
    fs::create_directories(outside);
    secret = outside + "/secret";
    WriteFile(secret, "the player's own file\n");
    fifo = outside + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(outside + "/folder");
    WriteFile(outside + "/folder/inside", "x");
    before = Outside();
  }

  // Every entry outside the game's folder, /dev/null and /dev/zero with their stamps.
  std::vector<std::pair<std::string, Stamp>> Outside() const {
    std::vector<std::pair<std::string, Stamp>> out;
    for (const auto& e : fs::recursive_directory_iterator(outside))
      out.emplace_back(e.path().string(), StampOf(e.path().string()));
    for (const char* dev : {"/dev/null", "/dev/zero"}) out.emplace_back(dev, StampOf(dev));
    return out;
  }

  void ExpectOutsideUnchanged() const { EXPECT_EQ(Outside(), before); }

  // A fresh game's state file text.
  static std::string GoodText() {
    Game g(7);
    FakeHost host(g);
    LoadState(g, host, "/nonexistent/Tesselka.dat");
    return StateText(g, host);
  }

  std::string game, outside, secret, fifo;
  std::vector<std::pair<std::string, Stamp>> before;
};

// --- reading -------------------------------------------------------------------------------

TEST_F(HostileFolderTest, OnlyARegularFileWithinTheLimitIsRead) {
  const std::string big = outside + "/big";
  {
    // 50 MB of nothing on disk: a sparse file costs the test no space.
    WriteFile(big, "");
    fs::resize_file(big, 50u << 20);
  }
  WriteFile(outside + "/fits", std::string(1000, 'a'));
  WriteFile(outside + "/one-over", std::string(1001, 'a'));
  struct Case {
    const char* name;
    std::string at;
    bool read;
    int error;
  };
  const Case cases[] = {
      {"a regular file", secret, true, 0},
      {"exactly the limit", outside + "/fits", true, 0},
      {"a byte over the limit", outside + "/one-over", false, EFBIG},
      {"50 MB", big, false, EFBIG},
      {"a FIFO nobody writes to", fifo, false, EINVAL},
      {"/dev/zero", "/dev/zero", false, EINVAL},
      {"/dev/null", "/dev/null", false, EINVAL},
      {"a folder", outside + "/folder", false, EISDIR},
      {"nothing", outside + "/missing", false, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "left alone";
    int error = 0;
    EXPECT_EQ(ReadRegularFile(c.at, 1000, text, &error), c.read);
    EXPECT_EQ(error, c.error);
    if (!c.read) {
      EXPECT_EQ(text, "left alone");
    }
  }
  fs::remove(big);
  before = Outside();
}

// Start-up with something that is no state file under the name: a fresh game, the thing moved
// aside as a damaged file is, and the first save a regular file of the game's.
TEST_F(HostileFolderTest, AStateFileThatCannotBeReadIsMovedAsideAndTheGameSaves) {
  const std::string damaged = DamagedCopyPath(path);
  struct Case {
    const char* name;
    std::function<void()> plant;
    bool kept;  // something is moved aside
  };
  const Case cases[] = {
      {"a FIFO", [&] { ::mkfifo(path.c_str(), 0644); }, true},
      {"a link to a FIFO", [&] { fs::create_symlink(fifo, path); }, true},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, true},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", path); }, true},
      {"a link to a link to itself", [&] { fs::create_symlink(path, path); }, true},
      {"a file of 50 MB",
       [&] {
         WriteFile(path, "");
         fs::resize_file(path, 50u << 20);
       },
       true},
      {"a link to a folder", [&] { fs::create_symlink(outside + "/folder", path); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(game);
    fs::create_directory(game);
    c.plant();
    const Stamp planted = StampOf(path);
    Game g(5);
    FakeHost host(g);
    LoadState(g, host, path);
    EXPECT_EQ(g.State.Level, 5);  // the default game
    if (!c.kept) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(damaged)));
      ExpectOutsideUnchanged();
      continue;
    }
    EXPECT_EQ(StampOf(damaged), planted) << "moved aside as it was";
    int error = 0;
    ASSERT_TRUE(SaveState(g, host, path, &error)) << error;
    EXPECT_TRUE(IsRegular(path));
    StateFileReading back = ParseStateFile(ReadFile(path));
    EXPECT_TRUE(back.Complete());
    ExpectOutsideUnchanged();
  }
}

// --- writing -------------------------------------------------------------------------------

// A link to anything but a regular file fails the save with a reason and leaves what it points
// to as it was, for root too (renaming over a device node would replace the node).
TEST_F(HostileFolderTest, ALinkToSomethingThatIsNoRegularFileIsAFailedSave) {
  const std::string socket = outside + "/socket";
  const Socket bound(socket);
  before = Outside();
  struct Case {
    const char* name;
    std::string target;
    int error;
  };
  const Case cases[] = {
      {"/dev/null", "/dev/null", EINVAL},
      {"/dev/zero", "/dev/zero", EINVAL},
      {"a FIFO", fifo, EINVAL},
      {"a socket", socket, EINVAL},
      {"a folder", outside + "/folder", EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    fs::create_symlink(c.target, path);
    int error = 0;
    EXPECT_FALSE(ReplaceFile(path, GoodText(), &error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(IsLink(path));
    EXPECT_EQ(FolderEntries(game), std::vector<std::string>{"Tesselka.dat"});
    ExpectOutsideUnchanged();
  }
}

// The old temporary names were the process number and a serial, which anyone could plant.
TEST_F(HostileFolderTest, PlantedTemporariesNeitherStopASaveNorAreWrittenThrough) {
  std::vector<std::string> planted;
  for (int i = 0; i < 40; ++i) {
    const std::string name =
        "Tesselka.dat.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(i);
    fs::create_symlink(i % 2 ? secret : outside + "/new-" + std::to_string(i), game + "/" + name);
    planted.push_back(name);
  }
  for (int save = 0; save < 3; ++save) {
    int error = 0;
    ASSERT_TRUE(ReplaceFile(path, GoodText(), &error)) << error;
  }
  EXPECT_EQ(ReadFile(path), GoodText());
  std::vector<std::string> expected = planted;
  expected.push_back("Tesselka.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(game), expected) << "no temporary left, no link replaced";
  ExpectOutsideUnchanged();
}

TEST_F(HostileFolderTest, StartUpRemovesStaleTemporariesOfOurNamingAloneAndNoLinks) {
  struct Entry {
    const char* name;
    std::function<void(const std::string&)> make;
    bool removed;
  };
  const auto file = [](const std::string& at) { WriteFile(at, "stale"); };
  const auto link = [&](const std::string& at) { fs::create_symlink(secret, at); };
  const Entry entries[] = {
      {"Tesselka.dat.tmp-0123456789abcdef", file, true},
      {"Tesselka.dat.tmp-4711-3", file, true},
      {"Tesselka.dat.tmp-fedcba9876543210", link, false},
      {"Tesselka.dat.tmp-12-0", link, false},
      {"Tesselka.dat.tmp-notours", file, false},
      {"Tesselka.dat.tmp-0123456789ABCDEF", file, false},
      {"Tesselka.dat.tmp-12-", file, false},
      {"Tesselka.dat.tmp-aaaaaaaaaaaaaaaa",
       [&](const std::string& at) { fs::create_directory(at); }, false},
      {"Other.dat.tmp-0123456789abcdef", file, false},
      {"Tesselka.dat.damaged", file, false},
  };
  std::vector<std::string> kept;
  for (const Entry& e : entries) {
    e.make(game + "/" + e.name);
    if (!e.removed) kept.push_back(e.name);
  }
  std::sort(kept.begin(), kept.end());
  RemoveStaleTemporaries(path);
  EXPECT_EQ(FolderEntries(game), kept);
  ExpectOutsideUnchanged();
}

// --- the damaged copy ----------------------------------------------------------------------

// Whatever holds the damaged copy's name, the copy is a new file of the game's own: planted
// names are passed over, never written through, and an older copy of ours gives way.
TEST_F(HostileFolderTest, TheDamagedCopyTakesTheNextFreeNameAndNeverALink) {
  const std::string base = DamagedCopyPath(path);
  const auto at = [&](int n) { return n == 1 ? base : base + "-" + std::to_string(n); };
  struct Case {
    const char* name;
    std::function<void()> plant;
    int copyAt;  // the number of the name the copy must take
  };
  const Case cases[] = {
      {"free", [] {}, 1},
      {"an older copy of ours", [&] { WriteFile(base, "older"); }, 1},
      {"a link to the player's file", [&] { fs::create_symlink(secret, base); }, 2},
      {"a link to a file not made yet", [&] { fs::create_symlink(outside + "/new", base); }, 2},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", base); }, 2},
      {"a hard link to the player's file", [&] { fs::create_hard_link(secret, base); }, 2},
      {"a FIFO", [&] { ::mkfifo(base.c_str(), 0644); }, 2},
      {"a folder", [&] { fs::create_directory(base); }, 2},
      {"two links, then an older copy",
       [&] {
         fs::create_symlink(secret, at(1));
         fs::create_symlink(fifo, at(2));
         WriteFile(at(3), "older");
       },
       3},
  };
  for (const bool readable : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (readable ? ", damaged text" : ", unreadable file"));
      fs::remove_all(game);
      fs::create_directory(game);
      c.plant();
      std::string kept;
      if (readable) {
        const std::string text = "damaged\r\n";
        ASSERT_TRUE(KeepDamagedCopy(path, &text, &kept));
        EXPECT_EQ(ReadFile(kept), text);
      } else {
        ::mkfifo(path.c_str(), 0600);  // unreadable: moved aside
        const Stamp planted = StampOf(path);
        ASSERT_TRUE(KeepDamagedCopy(path, nullptr, &kept));
        EXPECT_EQ(StampOf(kept), planted);
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
      }
      EXPECT_EQ(kept, at(c.copyAt));
      if (readable) {
        EXPECT_TRUE(IsRegular(kept));
      }
      ExpectOutsideUnchanged();
    }
  }
}

TEST_F(HostileFolderTest, AFullLoadWithAPlantedDamagedLinkLeavesItsTargetAlone) {
  fs::create_symlink(secret, DamagedCopyPath(path));
  WriteFile(path, "garbage\r\n");
  Game g(5);
  FakeHost host(g);
  LoadState(g, host, path);
  ASSERT_TRUE(SaveState(g, host, path));
  EXPECT_EQ(ReadFile(DamagedCopyPath(path) + "-2"), "garbage\r\n");
  EXPECT_TRUE(IsLink(DamagedCopyPath(path)));
  EXPECT_TRUE(ParseStateFile(ReadFile(path)).Complete());
  ExpectOutsideUnchanged();
}

}  // namespace
}  // namespace tesselka
