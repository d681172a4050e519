// SPDX-License-Identifier: MIT
#include "app/process/command_line.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/aids/puzzle_codes.h"
#include "app/process/language.h"
#include "app/side/game_recording.h"
#include "session/game_folder.h"
#include "session/record_report.h"

namespace tesselka {
namespace {

// A command line the game does not understand: the message, then where the options are.
StartOptions Refuse(const QString& message) {
  StartOptions refused;
  refused.exitStatus = kUsageError;
  // The message may quote the player's own text. The two-argument arg() fills both places in one
  // pass, so a "%2" inside that text is left alone.
  refused.error = QStringLiteral("tesselka: %1\n%2\n")
                      .arg(message, QCoreApplication::translate(
                                        "CommandLine", "Try 'tesselka --help' for the options."));
  return refused;
}

// A value the game cannot use (a folder it cannot keep its file in, a text that is no puzzle
// code): the option was understood, so no hint.
StartOptions RefuseValue(const QString& message) {
  StartOptions refused;
  refused.exitStatus = kUsageError;
  refused.error = QStringLiteral("tesselka: %1\n").arg(message);
  return refused;
}

// Makes sure the game can keep its file in folder; the reason it cannot otherwise.
std::optional<QString> PrepareFolder(const QString& folder) {
  // Reached with "--folder=", whose value is an empty string.
  if (folder.isEmpty()) {
    return QCoreApplication::translate("CommandLine",
                                       "The folder to keep Tesselka.dat in has no name.");
  }
  const QFileInfo existing(folder);
  if (existing.exists() && !existing.isDir()) {
    return QCoreApplication::translate("CommandLine", "'%1' is not a folder.").arg(folder);
  }
  // mkpath makes missing parent folders too, and succeeds when the folder is already there.
  if (!QDir().mkpath(folder)) {
    return QCoreApplication::translate("CommandLine", "Cannot create the folder '%1'.").arg(folder);
  }
  // Asked of a new QFileInfo, because existing may still hold what it found before mkpath created
  // the folder.
  if (!QFileInfo(folder).isWritable()) {
    return QCoreApplication::translate("CommandLine", "Cannot write in the folder '%1'.")
        .arg(folder);
  }
  return std::nullopt;
}

// Qt's own options for the display (-platform, -display, -style ...): accepted here, left
// out of the help, and handled by the QApplication that is created afterwards.
void AcceptToolkitOptions(QCommandLineParser& parser) {
  // These take a value. The value name makes the parser consume the next word with the option;
  // otherwise "offscreen" in "-platform offscreen" would be left as a positional argument, which
  // Read refuses.
  for (const char* name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry",
        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  // Plain switches without a value name, so the word after one of them is read on its own.
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

void Print(const QString& text, FILE* stream) {
  if (!text.isEmpty()) std::fputs(text.toLocal8Bit().constData(), stream);
}

// The arguments, decoded, and those of them whose bytes are no UTF-8 text: decoding put
// U+FFFD where their bytes were.
struct DecodedArguments {
  QStringList args, undecodable;
};

DecodedArguments Decode(const QByteArrayList& argv) {
  DecodedArguments d;
  for (const QByteArray& bytes : argv) {
    const QString text = QString::fromUtf8(bytes);
    d.args << text;
    // A byte that is no UTF-8, such as a lone E9, becomes U+FFFD and encodes back as EF BF BD, so
    // the comparison fails. A U+FFFD that was really typed comes back unchanged and is not listed.
    if (text.toUtf8() != bytes) d.undecodable << text;
  }
  return d;
}

// Whether the folder option's value came from bytes that are no UTF-8 text, alone or after
// "--folder=".
bool FromUndecodable(const QString& value, const QStringList& undecodable) {
  // A value without U+FFFD lost nothing in decoding, so the list need not be searched.
  if (!value.contains(QChar::ReplacementCharacter)) return false;
  for (const QString& arg : undecodable)
    if (arg == value || arg.endsWith(QLatin1Char('=') + value)) return true;
  return false;
}

// Declared ahead because the public overloads below call it before its definition.
StartOptions Read(const QStringList& args, const QStringList& undecodable);

// Messages held back while the toolkit starts: its own lines about a display it could not
// open give way to the game's one plain line.
QStringList* g_held = nullptr;
// The language for the message about a missing display. Like g_held it points to a local of
// StartToolkit, and is set only while the QApplication is being constructed.
QString* g_language = nullptr;

// The message handler in force while StartToolkit constructs the QApplication. A fatal message
// ends the process here with the game's own line, and the held messages are dropped with it;
// everything else is kept for StartToolkit to print afterwards.
void DuringStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(NoDisplayMessage(g_language ? *g_language : QString()).toLocal8Bit().constData(),
               stderr);
    // _Exit need not flush the stdio streams, so the line is pushed out first.
    std::fflush(stderr);
    // Were the handler to return, Qt would abort the process after a fatal message. _Exit gives an
    // ordinary exit status instead, and runs no destructors while the QApplication is half built.
    std::_Exit(kUsageError);
  }
  if (g_held) g_held->append(qFormatLogMessage(type, context, message));
}

}  // namespace

// Must run before the user's data folder is looked up: QStandardPaths builds AppDataLocation from
// the application name.
void NameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("tesselka"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TESSELKA_VERSION));
}

