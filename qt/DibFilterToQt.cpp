// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DibFilterToQt.h"

#include <QCoreApplication>
#include <QStringList>

namespace zw {

QString DibFilterToQt(const char* filter) {
  if (filter == nullptr) return {};
  const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The descriptions are the reader's German ones; the translation is looked up by them.
    const QString description =
        QCoreApplication::translate("DibOpenFilter", parts[i].trimmed().toUtf8().constData());
    const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (patterns.isEmpty()) continue;
    entries << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace zw
