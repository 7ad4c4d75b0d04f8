// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language of the window. The program's texts are written in German; English comes from
// its translation (translations/zeilwerk_en.ts, built into the program).
enum class UiLanguage { German, English };

// English when the user's first UI language is English ("en", "en-US", "en_GB.UTF-8", ...);
// German for any other language, for the C and POSIX locales and for none. `uiLanguages` is
// most preferred first, as QLocale::uiLanguages() gives it.
UiLanguage UiLanguageOf(const QStringList& uiLanguages);

// The user's UI languages: `system` (QLocale::system().uiLanguages()), except where the
// messages locale `messagesLocale` (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX: then
// "C" alone, whatever LANGUAGE lists, as gettext has it. Qt reads LANGUAGE in any locale, so an
// English LANGUAGE would otherwise turn a program started under LC_ALL=C English.
QStringList UserUiLanguages(const QString& messagesLocale, const QStringList& system);

// The language of this run, from the environment and the system's locale.
UiLanguage SystemUiLanguage();

// Installs the translators of `language`. German: Qt's own German texts (the program's are German
// already). English: the program's English translation (Qt's own texts are English already).
// Returns false when a translation was not found; the texts then stay as written.
bool InstallUiTranslations(QCoreApplication& app, UiLanguage language);
