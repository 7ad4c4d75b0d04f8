// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "GermanTranslations.h"

namespace {

// The program's English translation, built into it from translations/zeilwerk_en.ts.
constexpr char kEnglishTranslation[] = ":/i18n/zeilwerk_en.qm";

bool IsCLocale(const QString& name) {
  return name == QLatin1String("C") || name == QLatin1String("POSIX") ||
         name.startsWith(QLatin1String("C."));
}

bool InstallTranslator(QCoreApplication& app, const QString& name, const QString& dir) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(name, dir)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace

UiLanguage UiLanguageOf(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return UiLanguage::German;
  // "en", "en-US", "en_GB.UTF-8", "EN-us": the language is the letters before the first
  // separator.
  const QString first = uiLanguages.first().trimmed().toLower();
  qsizetype end = 0;
  while (end < first.size() && first[end].isLetter()) ++end;
  return first.left(end) == QLatin1String("en") ? UiLanguage::English : UiLanguage::German;
}

QStringList UserUiLanguages(const QString& messagesLocale, const QStringList& system) {
  if (IsCLocale(messagesLocale)) return {QStringLiteral("C")};
  return system;
}

UiLanguage SystemUiLanguage() {
  QString messages;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messages = qEnvironmentVariable(variable);
    if (!messages.isEmpty()) break;
  }
  return UiLanguageOf(UserUiLanguages(messages, QLocale::system().uiLanguages()));
}

bool InstallUiTranslations(QCoreApplication& app, UiLanguage language) {
  if (language == UiLanguage::German) return InstallGermanQtTranslations(app);
  // Qt's English plural forms, where it has them; its texts are English without them.
  InstallTranslator(app, QStringLiteral("qtbase_en"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  return InstallTranslator(app, QString::fromLatin1(kEnglishTranslation), QString());
}
