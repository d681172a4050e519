#include "display/window/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tesselka {

namespace {

// Kept for the whole run: an installed translator must outlive every text it translates.
QTranslator* Keep(QCoreApplication& app) {
  return new QTranslator(&app);
}

}  // namespace

QString InstallTranslations(QCoreApplication& app, const QString& language) {
  const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
  QTranslator* own = Keep(app);
  // The game's texts are embedded; a language without a file stays in English.
  if (own->load(locale, "tesselka", "_", ":/i18n"))
    QCoreApplication::installTranslator(own);
  else
    delete own;
  // The toolkit's own buttons (OK, Cancel, Retry) from the translations the system ships,
  // when it has them; without them they stay English.
  QTranslator* base = Keep(app);
  if (base->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(base);
  else
    delete base;
  return locale.name().section('_', 0, 0);
}

}  // namespace tesselka
