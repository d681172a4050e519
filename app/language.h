// SPDX-License-Identifier: MIT
// The language of the game's own added texts (help, tooltips, messages). The described
// captions, list entries, banners and the Japanese mouse dialog never change with it.
#pragma once

#include <QString>

class QCoreApplication;

namespace tesselka {

// Installs the game's and the toolkit's translators for `language` ("ja", "en", ...), or for
// the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) when it is empty. English is the
// source language and needs no translator; a language the game has no translation for shows
// English, the toolkit's buttons included. Returns the language chosen ("ja" or "en").
QString InstallTranslations(QCoreApplication& app, const QString& language = {});

}  // namespace tesselka