// For arguments that are already text. With no undecodable ones listed, the check for a folder
// name that is not UTF-8 never refuses. The first element must be the program's name, which the
// parser skips.
StartOptions ReadCommandLine(const QStringList& args) {
  return Read(args, {});
}

StartOptions ReadCommandLine(const QByteArrayList& argv) {
  const DecodedArguments d = Decode(argv);
  return Read(d.args, d.undecodable);
}

namespace {

// The record as --statistics prints it, its header in the language chosen.
QString RecordText() {
  // The column names are translated at the time of the call, so the translations must be installed
  // before Read runs.
  const auto name = [](const QString& text) { return text.toStdString(); };
  const RecordColumns header = {name(QCoreApplication::translate("CommandLine", "Level")),
                                name(QCoreApplication::translate("CommandLine", "Piece")),
                                name(QCoreApplication::translate("CommandLine", "Started")),
                                name(QCoreApplication::translate("CommandLine", "Solved")),
                                name(QCoreApplication::translate("CommandLine", "As generated")),
                                name(QCoreApplication::translate("CommandLine", "Best time")),
                                name(QCoreApplication::translate("CommandLine", "Fewest drops")),
                                name(QCoreApplication::translate("CommandLine", "With hints"))};
  // The path is the default one: the folder options are not passed on and have no part in what is
  // printed.
  return QString::fromStdString(RecordReport(GameRecording::DefaultStatisticsPath(), header));
}

// Turns the arguments into either an answer to print and exit with, or the options to play with.
// It prints nothing itself. The order of the checks matters: the folder is created last, so a line
// refused for another reason leaves no new folder behind.
StartOptions Read(const QStringList& args, const QStringList& undecodable) {
  QCommandLineParser parser;
  // Single-dash words stay whole, as Qt's own options are written (-platform offscreen).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QCoreApplication::translate(
      "CommandLine",
      "Tesselka: carry coloured pipe tiles back into the square until every colour forms "
      "one network.\n\nWithout an option the game keeps everything in Tesselka.dat in the "
      "folder it is started from."));
  const QCommandLineOption help(
      {QStringLiteral("h"), QStringLiteral("help")},
      QCoreApplication::translate("CommandLine", "Show this help and exit."));
  const QCommandLineOption version(
      {QStringLiteral("v"), QStringLiteral("version")},
      QCoreApplication::translate("CommandLine", "Show the version and exit."));
  const QCommandLineOption folder(
      QStringLiteral("folder"),
      QCoreApplication::translate(
          "CommandLine",
          "Keep Tesselka.dat in <folder> instead of the current folder; the folder is created "
          "when it is missing."),
      QCoreApplication::translate("CommandLine", "folder"));
  const QCommandLineOption userData(
      QStringLiteral("user-data"),
      QCoreApplication::translate(
          "CommandLine",
          "Keep Tesselka.dat in the user's data folder (%1), created when it is missing. The "
          "desktop menu starts the game this way.")
          .arg(QDir::toNativeSeparators(
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))));
  const QCommandLineOption language(
      QStringLiteral("language"),
      QCoreApplication::translate("CommandLine",
                                  "Show the game's help and messages in <language> (en, ja) "
                                  "instead of the system's language."),
      QCoreApplication::translate("CommandLine", "language"));
  const QCommandLineOption puzzle(
      QStringLiteral("puzzle"),
      QCoreApplication::translate(
          "CommandLine",
          "Play the puzzle of <code> (Ctrl+C in the game copies a puzzle's code); the saved "
          "game is one undo (Ctrl+Z) away."),
      QCoreApplication::translate("CommandLine", "code"));
  const QCommandLineOption daily(
      QStringLiteral("daily"),
      QCoreApplication::translate("CommandLine",
                                  "Play today's puzzle (Ctrl+D in the game), the same for every "
                                  "player on this date; the saved game is one undo (Ctrl+Z) "
                                  "away."));
  const QCommandLineOption statistics(
      QStringLiteral("statistics"),
      QCoreApplication::translate("CommandLine",
                                  "Print the record of your games, a line per level and piece "
                                  "setting with tab-separated columns, and exit."));
  parser.addOptions({help, version, folder, userData, language, puzzle, daily, statistics});
  AcceptToolkitOptions(parser);

  // parse() only reports a failure, where process() would print and end the program itself; this
  // way the error comes back in the StartOptions. An unknown option is refused even beside --help.
  if (!parser.parse(args)) return Refuse(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) {
    return Refuse(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                      .arg(parser.positionalArguments().first()));
  }
  // Help and version are answered before the options are checked against each other, so "--help
  // --folder a --folder b" still shows the help.
  if (parser.isSet(help)) {
    StartOptions done;
    done.exitStatus = 0;
    done.output = parser.helpText();
    return done;
  }
  if (parser.isSet(version)) {
    StartOptions done;
    done.exitStatus = 0;
    done.output = QStringLiteral("tesselka %1\n").arg(QStringLiteral(TESSELKA_VERSION));
    return done;
  }
  if (parser.isSet(folder) && parser.isSet(userData)) {
    return Refuse(QCoreApplication::translate("CommandLine",
                                              "Choose either --folder or --user-data, not both."));
  }
  // value() would quietly give the last of several values, so a repeated option is refused
  // instead.
  if (parser.values(folder).size() > 1)
    return Refuse(QCoreApplication::translate("CommandLine", "Choose one folder only."));
  // Comes before --statistics, so an unknown language is refused there as well rather than
  // printing the header in another one.
  if (parser.isSet(language) && !IsAvailableLanguage(parser.value(language))) {
    return Refuse(
        QCoreApplication::translate("CommandLine",
                                    "There is no translation into '%1'; the "
                                    "languages are %2.")
            .arg(parser.value(language), AvailableLanguages().join(QStringLiteral(", "))));
  }
  // Answered before the folder and puzzle values are examined, so printing the record never
  // creates a folder.
  if (parser.isSet(statistics)) {
    StartOptions done;
    done.exitStatus = 0;
    done.output = RecordText();
    return done;
  }
  // Must come before PrepareFolder: the text with U+FFFD in it encodes to other bytes than those
  // given, so a different folder would be created and used.
  if (parser.isSet(folder) && FromUndecodable(parser.value(folder), undecodable)) {
    return RefuseValue(
        QCoreApplication::translate("CommandLine",
                                    "The folder name '%1' is not UTF-8 text, so it names no "
                                    "folder for certain; rename the folder or give its name "
                                    "in UTF-8.")
            .arg(parser.value(folder)));
  }

  // Repeating --daily does no harm, since it carries no value; two codes, or a code together with
  // --daily, leave no single puzzle to play.
  if (parser.values(puzzle).size() > 1 || (parser.isSet(puzzle) && parser.isSet(daily)))
    return Refuse(QCoreApplication::translate("CommandLine", "Choose one puzzle only."));
  // Stays empty without --puzzle, and is handed on that way in play.puzzle.
  std::optional<CodedPuzzle> coded;
  if (parser.isSet(puzzle)) {
    coded = ReadPuzzleCode(parser.value(puzzle));
    if (!coded) {
      return RefuseValue(
          QCoreApplication::translate("CommandLine",
                                      "'%1' is no puzzle code: a code is 16 letters and digits "
                                      "(longer for a puzzle edited by hand), as Ctrl+C copies it.")
              .arg(parser.value(puzzle)));
    }
  }

  // From here on the line is understood, and only the folder can still refuse it. The bare file
  // name set first is relative to the current folder and stands when no folder option is given.
  StartOptions play;
  play.statePath = kStateFileName;
  play.language = parser.value(language);
  play.puzzle = coded;
  play.daily = parser.isSet(daily);
  QString chosen;
  if (parser.isSet(folder)) chosen = parser.value(folder);
  if (parser.isSet(userData)) {
    chosen = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (chosen.isEmpty())
      return RefuseValue(
          QCoreApplication::translate("CommandLine", "This user has no data folder."));
  }
  // Asks whether the options were given, not whether chosen is empty: an empty --folder value has
  // to reach PrepareFolder and be refused, not fall back to the current folder.
  if (!parser.isSet(folder) && !parser.isSet(userData)) return play;
  if (const auto problem = PrepareFolder(chosen)) return RefuseValue(*problem);
  // Made absolute, so a later change of the current folder does not move the file: started in /tmp
  // with "--folder games", the path lies in /tmp/games. encodeName gives the bytes that Qt uses
  // for file names.
  play.statePath =
      QFile::encodeName(QDir(chosen).absoluteFilePath(QString::fromLatin1(kStateFileName)))
          .toStdString();
  return play;
}

}  // namespace

