// SPDX-License-Identifier: MIT
// The settings file when something else has its name: QSettings would block on a FIFO, read
// a huge file whole, replace a device a link points to, or wait on its lock file for ever.
// The store looks first, keeps to the defaults and writes nothing over such a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <functional>

#include "platform/qt/settings_store.h"

using namespace tesselka;

namespace {

// Made before the toolkit starts (see main) and removed when the program ends.
QTemporaryDir& ConfigDir() {
  // A function-local static, so the first call, made in main, creates the folder and later calls
  // name the same one.
  static QTemporaryDir dir;
  return dir;
}

QString Folder() {
  return ConfigDir().filePath("tesselka");
}

// QSettings keeps a user's INI file at organisation/application.ini under XDG_CONFIG_HOME, so this
// is the path it picks for tesselka/tesselka.
QString Ini() {
  return Folder() + "/tesselka.ini";
}

std::string Native(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// What a path looked like at one moment. Another inode betrays a replaced file, another size or
// time a rewritten one. All fields zero means that nothing has that name.
struct Stamp {
  mode_t Kind = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  int64_t MtimeNs = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const QString& path) {
  // lstat looks at a link itself, not at its target, so a link replaced by a regular file shows as
  // another kind and inode.
  struct stat st {};
  if (::lstat(Native(path).c_str(), &st) != 0) return {};
  // Seconds and nanoseconds in one number: 2 s and 5 ns make 2'000'000'005. A character device
  // gets 0, because other programs using it may move its time during the test.
  const int64_t mtime =
      S_ISCHR(st.st_mode) ? 0 : st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
  return {st.st_mode & S_IFMT, st.st_ino, st.st_size, mtime};
}

// QVERIFY returns from this helper only; the calling test runs on after a failure here. The text
// reaches the disk when f closes at the end of the scope.
void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text);
}

using Plant = std::function<void()>;

}  // namespace

// Lets QtTest keep the function in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Plant)

class SettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every row. Removing outside_'s contents removes the folder too, so it is made
  // again under the same path.
  void init() {
    QDir(Folder()).removeRecursively();
    QDir().mkpath(Folder());
    QDir(outside_.path()).removeRecursively();
    QDir().mkpath(outside_.path());
    mine_ = outside_.filePath("mine.ini");
    fifo_ = outside_.filePath("fifo");
    WriteText(mine_, "[display]\nsymbols=true\n");
    QCOMPARE(::mkfifo(Native(fifo_).c_str(), 0644), 0);
  }

  void theFileIsWhereQSettingsPutsIt() {
    const QSettings own(QSettings::IniFormat, QSettings::UserScope, "tesselka", "tesselka");
    QCOMPARE(QDir::cleanPath(SettingsStore::UserFileName()), QDir::cleanPath(own.fileName()));
    QCOMPARE(SettingsStore().FileName(), SettingsStore::UserFileName());
  }

  // The rows carry actions instead of files: init empties the folder before each row, so the
  // obstacle must be planted by the test body.
  void aFileThatIsNoRegularFileIsNeitherReadNorWrittenOver_data() {
    QTest::addColumn<Plant>("plant");
    const QString ini = Ini();
    const QString fifo = fifo_;
    QTest::newRow("a FIFO") << Plant([ini] { ::mkfifo(Native(ini).c_str(), 0644); });
    QTest::newRow("a link to a FIFO") << Plant([ini, fifo] { QFile::link(fifo, ini); });
    QTest::newRow("a link to /dev/zero") << Plant([ini] { QFile::link("/dev/zero", ini); });
    QTest::newRow("a link to /dev/null") << Plant([ini] { QFile::link("/dev/null", ini); });
    QTest::newRow("a folder") << Plant([ini] { QDir().mkpath(ini); });
    // Valid settings followed by zeros up to 52,428,800 bytes. A store that did read the file
    // would find true, so the fallback false proves that it did not.
    QTest::newRow("50 MB") << Plant([ini] {
      QFile f(ini);
      f.open(QIODevice::WriteOnly);
      f.write("[display]\nsymbols=true\n");
      f.resize(50 << 20);
    });
  }

  void aFileThatIsNoRegularFileIsNeitherReadNorWrittenOver() {
    QFETCH(Plant, plant);
    plant();
    const Stamp planted = StampOf(Ini());
    const Stamp devZero = StampOf("/dev/zero"), devNull = StampOf("/dev/null");
    SettingsStore store(Ini());
    QVERIFY(!store.FileUsed());
    QCOMPARE(store.GetBool("display/symbols", false), false);
    store.SetBool("display/symbols", true);                   // F6
    QCOMPARE(store.GetBool("display/symbols", false), true);  // for this run
    QCOMPARE(StampOf(Ini()), planted);
    QCOMPARE(StampOf("/dev/zero"), devZero);
    QCOMPARE(StampOf("/dev/null"), devNull);
    // QDir::System makes the listing include FIFOs and other special files. A tesselka.ini.lock
    // left behind would show up as a second entry.
    QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"tesselka.ini"});
  }

  void aLinkToARegularFileIsReadAndWrittenThrough() {
    QFile::link(mine_, Ini());
    SettingsStore store(Ini());
    QVERIFY(store.FileUsed());
    QCOMPARE(store.GetBool("display/symbols", false), true);
    store.SetBool("display/symbols", false);
    // A write that renames a new file into place would have put a regular file where the link was.
    QVERIFY(QFileInfo(Ini()).isSymLink());
    // The fallback is true, so false can only have come from the file, while the first store is
    // still open.
    QCOMPARE(SettingsStore(Ini()).GetBool("display/symbols", true), false);
  }

  // QSettings waits for ever on a folder or a FIFO under its lock's name, and half a minute
  // on a file it cannot read: such a write is skipped, the choice kept for the run.
  void aLockThatCannotBeTakenSkipsTheWrite_data() {
    QTest::addColumn<Plant>("plant");
    const QString lock = Ini() + ".lock";
    const QString mine = mine_;
    QTest::newRow("a folder") << Plant([lock] { QDir().mkpath(lock); });
    QTest::newRow("a FIFO") << Plant([lock] { ::mkfifo(Native(lock).c_str(), 0644); });
    // Points at a real settings file, so that a write through the link would change that file's
    // stamp.
    QTest::newRow("a link") << Plant([lock, mine] { QFile::link(mine, lock); });
    QTest::newRow("a fresh file of garbage") << Plant([lock] { WriteText(lock, "garbage"); });
  }

  void aLockThatCannotBeTakenSkipsTheWrite() {
    QFETCH(Plant, plant);
    WriteText(Ini(), "[display]\nsymbols=false\n");
    plant();
    const Stamp before = StampOf(Ini()), mine = StampOf(mine_);
    SettingsStore store(Ini());
    QVERIFY(store.FileUsed());
    store.SetBool("display/symbols", true);
    QCOMPARE(store.GetBool("display/symbols", false), true);
    QCOMPARE(StampOf(Ini()), before);
    QCOMPARE(StampOf(mine_), mine);
  }

  // The same garbage as in the row above, but with both its times set 120 seconds back: age alone
  // decides whether the lock is respected.
  void aLockLeftLongAgoGivesWay() {
    const QString lock = Ini() + ".lock";
    WriteText(lock, "garbage");
    const struct timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, Native(lock).c_str(), old, 0), 0);
    SettingsStore store(Ini());
    store.SetBool("display/symbols", true);
    QCOMPARE(SettingsStore(Ini()).GetBool("display/symbols", false), true);
    QVERIFY(!QFile::exists(lock));
  }

 private:
  // Link targets live apart from the settings folder, whose listing must show nothing but the
  // planted file.
  QTemporaryDir outside_;
  QString mine_, fifo_;
};

// The variable has to be set before the application object exists, which is why this test has its
// own main instead of a QtTest macro.
int main(int argc, char** argv) {
  qputenv("XDG_CONFIG_HOME", ConfigDir().path().toUtf8());
  QCoreApplication app(argc, argv);
  SettingsStoreTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "settings_store_test.moc"
