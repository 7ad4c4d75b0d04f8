// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qt/PdfTools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace zw::test {

namespace {

// The tool's standard output, or nothing when it could not run or failed.
std::optional<QString> Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The files a tool wrote as `prefix`-N.png, in the order of N.
std::vector<QImage> NumberedPngs(const QString& prefix) {
  const QFileInfo info(prefix);
  QDir dir = info.absoluteDir();
  const QString pattern = info.fileName() + QStringLiteral("-*.png");
  QFileInfoList files = dir.entryInfoList({pattern}, QDir::Files);
  const QRegularExpression number(QStringLiteral("-(\\d+)\\.png$"));
  std::sort(files.begin(), files.end(), [&](const QFileInfo& a, const QFileInfo& b) {
    return number.match(a.fileName()).captured(1).toInt() <
           number.match(b.fileName()).captured(1).toInt();
  });
  std::vector<QImage> images;
  for (const QFileInfo& f : files) {
    images.push_back(QImage(f.filePath()).convertToFormat(QImage::Format_RGB32));
  }
  return images;
}

}  // namespace

bool HavePdfTools() {
  for (const char* tool : {"pdfinfo", "pdftoppm", "pdfimages"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
  }
  return true;
}

std::optional<int> PdfPageCount(const QString& pdf) {
  const auto out = Run(QStringLiteral("pdfinfo"), {pdf});
  if (!out) return std::nullopt;
  const auto m =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
          .match(*out);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toInt();
}

std::vector<QImage> PdfPageImages(const QString& pdf, int dpi, const QString& prefix) {
  if (!Run(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix})) {
    return {};
  }
  return NumberedPngs(prefix);
}

std::vector<PdfImageUse> PdfImageUses(const QString& pdf) {
  const auto out = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  if (!out) return {};
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  std::vector<PdfImageUse> uses;
  const QStringList lines = out->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() < 12) continue;
    uses.push_back(PdfImageUse{f[0].toInt(), f[10].toInt(), f[8].toStdString(),
                               QSize(f[3].toInt(), f[4].toInt())});
  }
  return uses;
}

std::vector<QImage> PdfEmbeddedImages(const QString& pdf, const QString& prefix) {
  if (!Run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix})) return {};
  return NumberedPngs(prefix);
}

}  // namespace zw::test
