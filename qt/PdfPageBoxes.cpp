// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PdfPageBoxes.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace zw {

namespace {

// A page's box as Qt's writer puts it in the page's dictionary: "\n/MediaBox [0 0 596.000000
// 842.000000]\n". Content streams are compressed, so this text is found only where the writer
// wrote it.
constexpr char kBoxStart[] = "\n/MediaBox [0 0 ";

// A whole number the writer wrote as "842.000000", read from `at` up to `end`; `at` moves
// past it.
std::optional<int> WholeNumber(const QByteArray& pdf, qsizetype& at, char end) {
  qsizetype digits = 0;
  long value = 0;
  while (at < pdf.size() && pdf[at] >= '0' && pdf[at] <= '9' && digits < 10) {
    value = value * 10 + (pdf[at++] - '0');
    ++digits;
  }
  if (digits == 0 || at >= pdf.size() || pdf[at++] != '.') return std::nullopt;
  qsizetype zeros = 0;
  while (at < pdf.size() && pdf[at] == '0') ++at, ++zeros;
  if (zeros == 0 || at >= pdf.size() || pdf[at++] != end) return std::nullopt;
  return int(value);
}

struct Replacement {
  qsizetype At = 0;
  QByteArray Text;
};

}  // namespace

bool SetExactPageBoxes(QByteArray& pdf, QSizeF sheetMm) {
  if (sheetMm.isEmpty()) return false;
  const double width = sheetMm.width() * 72 / 25.4;
  const double height = sheetMm.height() * 72 / 25.4;
  std::vector<Replacement> replacements;
  for (qsizetype found = pdf.indexOf(kBoxStart); found >= 0;
       found = pdf.indexOf(kBoxStart, found + 1)) {
    const qsizetype first = found + qsizetype(sizeof kBoxStart - 1) - 4;  // at "0 0 "
    qsizetype at = first + 4;
    const auto writerWidth = WholeNumber(pdf, at, ' ');
    const auto writerHeight = writerWidth ? WholeNumber(pdf, at, ']') : std::nullopt;
    if (!writerHeight || std::abs(*writerWidth - width) >= 1 ||
        std::abs(*writerHeight - height) >= 1) {
      return false;
    }
    // A sheet of whole points keeps the writer's bytes.
    if (std::abs(*writerWidth - width) < 5e-5 && std::abs(*writerHeight - height) < 5e-5) continue;
    // The writer draws from its box's top left: the top stays at the writer's height.
    char box[64];
    const int n = std::snprintf(box, sizeof box, "0 %.4f %.4f %d", *writerHeight - height, width,
                                *writerHeight);
    const qsizetype length = at - 1 - first;  // up to the "]"
    if (n <= 0 || n > length) return false;
    QByteArray text(box, n);
    text.append(QByteArray(length - n, ' '));
    replacements.push_back({first, text});
  }
  if (replacements.empty() && pdf.indexOf(kBoxStart) < 0) return false;
  for (const Replacement& r : replacements) pdf.replace(r.At, r.Text.size(), r.Text);
  return true;
}

}  // namespace zw