// The entry for the real command line: it reads the options with a short-lived QCoreApplication,
// then prints what Read left in output or error. The caller gets the same StartOptions back and
// acts on the exit status.
StartOptions ReadCommandLine(int argc, char** argv) {
  StartOptions options;
  // Nothing to read: the game keeps its file in the current folder, and the start does not
  // pay for a toolkit instance that would only be thrown away.
  if (argc <= 1) {
    options.statePath = kStateFileName;
    return options;
  }
  {
    // Only one application object may exist at a time, so this one lives in its own block and is
    // gone before StartToolkit can create the QApplication.
    QCoreApplication reader(argc, argv);
    NameApplication();
    // The help and the messages in the language asked for, or the system's; the language
    // option is looked at before the rest of the line is understood.
    const QStringList args = QCoreApplication::arguments();
    QString language;
    // Skips the program's name. A later --language replaces an earlier one, as parser.value() does
    // in Read. The 11 is the length of "--language=", so "--language=ja" gives "ja".
    for (qsizetype i = 1; i < args.size(); ++i) {
      if (args[i] == QStringLiteral("--language") && i + 1 < args.size()) language = args[i + 1];
      if (args[i].startsWith(QStringLiteral("--language="))) language = args[i].mid(11);
    }
    InstallTranslations(reader, language);
    QByteArrayList raw;
    // Taken from argv itself, because the arguments Qt returns are already decoded and no longer
    // show which bytes were no text. Only the list of undecodable ones is used; the arguments Read
    // parses are Qt's.
    for (int i = 0; i < argc; ++i) raw << QByteArray(argv[i]);
    const QStringList undecodable = Decode(raw).undecodable;
    options = Read(args, undecodable);
  }
  // Help, version and record go to stdout, where they can be piped; refusals go to stderr. Print
  // skips whichever is empty, so a line that leads to play prints nothing.
  Print(options.output, stdout);
  Print(options.error, stderr);
  return options;
}

