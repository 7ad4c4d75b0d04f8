// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GermanTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallGermanQtTranslations(QCoreApplication& app) {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool any = false;
  // qtbase holds the widgets and print support texts.
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_de"), dir)) {
    QCoreApplication::installTranslator(translator);
    any = true;
  } else {
    delete translator;
  }
  return any;
}
