// SPDX-License-Identifier: MIT
// Replacing the state file: what is replaced, what is refused, with which permissions, and what
// is kept of a file the game cannot read.
#include "persist/files/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_host.h"
#include "persist/files/damaged_copy.h"
#include "persist/state_file/saved_game.h"
#include "temp_folder.h"
#include "text_files.h"

namespace tesselka {
namespace {

namespace fs = std::filesystem;

using fixtures::FolderEntries;
using fixtures::ReadFile;
using fixtures::WriteFile;

// Follows links, so for a link this is the mode of the file behind it. The mask drops the file
// type and keeps the permission, setuid, setgid and sticky bits, so a result compares directly
// with a value such as 0644. A failed stat leaves the zeroed struct, which reads as mode 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

class FileIoTest : public fixtures::TempFolderTest {
 protected:
  FileIoTest() : TempFolderTest("tesselka_file_io_", "Tesselka.dat") {}
};

// Sets the umask for one scope.
class Umask {
 public:
  // umask returns the mask it replaces, so one call both sets the new one and saves the old. The
  // mask belongs to the whole process: without the restore in the destructor, one case's mask
  // would carry over into the next.
  explicit Umask(mode_t m) : old_(::umask(m)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST_F(FileIoTest, ANewFileTakesTheUsersUmaskAndAnOldOneKeepsItsMode) {
  struct Case {
    const char* name;
    bool exists;
    mode_t oldMode, umask, expect;
  };
  // A new file gets 0666 without the umask's bits: 0666 under 022 gives 0644, and under 077 gives
  // 0600. The rows with an old file pair it with a mask that would give another result if the file
  // were treated as new: 0600 under 002 would become 0664, and 0664 under 077 would become 0600.
  const Case cases[] = {
      {"new, umask 022", false, 0, 022, 0644},
      {"new, umask 002", false, 0, 002, 0664},
      {"new, umask 077", false, 0, 077, 0600},
      {"old 0600 under umask 002", true, 0600, 002, 0600},
      {"old 0664 under umask 077", true, 0664, 077, 0664},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    if (c.exists) {
      WriteFile(path, "old");
      ::chmod(path.c_str(), c.oldMode);
    }
    Umask mask(c.umask);
    ASSERT_TRUE(ReplaceFile(path, "new"));
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(ModeOf(path), c.expect) << std::oct << ModeOf(path);
    // The comparison is with the whole folder, so a temporary left behind by the replacement would
    // show as a second name.
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"Tesselka.dat"});
  }
}

// Holds as root too: the write permission bits decide, not what root could force.
TEST_F(FileIoTest, AReadOnlyFileIsNotReplaced) {
  struct Case {
    const char* name;
    mode_t mode;
    bool replaced;
  };
  // The last row is the control: the same steps with the owner's write bit set must succeed, so
  // the refusals above it come from the mode.
  const Case cases[] = {
      {"read-only for all", 0444, false},
      {"no permissions at all", 0000, false},
      {"writable by the owner", 0644, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    WriteFile(path, "old");
    ::chmod(path.c_str(), c.mode);
    int error = 0;
    EXPECT_EQ(ReplaceFile(path, "new", &error), c.replaced);
    EXPECT_EQ(error, c.replaced ? 0 : EACCES);
    ::chmod(path.c_str(), 0644);
    // Read after the chmod back to 0644, because a file of mode 0000 could not be opened by an
    // ordinary user to see that the old text survived.
    EXPECT_EQ(ReadFile(path), c.replaced ? "new" : "old");
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"Tesselka.dat"});
  }
}

TEST_F(FileIoTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
  struct Case {
    const char* name;
    std::string linkText;  // what the link says, relative to the folder or absolute
    bool targetExists;
  };
  fs::create_directory(dir + "/saves");
  const Case cases[] = {
      {"relative link", "saves/real.dat", true},
      {"absolute link", dir + "/saves/real.dat", true},
      {"link to a file not made yet", "saves/real.dat", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the link leaves its target in place, so the target is removed separately. Otherwise
    // the row without a target would find the file of the row before.
    fs::remove(path);
    fs::remove(dir + "/saves/real.dat");
    if (c.targetExists) WriteFile(dir + "/saves/real.dat", "old");
    fs::create_symlink(c.linkText, path);
    ASSERT_TRUE(ReplaceFile(path, "new"));
    EXPECT_TRUE(fs::is_symlink(path));
    // Being a link is not enough: a link made anew with an absolute path would pass the check
    // above but would break once the folder is moved.
    EXPECT_EQ(fs::read_symlink(path).string(), c.linkText);
    EXPECT_EQ(ReadFile(dir + "/saves/real.dat"), "new");
    // A relative link counts from the folder the link is in, so "saves/real.dat" becomes dir +
    // "/saves/real.dat", while an absolute one comes back unchanged.
    EXPECT_EQ(LinkTarget(path), c.linkText.front() == '/' ? c.linkText : dir + "/" + c.linkText);
    EXPECT_EQ(FolderEntries(dir + "/saves"), std::vector<std::string>{"real.dat"});
  }
}

TEST_F(FileIoTest, AFailureTellsTheSystemsReason) {
  struct Case {
    const char* name;
    std::string target;
    int error;
  };
  fs::create_directory(dir + "/folder.dat");
  // The parent folder is not created on the way, hence ENOENT, and a folder under the target's
  // name is reported as EISDIR instead of being replaced.
  const Case cases[] = {
      {"no such folder", dir + "/missing/Tesselka.dat", ENOENT},
      {"a folder has the name", dir + "/folder.dat", EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int error = 0;
    EXPECT_FALSE(ReplaceFile(c.target, "text", &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(FileIoTest, StaleTemporariesOfThisFileAloneAreRemoved) {
  // Five files go in and three stay. The two removed have this file's full name followed by
  // ".tmp-" and two numbers; Other.dat's temporary has the right ending but belongs to another
  // file.
  for (const char* name : {"Tesselka.dat", "Tesselka.dat.tmp-123-0", "Tesselka.dat.tmp-9-41",
                           "Other.dat.tmp-1-1", "Tesselka.dat.damaged"})
    WriteFile(dir + "/" + name, "x");
  RemoveStaleTemporaries(path);
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"Other.dat.tmp-1-1", "Tesselka.dat",
                                                          "Tesselka.dat.damaged"}));
}

// Start-up keeps a file it cannot use beside it before the fresh game's first save.
TEST_F(FileIoTest, AnUnusableFileIsKeptBesideItBeforeTheFreshStart) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    bool kept;
  };
  const Case cases[] = {
      {"no file", nullptr, false},
      {"empty file", "", false},
      {"three lines", " 0 \r\n 3 \r\n 1 \r\n", true},
      {"not text", "\x01\x02\xff garbage", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    // A copy left by the row before would satisfy the check for this one, even if nothing had been
    // kept this time.
    fs::remove(DamagedCopyPath(path));
    if (c.text != nullptr) WriteFile(path, c.text);
    Game g(3);
    FakeHost host(g);
    LoadState(g, host, path);
    // Checked before the save, which shows that loading alone makes the copy. Made any later, it
    // could hold the fresh game's text instead of the player's.
    EXPECT_EQ(fs::exists(DamagedCopyPath(path)), c.kept);
    if (c.kept) {
      EXPECT_EQ(ReadFile(DamagedCopyPath(path)), c.text);
    }
    // The game saves over the original as before; the copy stays.
    ASSERT_TRUE(SaveState(g, host, path));
    if (c.kept) {
      EXPECT_EQ(ReadFile(DamagedCopyPath(path)), c.text);
    }
  }
}

TEST_F(FileIoTest, AGoodFileLeavesNoCopy) {
  Game g(3);
  FakeHost host(g);
  // There is no file under this name, so the game starts fresh and the save below writes a
  // complete file for the second game to load.
  LoadState(g, host, dir + "/none");
  ASSERT_TRUE(SaveState(g, host, path));
  Game next(4);
  FakeHost nextHost(next);
  LoadState(next, nextHost, path);
  // Beside the file only the seed of its puzzle, which the file has no line for.
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"Tesselka.dat", "Tesselka.seed"}));
}

}  // namespace
}  // namespace tesselka
