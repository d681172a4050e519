// SPDX-License-Identifier: MIT
// The command line as main() reads it: which state file the game plays with, and which
// command lines end before any window with which status and message.
#include "app/process/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "generator/new_puzzle.h"

namespace tesselka {
namespace {

// The tests hand option lists to the reader and judge the StartOptions that comes back, without
// starting the game. An unset exitStatus means the game would go on, with statePath, language,
// puzzle and daily to play by; a set one comes with text in output for status 0, or in error for
// kUsageError. Tests that need folders make them under a QTemporaryDir, and tests that depend on
// the environment change it through ScopedEnv, so that one test's setup does not reach the next.
StartOptions Read(const std::vector<QString>& options) {
  // Stands where argv[0] would, so the options under test begin at index 1.
  QStringList args{QStringLiteral("tesselka")};
  for (const QString& o : options) args << o;
  return ReadCommandLine(args);
}

// The path is absolute and in the file system's own bytes, since statePath is compared as a byte
// string. Nothing needs to exist there.
std::string StateIn(const QString& folder) {
  return QFile::encodeName(QDir(folder).absoluteFilePath(QStringLiteral("Tesselka.dat")))
      .toStdString();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old state is read in the initializer list, before the body overwrites the variable.
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name_, value);
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, whenever its own destructor ran.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* name_;
  QByteArray old_;
  // qgetenv gives an empty array both for an unset variable and for one set to nothing. This flag
  // tells them apart, so that an unset variable is removed again and not left behind empty.
  bool had_;
};

// One command line that must end with kUsageError, without the program's name, which Read adds.
struct Refused {
  std::vector<QString> args;
  QString mentions;  // a part of the message on stderr
};

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstandWithStatusTwo) {
  // The two folder options are tried in both orders, so the clash must be found whichever comes
  // first. A missing value and an empty one are separate cases with separate messages.
  const std::vector<Refused> cases = {
      {{"--bogus"}, "bogus"},
      {{"-x"}, "'x'"},
      {{"stray"}, "stray"},
      {{"--folder"}, "folder"},
      {{"--folder", "a", "--user-data"}, "not both"},
      {{"--user-data", "--folder=a"}, "not both"},
      {{"--folder", "a", "--folder", "b"}, "one folder"},
      {{"--folder", ""}, "no name"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(QStringList(c.args.begin(), c.args.end()).join(' ').toStdString());
    const StartOptions o = Read(c.args);
    // An ASSERT, because the texts below mean something only once the line has been refused; those
    // are EXPECTs, so one run reports each text that is wrong.
    ASSERT_EQ(o.exitStatus, std::optional<int>(kUsageError));
    EXPECT_TRUE(o.error.startsWith("tesselka: ")) << o.error.toStdString();
    EXPECT_TRUE(o.error.contains(c.mentions)) << o.error.toStdString();
    // The message carries its own line end, so it can be written out as it is.
    EXPECT_TRUE(o.error.endsWith('\n'));
    EXPECT_TRUE(o.output.isEmpty());
  }
}

TEST(CommandLineTest, HelpAndVersionEndAtOnceWithStatusZero) {
  struct Case {
    std::vector<QString> args;
    std::vector<QString> shows;
  };
  const std::vector<Case> cases = {
      {{"--help"}, {"--help", "--version", "--folder <folder>", "--user-data", "Tesselka.dat"}},
      {{"-h"}, {"--folder <folder>"}},
      // Help wins over an option that would otherwise create a folder.
      {{"--folder", "/proc/not-here", "--help"}, {"--user-data"}},
      {{"--version"}, {"tesselka " TESSELKA_VERSION "\n"}},
      {{"-v"}, {"tesselka " TESSELKA_VERSION "\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringList(c.args.begin(), c.args.end()).join(' ').toStdString());
    const StartOptions o = Read(c.args);
    // For the folder under /proc, status 0 also shows the order of work: had the folder been tried
    // first, creating it would have failed and given kUsageError.
    ASSERT_EQ(o.exitStatus, std::optional<int>(0));
    for (const QString& s : c.shows) EXPECT_TRUE(o.output.contains(s)) << s.toStdString();
    EXPECT_TRUE(o.error.isEmpty());
  }
  EXPECT_FALSE(Read({"--help"}).output.contains("platform"))
      << "the toolkit's own options are not the game's to explain";
}

TEST(CommandLineTest, WithoutAFolderOptionTheFileStaysInTheCurrentFolder) {
  // The toolkit's options must pass through with their values: "xcb" and "Fusion" stand alone on
  // the line, yet must not be refused as "stray" is.
  for (const std::vector<QString>& args : std::vector<std::vector<QString>>{
           {}, {"-platform", "xcb"}, {"--platform=xcb"}, {"-style", "Fusion", "-reverse"}}) {
    SCOPED_TRACE(QStringList(args.begin(), args.end()).join(' ').toStdString());
    const StartOptions o = Read(args);
    EXPECT_FALSE(o.exitStatus.has_value()) << o.error.toStdString();
    // A bare file name, so it is resolved against the current folder when the file is opened.
    EXPECT_EQ(o.statePath, "Tesselka.dat");
  }
}

TEST(CommandLineTest, AChosenFolderIsCreatedAndHoldsTheFile) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // Three levels are missing here, one with a space in its name, so parents must be created too
  // and the name kept whole.
  const QString nested = root.filePath("a/b c/games");
  const StartOptions o = Read({"--folder", nested});
  ASSERT_FALSE(o.exitStatus.has_value()) << o.error.toStdString();
  EXPECT_TRUE(QFileInfo(nested).isDir());
  EXPECT_EQ(o.statePath, StateIn(nested));

  // An existing folder is used as it is, its files left alone.
  QFile kept(root.filePath("a/b c/games/Tesselka.dat"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.write("saved\r\n");
  kept.close();
  // The second reading also covers the spelling with "=", which must lead to the same path.
  EXPECT_EQ(Read({"--folder=" + nested}).statePath, StateIn(nested));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("saved\r\n"));
}

TEST(CommandLineTest, ARelativeFolderIsTakenFromTheCurrentFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root.path()));
  const StartOptions o = Read({"--folder", "saves"});
  // The current folder belongs to the whole process, so it is put back before any check on the
  // result can end the test.
  ASSERT_TRUE(QDir::setCurrent(before));
  ASSERT_FALSE(o.exitStatus.has_value()) << o.error.toStdString();
  // The current folder is no longer root here, so this holds only if the path was made absolute
  // while the options were read.
  EXPECT_EQ(o.statePath, StateIn(root.filePath("saves")));
  EXPECT_TRUE(QFileInfo(root.filePath("saves")).isDir());
}

TEST(CommandLineTest, AFolderThatCannotBeMadeIsRefusedWithStatusTwo) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QFile file(root.filePath("plain"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  struct Case {
    QString folder;
    QString mentions;
  };
  // A plain file in the folder's place and a plain file among its parents fail differently: the
  // first exists but is no folder, the second lets nothing be made beneath it.
  const std::vector<Case> cases = {
      {root.filePath("plain"), "is not a folder"},
      {root.filePath("plain/below"), "Cannot create"},
      // Nobody, root included, makes folders in /proc.
      {"/proc/tesselka-test/games", "Cannot create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    const StartOptions o = Read({"--folder", c.folder});
    ASSERT_EQ(o.exitStatus, std::optional<int>(kUsageError));
    EXPECT_TRUE(o.error.contains(c.mentions)) << o.error.toStdString();
    EXPECT_TRUE(o.error.contains(c.folder)) << o.error.toStdString();
  }
  // A refused command line creates nothing, even where it names a folder that could be made.
  const QString wanted = root.filePath("wanted");
  // The bad option stands after the folder, so a reader that made folders as it went along would
  // already have left "wanted" behind.
  EXPECT_EQ(Read({"--folder", wanted, "--bogus"}).exitStatus, std::optional<int>(kUsageError));
  EXPECT_FALSE(QFileInfo::exists(wanted));
}

TEST(CommandLineTest, UserDataFollowsXdgDataHome) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString home = root.filePath("share");
  // Stays in force to the end of the test, so the help text read last sees the same data home as
  // --user-data did.
  const ScopedEnv xdg("XDG_DATA_HOME", QFile::encodeName(home));
  const StartOptions o = Read({"--user-data"});
  ASSERT_FALSE(o.exitStatus.has_value()) << o.error.toStdString();
  // The last part is the application's name, which main sets before the tests run. Neither "share"
  // nor the folder below it exists beforehand.
  EXPECT_EQ(o.statePath, StateIn(home + "/tesselka"));
  EXPECT_TRUE(QFileInfo(home + "/tesselka").isDir());
  EXPECT_TRUE(Read({"--help"}).output.contains(home + "/tesselka"))
      << "the help names the folder --user-data chooses";
}

TEST(CommandLineTest, UserDataInAFolderThatCannotBeMadeIsRefused) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // A plain file takes the data home's place, so no "tesselka" folder can be made under it.
  QFile file(root.filePath("share"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const ScopedEnv xdg("XDG_DATA_HOME", QFile::encodeName(root.filePath("share")));
  const StartOptions o = Read({"--user-data"});
  ASSERT_EQ(o.exitStatus, std::optional<int>(kUsageError));
  EXPECT_TRUE(o.error.contains(root.filePath("share/tesselka"))) << o.error.toStdString();
}

TEST(CommandLineTest, OnlyALanguageWithATranslationIsTaken) {
  struct Case {
    QString language;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"ja", true},  {"ja_JP", true}, {"en", true}, {"en_GB", true},
      {"fr", false}, {"xx", false},   {"", false},  {"C", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language.toStdString());
    // Both spellings of the option must give the same answer, for the empty value too.
    for (const StartOptions& o :
         {Read({"--language", c.language}), Read({"--language=" + c.language})}) {
      if (c.taken) {
        EXPECT_FALSE(o.exitStatus.has_value()) << o.error.toStdString();
        // The name is kept as given: "ja_JP" is not cut down to "ja".
        EXPECT_EQ(o.language, c.language);
        continue;
      }
      ASSERT_EQ(o.exitStatus, std::optional<int>(kUsageError));
      EXPECT_TRUE(o.error.startsWith("tesselka: ")) << o.error.toStdString();
      // The quotes keep an empty value visible, as ''.
      EXPECT_TRUE(o.error.contains("'" + c.language + "'")) << o.error.toStdString();
      EXPECT_TRUE(o.error.contains("en, ja")) << o.error.toStdString();
    }
  }
}

TEST(CommandLineTest, AFolderNamedInBytesThatAreNoTextIsRefused) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QByteArray base = QFile::encodeName(root.path());
  struct Case {
    QByteArrayList args;
    bool refused;
    QByteArray folder;  // made when taken
  };
  // A lone \xe9 lacks the bytes that should follow it, \xff and \xfe never occur in UTF-8, and
  // \x80 cannot begin a character. U+FFFD is also what a decoder puts in place of bad bytes, so
  // searching the decoded text for it would wrongly refuse the folder really named \xef\xbf\xbd.
  const std::vector<Case> cases = {
      {{"--folder", base + "/caf\xe9"}, true, base + "/caf\xe9"},
      {{"--folder=" + base + "/\xff\xfe"}, true, base + "/\xff\xfe"},
      {{"-folder", base + "/a\x80z"}, true, base + "/a\x80z"},
      // Bytes that are text, U+FFFD itself included, name the folder they say.
      {{"--folder", base + "/caf\xc3\xa9"}, false, base + "/caf\xc3\xa9"},
      {{"--folder", base + "/\xef\xbf\xbd"}, false, base + "/\xef\xbf\xbd"},
      // Bytes that are no text elsewhere on the line do not stand for the folder.
      {{"--folder", base + "/plain", "-style", "Fusion\xff"}, false, base + "/plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QByteArrayList argv{"tesselka"};
    argv += c.args;
    // The raw bytes are passed here and not through Read, whose QString arguments could not carry
    // bytes that are no text.
    const StartOptions o = ReadCommandLine(argv);
    struct stat st {};
    // Asked of the system by bytes, so that no conversion to text can point the check at another
    // name.
    const bool made = ::stat(c.folder.constData(), &st) == 0;
    if (c.refused) {
      ASSERT_EQ(o.exitStatus, std::optional<int>(kUsageError));
      EXPECT_TRUE(o.error.startsWith("tesselka: ")) << o.error.toStdString();
      EXPECT_TRUE(o.error.contains("UTF-8")) << o.error.toStdString();
      // The whole root must be empty, which holds because the refused cases stand first in the
      // table. A refused case placed after a taken one would find that one's folder here.
      EXPECT_EQ(QDir(root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList())
          << "nothing is made under another name";
      continue;
    }
    ASSERT_FALSE(o.exitStatus.has_value()) << o.error.toStdString();
    EXPECT_TRUE(made && S_ISDIR(st.st_mode));
    EXPECT_EQ(o.statePath, c.folder.toStdString() + "/Tesselka.dat");
  }
}

TEST(CommandLineTest, APuzzleCodeIsReadBeforeAnyWindowAndABadOneIsRefused) {
  GameState made;
  made.Level = 6;
  made.PieceCode = 21;
  SetArea(made);
  // The expected puzzle comes from the generator with a fixed seed; its code must then read back
  // as an equal puzzle.
  MakePuzzleFromSeed(made, 4242);
  const std::optional<CodedPuzzle> puzzle = PuzzleOf(made);
  ASSERT_TRUE(puzzle);
  const QString code = QString::fromStdString(EncodePuzzleCode(*puzzle));
  // Lower case is accepted, and so are a space before the code and a line end after it, as may
  // come along when a code is pasted.
  for (const std::vector<QString>& args : {std::vector<QString>{"--puzzle", code},
                                           {"--puzzle=" + code.toLower()},
                                           {"--puzzle", " " + code + "\n"}}) {
    SCOPED_TRACE(args.back().toStdString());
    const StartOptions o = Read(args);
    EXPECT_FALSE(o.exitStatus);
    ASSERT_TRUE(o.puzzle);
    EXPECT_EQ(*o.puzzle, *puzzle);
    EXPECT_EQ(o.statePath, "Tesselka.dat");
  }
  EXPECT_FALSE(Read({}).puzzle) << "no option, no puzzle";

  QString typo = code;
  // The fourth character becomes X, or Y where it already is X, so the typo differs from any code:
  // 29SC... turns into 29SX..., and 29SX... into 29SY.... One wrong character must be enough for
  // refusal.
  typo[3] = typo[3] == QChar('X') ? QChar('Y') : QChar('X');
  const Refused bad[] = {
      {{"--puzzle", "hello"}, "'hello'"}, {{"--puzzle", typo}, typo},
      {{"--puzzle", ""}, "''"},           {{"--puzzle", code, "--puzzle", code}, "one puzzle"},
      {{"--puzzle"}, "puzzle"},
  };
  for (const Refused& c : bad) {
    SCOPED_TRACE(QStringList(c.args.begin(), c.args.end()).join(' ').toStdString());
    const StartOptions o = Read(c.args);
    ASSERT_EQ(o.exitStatus, std::optional<int>(kUsageError));
    EXPECT_TRUE(o.error.startsWith("tesselka: ")) << o.error.toStdString();
    EXPECT_TRUE(o.error.contains(c.mentions)) << o.error.toStdString();
    EXPECT_FALSE(o.puzzle);
  }
}

TEST(CommandLineTest, DailyStartsWithTodaysPuzzleAndNotWithAnotherCode) {
  EXPECT_FALSE(Read({}).daily);
  const StartOptions o = Read({"--daily"});
  EXPECT_FALSE(o.exitStatus);
  EXPECT_TRUE(o.daily);
  EXPECT_FALSE(o.puzzle) << "the date is read when the puzzle is played, not here";
  EXPECT_TRUE(Read({"--help"}).output.contains("--daily"));
  // --daily and --puzzle each choose the puzzle, so together they get the same message as --puzzle
  // given twice. --daily is a plain switch and takes no value.
  const Refused bad[] = {
      {{"--daily", "--puzzle", "29SCVBPQG7J2UN3H"}, "one puzzle"},
      {{"--daily=yes"}, "daily"},
  };
  for (const Refused& c : bad) {
    SCOPED_TRACE(QStringList(c.args.begin(), c.args.end()).join(' ').toStdString());
    const StartOptions r = Read(c.args);
    ASSERT_EQ(r.exitStatus, std::optional<int>(kUsageError));
    EXPECT_TRUE(r.error.contains(c.mentions)) << r.error.toStdString();
  }
}

TEST(CommandLineTest, WithoutADisplayTheMessageSaysWhy) {
  struct Case {
    QByteArray platform, display, wayland;
    QString mentions;
  };
  // An empty variable counts as not set. With both displays empty, that is the reason given even
  // where the platform is named; a platform that is unknown is blamed itself, although DISPLAY has
  // a value.
  const std::vector<Case> cases = {
      {"", "", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"xcb", "", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"", ":99", "", "The display ':99' cannot be opened."},
      {"wayland", "", "wayland-7", "The display 'wayland-7' cannot be opened."},
      {"bogus", ":0", "", "The window system 'bogus' (QT_QPA_PLATFORM) cannot be started."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.platform + " " + c.display + " " + c.wayland).toStdString());
    // The three guards end with each pass of the loop, so every case starts from the environment
    // the test was run in.
    const ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    const QString message = NoDisplayMessage(QStringLiteral("en"));
    EXPECT_TRUE(message.startsWith("tesselka: ")) << message.toStdString();
    EXPECT_TRUE(message.contains(c.mentions)) << message.toStdString();
    // Exactly one line end, and the next check puts it last: the message is a single line.
    EXPECT_EQ(message.count('\n'), 1);
    EXPECT_TRUE(message.endsWith('\n'));
  }
  // In the player's language, though no translator is installed yet.
  const ScopedEnv platform("QT_QPA_PLATFORM", "");
  const ScopedEnv display("DISPLAY", "");
  const ScopedEnv wayland("WAYLAND_DISPLAY", "");
  EXPECT_TRUE(NoDisplayMessage(QStringLiteral("ja")).contains(QString::fromUtf8("ディスプレイ")));
}

}  // namespace
}  // namespace tesselka

// A QCoreApplication needs no display, so these tests also run where no window could open.
int main(int argc, char** argv) {
  // Help texts and the data folder's name need the application and its name.
  QCoreApplication app(argc, argv);
  // Comes before the tests run, since the --user-data tests expect a folder named after the
  // application.
  tesselka::NameApplication();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
