// SPDX-License-Identifier: MIT
// The game's added texts (help, tips, the toolkit's buttons) follow the player's language,
// chosen from the system's locale or asked for on the command line, while the tool bar's
// captions and lists and the Japanese mouse dialog stay exactly as they are in every language.
//
// The system's locale is read once per process, so CTest runs this program once for each
// locale of the table below (`--system-locale <name>`); each run also goes through the
// languages a player can ask for with --language.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QtTest/QtTest>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "app/aids/help_window.h"
#include "app/aids/player_aids.h"
#include "app/process/language.h"
#include "app/window/main_window.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "tests/support/form1_probe.h"

using namespace tesselka;

namespace {

// A system locale as the environment states it; an empty variable is left unset.
struct SystemLocale {
  const char* name;
  const char* lang;
  const char* lcAll;
  const char* lcMessages;
  const char* language;
  const char* expect;  // the language the game must choose
};

constexpr SystemLocale kSystemLocales[] = {
    {"ja_JP", "ja_JP.UTF-8", "", "", "", "ja"},
    {"C", "C", "C", "", "", "en"},
    // Messages in Japanese on an otherwise English desktop.
    {"messages_ja", "en_US.UTF-8", "", "ja_JP.UTF-8", "", "ja"},
    // LC_ALL outranks a Japanese LANG.
    {"all_C_over_lang_ja", "ja_JP.UTF-8", "C", "", "", "en"},
    // English preferred, Japanese second: English has no file, yet it is still the first choice.
    {"language_en_then_ja", "ja_JP.UTF-8", "", "", "en_GB:ja", "en"},
    // A language the game has no translation for, though the toolkit has one.
    {"fr_FR", "fr_FR.UTF-8", "", "", "", "en"},
};

const SystemLocale* g_system = nullptr;

// The texts a player sees in each language, as translations/tesselka_ja.ts and the
// toolkit's own Japanese have them.
struct Texts {
  const char* helpTitle;
  const char* helpHeading;
  const char* aboutButton;
  const char* startTip;
  const char* cancel;  // the toolkit's standard Cancel button
};

constexpr Texts kEnglish = {"Tesselka Help", "The goal", "&About Tesselka",
                            "a new puzzle with the chosen piece setting and level", "Cancel"};
constexpr Texts kJapanese = {"Tesselka ヘルプ", "目的", "Tesselka について(&A)",
                             "選んだ Piece と Level で新しいパズルを始めます", "キャンセル"};

constexpr char kQtBaseJapanese[] = "/usr/share/qt6/translations/qtbase_ja.qm";

// The mouse dialog's own Japanese prompt, as the toolkit's label shows it (line ends as LF).
constexpr char kPrompt[] =
    "マウスの第1・第2・第3・第4ボタンの動作を設定してください。\n"
    "4ケタのアルファベットを、カンマ( , )で区切って指定します。\n"
    "最初の4ケタは第1ボタン、2番目の4ケタは第2ボタン…です。\n"
    "4ケタのうち、1文字目は通常ドラッグ、2文字目はShift押下ドラッグ、3文字目はCtrl押下ドラッグ、"
    "4文字目はShift+Ctrl押下ドラッグです。\n"
    "指定できるアルファベットは、以下の5種類です。\n"
    "(S:単独、J:連結、C:同色、A:一括、-:なし)";

QString U(const char* s) {
  return QString::fromUtf8(s);
}

// Runs `act` on the next modal dialog once it is open.
void OnNextModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

QStringList Entries(const DropDownList* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
  return out;
}

// The tip a player gets by resting the pointer on w, as the toolkit shows it.
QString ShownTip(QWidget* w) {
  QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(w, &e);
  QString text;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == QLatin1String("qtooltip_label") && t->isVisible())
      text = qobject_cast<QLabel*>(t)->text();
  QToolTip::hideText();
  return text;
}

// What the mouse dialog showed: a wrong answer, its warning, then Cancel.
struct MouseDialogSeen {
  QString title, prompt, warningTitle, warning, cancel;
  bool cancelled = false;
};

}  // namespace

class LanguageWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    // Each row starts in English, as a fresh program would.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }

  void textsFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");  // as --language gives it; empty: the system's
    QTest::addColumn<QString>("expect");
    QTest::newRow(qPrintable(QStringLiteral("system locale %1").arg(U(g_system->name))))
        << QString() << U(g_system->expect);
    QTest::newRow("--language ja") << "ja"
                                   << "ja";
    QTest::newRow("--language ja_JP") << "ja_JP"
                                      << "ja";
    QTest::newRow("--language en") << "en"
                                   << "en";
    QTest::newRow("--language fr: the game has no French") << "fr"
                                                           << "en";
    QTest::newRow("--language that is no language") << "xx"
                                                    << "en";
  }

  void textsFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, expect);
    QCOMPARE(InstallTranslations(*qApp, language), expect);
    const Texts& t = expect == QLatin1String("ja") ? kJapanese : kEnglish;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Form1 w(dir.filePath("Tesselka.dat").toStdString(), 42);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();

    // The tool bar's own captions, in every language.
    QCOMPARE(Probe(w).LbType->text(), QString("&Type"));
    QCOMPARE(Probe(w).LbPiece->text(), QString("&Piece"));
    QCOMPARE(Probe(w).LbLevel->text(), QString("&Level"));
    QCOMPARE(Probe(w).CbStart->text(), QString("&Start"));
    QCOMPARE(Probe(w).CbEnd->text(), QString("&End"));
    QCOMPARE(Entries(Probe(w).CmType), QString("A B C D E F G H I J").split(' '));
    QCOMPARE(Entries(Probe(w).CmPiece), QString("1A 1B 2A 2B 3A 3B 4A 4B 5A 5B").split(' '));
    QCOMPARE(Entries(Probe(w).CmLevel), QString("4 5 6 7 8 9 10").split(' '));

    // The game's own texts, in the language chosen.
    QTest::keyClick(Probe(w).Pict, Qt::Key_F1);
    HelpWindow* help = Probe(w).Aids()->Help();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), U(t.helpTitle));
    QCOMPARE(help->AboutButton()->text(), U(t.aboutButton));
    const QString helpText = help->Text()->toPlainText();
    QVERIFY2(helpText.contains(U(t.helpHeading)), qPrintable(helpText.left(200)));
    // The warning is quoted as the dialog shows it, whatever the language.
    QVERIFY(helpText.contains(U("設定内容に誤りがあります")));
    if (expect == QLatin1String("ja")) QVERIFY(helpText.contains(U("マウスコンフィグ")));
    help->close();
    const QString tip = ShownTip(Probe(w).CbStart);
    QVERIFY2(tip.contains(U(t.startTip)), qPrintable(tip));

    // The mouse dialog's own texts, in every language; only the toolkit's buttons follow.
    MouseDialogSeen seen;
    OnNextModal([&](QWidget* dlg) {
      auto* input = qobject_cast<QInputDialog*>(dlg);
      if (input == nullptr) {
        dlg->close();
        return;
      }
      seen.title = input->windowTitle();
      seen.prompt = input->labelText();
      if (auto* box = input->findChild<QDialogButtonBox*>())
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
          seen.cancel = cancel->text();
      input->setTextValue("JSCAS");
      OnNextModal([&](QWidget* warning) {
        auto* msg = qobject_cast<QMessageBox*>(warning);
        if (msg == nullptr) {
          warning->close();
          return;
        }
        seen.warningTitle = msg->windowTitle();
        seen.warning = msg->text();
        OnNextModal([&](QWidget* again) {
          auto* input2 = qobject_cast<QInputDialog*>(again);
          if (input2 == nullptr) {
            again->close();
            return;
          }
          if (auto* box = input2->findChild<QDialogButtonBox*>())
            if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) {
              seen.cancelled = true;
              cancel->click();
              return;
            }
          input2->reject();
        });
        msg->accept();
      });
      input->accept();
    });
    QTest::keyClick(Probe(w).Pict, Qt::Key_F5);
    QCOMPARE(seen.title, U("マウスコンフィグ"));
    QCOMPARE(seen.prompt, U(kPrompt));
    QCOMPARE(seen.warningTitle, U("マウスコンフィグ"));
    QCOMPARE(seen.warning, U("設定内容に誤りがあります"));
    QVERIFY(seen.cancelled);
    QCOMPARE(QString::fromStdString(Probe(w).GameData().State.MouseConfig),
             QString("JSCA,SSCA,CSCA,CSCA"));  // Cancel kept the setting

    if (expect == QLatin1String("ja") && !QFile::exists(QString::fromLatin1(kQtBaseJapanese)))
      QSKIP(
          "the toolkit's Japanese (qtbase_ja.qm, package qt6-translations-l10n) is not "
          "installed, so its buttons stay English");
    QCOMPARE(seen.cancel, U(t.cancel));
  }
};

int main(int argc, char** argv) {
  // --system-locale <name> picks the row of kSystemLocales this run stands in; the toolkit
  // reads the locale from the environment when it starts, so it is set before.
  std::vector<char*> args;
  const char* wanted = nullptr;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--system-locale") == 0 && i + 1 < argc) {
      wanted = argv[++i];
      continue;
    }
    args.push_back(argv[i]);
  }
  for (const SystemLocale& s : kSystemLocales)
    if (wanted != nullptr && std::strcmp(s.name, wanted) == 0) g_system = &s;
  if (g_system == nullptr) {
    std::fprintf(stderr, "usage: %s --system-locale <name> [QtTest options]; names:", argv[0]);
    for (const SystemLocale& s : kSystemLocales) std::fprintf(stderr, " %s", s.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  const std::pair<const char*, const char*> env[] = {{"LANG", g_system->lang},
                                                     {"LC_ALL", g_system->lcAll},
                                                     {"LC_MESSAGES", g_system->lcMessages},
                                                     {"LANGUAGE", g_system->language}};
  for (const auto& [name, value] : env) {
    if (*value != '\0')
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  // The player's own settings and files never reach the test.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  int count = static_cast<int>(args.size());
  QApplication app(count, args.data());
  LanguageWidgetTest test;
  return QTest::qExec(&test, count, args.data());
}

#include "language_widget_test.moc"
