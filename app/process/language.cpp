// SPDX-License-Identifier: MIT
#include "app/process/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>

namespace tesselka {

namespace {

// Installs the translation file prefix_<language> found in folder for `locale`; false when
// there is none. An installed translator must outlive every text it translates, so the
// application keeps it for the whole run.
bool Install(QCoreApplication& app, const QLocale& locale, const QString& prefix,
             const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (translator->load(locale, prefix, QStringLiteral("_"), folder)) {
    QCoreApplication::installTranslator(translator);
    return true;
  }
  delete translator;
  return false;
}

// The player's languages in their order of preference (LANGUAGE may list several): the first
// that is English, or that the game has a translation for, is the one. English has no file,
// so "en:ja" must stop at English rather than fall through to Japanese. `use` loads the
// game's translation for one language, true when it has one.
template <typename Use>
std::optional<QLocale> ChooseLanguage(const QString& language, Use use) {
  const QLocale asked = language.isEmpty() ? QLocale::system() : QLocale(language);
  for (const QString& name : asked.uiLanguages()) {
    const QLocale one(name);
    if (one.language() == QLocale::English || one.language() == QLocale::C) break;
    if (use(one)) return one;
  }
  return std::nullopt;
}

}  // namespace

QString InstallTranslations(QCoreApplication& app, const QString& language) {
  // The game's texts are embedded.
  const std::optional<QLocale> chosen = ChooseLanguage(language, [&app](const QLocale& one) {
    return Install(app, one, QStringLiteral("tesselka"), QStringLiteral(":/i18n"));
  });
  if (chosen) {
    const QLocale& one = *chosen;
    // The toolkit's own buttons (OK, Cancel, Retry) in the same language, from the
    // translations the system ships when it has them. Only with the game's own: a French
    // Cancel under English help would be a mixture of two languages.
    Install(app, one, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return QLocale::languageToCode(one.language());
  }
  return QStringLiteral("en");
}

QStringList AvailableLanguages() {
  QStringList languages{QStringLiteral("en")};
  const QStringList files =
      QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("tesselka_*.qm")}, QDir::Files);
  for (const QString& file : files) {
    const QString code =
        QLocale::languageToCode(QLocale(file.mid(9, file.size() - 9 - 3)).language());
    if (!languages.contains(code)) languages << code;
  }
  return languages;
}

bool IsAvailableLanguage(const QString& language) {
  const QLocale::Language asked = QLocale(language).language();
  if (language.isEmpty() || asked == QLocale::C || asked == QLocale::AnyLanguage) return false;
  return AvailableLanguages().contains(QLocale::languageToCode(asked));
}

QString TranslateBeforeStart(const char* context, const char* text, const QString& language) {
  QTranslator translator;
  const bool found = ChooseLanguage(language, [&translator](const QLocale& one) {
                       return translator.load(one, QStringLiteral("tesselka"), QStringLiteral("_"),
                                              QStringLiteral(":/i18n"));
                     }).has_value();
  const QString translated = found ? translator.translate(context, text) : QString();
  return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

}  // namespace tesselka
