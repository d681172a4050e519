// SPDX-License-Identifier: MIT
// The language of the game's own added texts (help, tooltips, messages). The tool bar's
// captions, the list entries, the banners and the Japanese mouse dialog never change with it.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tesselka {

// Installs the game's and the toolkit's translators for `language` ("ja", "en", ...), or for
// the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) when it is empty. English is the
// source language and needs no translator; a language the game has no translation for shows
// English, the toolkit's buttons included. Returns the language chosen ("ja" or "en").
QString InstallTranslations(QCoreApplication& app, const QString& language = {});

// The languages the game's texts can be shown in: English, then each it has a translation for.
QStringList AvailableLanguages();

// Whether --language can name this one: "ja", "ja_JP", "en_GB" can, "fr" and "xx" cannot.
bool IsAvailableLanguage(const QString& language);

// A text of the game's in `language` (empty: the system's), for the moment before the toolkit
// has started, when no translator can be installed yet.
QString TranslateBeforeStart(const char* context, const char* text, const QString& language);

}  // namespace tesselka
