// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PdfPageBoxes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "qt/PrintJob.h"
#include "tests/support/qt/PdfTools.h"

namespace zw {
namespace {

// Two pages of `layout` at `dpi` as Qt's writer makes them, each a black frame along the
// printable area's edge and a black square at its top left, so that a page put in another
// place on the sheet shows.
QByteArray TwoPages(const QPageLayout& layout, int dpi) {
  // The bytes are complete only after `painter.end()`, which finishes the document. The buffer has
  // to be open before that, and the resolution and layout are set before painting starts, because
  // the writer's width and height in pixels follow from them.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(dpi);
  writer.setPageLayout(layout);
  QPainter painter(&writer);
  for (int page = 0; page < 2; ++page) {
    if (page > 0) writer.newPage();
    const QRect area(0, 0, writer.width(), writer.height());
    painter.fillRect(QRect(0, 0, dpi / 4, dpi / 4), Qt::black);
    // `right()` is the last column, so the strip ends exactly on it: at 600 dpi it starts 6 pixels
    // before that column and is 7 wide. At 72 dpi the division gives 0, and the added 1 still
    // leaves a one-pixel strip.
    painter.fillRect(QRect(area.right() - dpi / 100, 0, dpi / 100 + 1, area.height()), Qt::black);
    painter.fillRect(QRect(0, area.bottom() - dpi / 100, area.width(), dpi / 100 + 1), Qt::black);
  }
  painter.end();
  return pdf;
}

// Gives an empty path when the file can't be opened or is written short. The file closes on
// return, so an outside program can then read all of it.
QString Saved(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  return path;
}

// The page size pdfinfo reads, in points.
QSizeF PdfInfoSize(const QString& pdf) {
  // If the program doesn't run or its output doesn't match, the result is an invalid size of -1 ×
  // -1, which fails the caller's comparison.
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  info.waitForFinished();
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                     .match(QString::fromUtf8(info.readAllStandardOutput()));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Every object the cross-reference table names starts where the table says: a box written
// at another length would move the objects after it.
void ExpectCrossReferencesTrue(const QByteArray& pdf) {
  const qsizetype table = pdf.lastIndexOf("\nxref\n");
  ASSERT_GT(table, 0);
  const QList<QByteArray> lines = pdf.mid(table + 6).split('\n');
  ASSERT_GT(lines.size(), 2);
  const int count = lines[0].split(' ').value(1).toInt();
  ASSERT_GT(count, 1);
  for (int object = 1; object < count; ++object) {
    const QList<QByteArray> entry = lines[1 + object].split(' ');
    // Free entries, object 0 among them, name no place in the file.
    if (entry.value(2).startsWith('f')) continue;
    const qsizetype at = entry.value(0).toLongLong();
    EXPECT_TRUE(pdf.mid(at).startsWith(QByteArray::number(object) + " 0 obj"))
        << "object " << object << " at " << at;
  }
}

TEST(PdfPageBoxes, EverySheetExactWithItsMarksInPlace) {
  if (!test::HavePdfTools()) GTEST_SKIP() << "poppler's pdfinfo, pdftoppm or pdfimages missing";
  // The cases vary margins, orientation and resolution. The last sheet is about 284.315 × 427.181
  // points, whole in neither direction.
  const struct {
    const char* name;
    QPageLayout layout;
    int dpi;
  } cases[] = {
      {"A4 at 600 dpi",
       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 7, 6, 8),
                   QPageLayout::Millimeter),
       600},
      {"A4 at 72 dpi", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
       72},
      {"A5 landscape at 300 dpi",
       QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(4, 4, 4, 4),
                   QPageLayout::Millimeter),
       300},
      {"a sheet of the user's own at 150 dpi",
       QPageLayout(QPageSize(QSizeF(100.3, 150.7), QPageSize::Millimeter), QPageLayout::Portrait,
                   QMarginsF()),
       150},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // An A4 page at 600 dpi is above Qt's default limit for a decoded picture.
  const int limit = QImageReader::allocationLimit();
  // 4960 × 7016 pixels at 4 bytes each take about 133 MB. The limit holds for the whole process,
  // so the guard puts it back even when an assertion leaves the test early.
  QImageReader::setAllocationLimit(512);
  const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QSizeF sheetMm = c.layout.fullRect(QPageLayout::Millimeter).size();
    const QByteArray written = TwoPages(c.layout, c.dpi);
    QByteArray exact = written;
    ASSERT_TRUE(SetExactPageBoxes(exact, sheetMm));
    // An equal length means the boxes were rewritten within their own bytes, which keeps the
    // table's offsets true.
    EXPECT_EQ(exact.size(), written.size());
    EXPECT_TRUE(IsCompletePdf(exact));
    ExpectCrossReferencesTrue(exact);

    const QString before = Saved(dir, "before.pdf", written);
    const QString after = Saved(dir, "after.pdf", exact);
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(test::PdfPageCount(after), std::optional<int>(2));
    const QSizeF points = PdfInfoSize(after);
    // The tolerance tells an exact box from a rounded one: A4 is 595.276 points wide, and 595
    // would be off by 0.276.
    EXPECT_NEAR(points.width(), sheetMm.width() * 72 / 25.4, 0.001);
    EXPECT_NEAR(points.height(), sheetMm.height() * 72 / 25.4, 0.001);

    // Every mark where it was from the sheet's top left, at the page's own resolution.
    const auto was = test::PdfPageImages(before, c.dpi, dir.filePath("was"));
    const auto is = test::PdfPageImages(after, c.dpi, dir.filePath("is"));
    ASSERT_EQ(was.size(), 2u);
    ASSERT_EQ(is.size(), 2u);
    for (int page = 0; page < 2; ++page) {
      ASSERT_FALSE(was[page].isNull());
      ASSERT_FALSE(is[page].isNull());
      // The changed box can make the two pictures differ slightly in size, so only the area both
      // have is compared.
      const QSize common = was[page].size().boundedTo(is[page].size());
      EXPECT_EQ(was[page].copy(QRect(QPoint(0, 0), common)),
                is[page].copy(QRect(QPoint(0, 0), common)))
          << "page " << page + 1;
    }
  }
}

TEST(PdfPageBoxes, WholePointSheetsKeepTheirBytes) {
  // Letter is 612 × 792 points: nothing to mend.
  const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
  const QByteArray written = TwoPages(letter, 300);
  QByteArray same = written;
  // Success means the boxes fit the sheet, even when no byte had to change.
  EXPECT_TRUE(SetExactPageBoxes(same, letter.fullRect(QPageLayout::Millimeter).size()));
  EXPECT_EQ(same, written);
}

TEST(PdfPageBoxes, ABoxOfAnotherSheetOrNoBoxIsLeftAlone) {
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  const QByteArray written = TwoPages(a4, 300);
  // Width and height are matched in order, so a turned A4 is refused: 297 mm is about 842 points
  // against a width of 595. `QSizeF()` is the invalid size, -1 × -1.
  const struct {
    const char* name;
    QByteArray pdf;
    QSizeF sheetMm;
  } cases[] = {
      {"A5 named for an A4 document", written, QSizeF(148, 210)},
      {"an A4 sheet turned", written, QSizeF(297, 210)},
      {"no size", written, QSizeF()},
      {"no page box", QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n"), QSizeF(210, 297)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray pdf = c.pdf;
    // Works on a copy, so that a refusal can be checked against the untouched bytes.
    EXPECT_FALSE(SetExactPageBoxes(pdf, c.sheetMm));
    EXPECT_EQ(pdf, c.pdf);
  }
}

}  // namespace
}  // namespace zw
