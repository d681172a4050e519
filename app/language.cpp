// SPDX-License-Identifier: MIT
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

}  // namespace

QString InstallTranslations(QCoreApplication& app, const QString& language) {
  const QLocale asked = language.isEmpty() ? QLocale::system() : QLocale(language);
  // The player's languages in their order of preference (LANGUAGE may list several): the
  // first that is English, or that the game has a translation for, is the one. English has
  // no file, so "en:ja" must stop at English rather than fall through to Japanese.
  for (const QString& name : asked.uiLanguages()) {
    const QLocale one(name);
    if (one.language() == QLocale::English || one.language() == QLocale::C) break;
    // The game's texts are embedded.
    if (!Install(app, one, QStringLiteral("tesselka"), QStringLiteral(":/i18n"))) continue;
    // The toolkit's own buttons (OK, Cancel, Retry) in the same language, from the
    // translations the system ships when it has them. Only with the game's own: a French
    // Cancel under English help would be a mixture of two languages.
    Install(app, one, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return QLocale::languageToCode(one.language());
  }
  return QStringLiteral("en");
}

}  // namespace tesselka