// Guesses from the environment why no window system could be started. DuringStart calls it while
// the QApplication is still being constructed, so the texts go through TranslateBeforeStart with
// the language passed in.
QString NoDisplayMessage(const QString& language) {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const QString display = qEnvironmentVariable("DISPLAY");
  const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  const auto text = [&language](const char* source) {
    return TranslateBeforeStart("CommandLine", source, language);
  };
  QString message;
  // A platform name other than xcb or wayland is blamed itself, as the display variables say
  // nothing about it. With "wayland;xcb" and DISPLAY=:0 the last branch is taken and names ':0'.
  if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
      !platform.startsWith(QLatin1String("wayland"))) {
    message = text(QT_TRANSLATE_NOOP("CommandLine",
                                     "The window system '%1' (QT_QPA_PLATFORM) cannot be started."))
                  .arg(platform);
  } else if (display.isEmpty() && wayland.isEmpty()) {
    message = text(QT_TRANSLATE_NOOP("CommandLine",
                                     "There is no display to show the game on: neither DISPLAY "
                                     "nor WAYLAND_DISPLAY is set."));
  } else {
    // At least one of the two variables is set here; DISPLAY is the one named when both are.
    message = text(QT_TRANSLATE_NOOP("CommandLine", "The display '%1' cannot be opened."))
                  .arg(display.isEmpty() ? wayland : display);
  }
  return QStringLiteral("tesselka: %1\n").arg(message);
}

// Creates the QApplication with its messages held back, then prints them if the start succeeded.
// QApplication keeps the reference to argc and the argv pointer, so both must outlive the returned
// object.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv, const QString& language) {
  QStringList held;
  QString chosen = language;
  // Both pointers are set before the handler is installed, so that the first message already finds
  // them.
  g_held = &held;
  g_language = &chosen;
  const QtMessageHandler previous = qInstallMessageHandler(DuringStart);
  auto app = std::make_unique<QApplication>(argc, argv);
  // The earlier handler returns before the pointers are cleared; a message reaching DuringStart
  // without g_held would be lost.
  qInstallMessageHandler(previous);
  g_held = nullptr;
  g_language = nullptr;
  // Filled by DuringStart through g_held, which cppcheck cannot follow.
  // cppcheck-suppress knownEmptyContainer
  for (const QString& line : held) Print(line + QLatin1Char('\n'), stderr);
  return app;
}

}  // namespace tesselka
