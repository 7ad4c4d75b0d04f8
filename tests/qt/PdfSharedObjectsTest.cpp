// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PdfSharedObjects.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PrintJob.h"
#include "qt/PrintTarget.h"
#include "tests/support/qt/PdfTools.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

// A small page, so that poppler rasterises quickly: 620 × 877 pixels at 75 dpi.
PrintJobSpec SmallJob() {
  PrintJobSpec spec;
  spec.Title = QStringLiteral("Zeilwerk");
  spec.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  spec.Resolution = 75;
  return spec;
}

ComposeJob Copies(int copies, const TCalibration& calibration, const TPaperDesign& design,
                  const TDibImage& logo, const TDibImage& texture) {
  return [=](PrintTarget& target, const PrintProgress* progress) {
    return PrintPages(target, copies, FixedCalibration(calibration), design, logo, texture, 100,
                      progress);
  };
}

// The job as Qt's writer leaves it, every copy written anew.
QByteArray PlainPdf(const ComposeJob& compose) {
  const PrintJobSpec spec = SmallJob();
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Zeilwerk"));
    writer.setResolution(spec.Resolution);
    writer.setPageLayout(spec.Layout);
    PagedDevicePrintTarget target(writer, spec.Title);
    EXPECT_TRUE(compose(target, nullptr));
  }
  return pdf;
}

QString Saved(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  return path;
}

struct Case {
  const char* Name;
  TPaperDesign Design;
  TDibImage Logo, Texture;
  bool Vector;
};

std::vector<Case> Cases() {
  TPaperDesign graph = NewDesign();
  graph.Ruling.Kind = RulingKind::GraphPaper;
  TPaperDesign pictures = NewDesign();
  pictures.PaperType = TPaperType::ptCheckered;
  pictures.Edit1 = "Zeilwerk – Grüße";
  TPaperDesign merged = pictures;
  merged.LineMerge = TLineMerge::lmCombine;
  return {
      {"graph paper", graph, {}, {}, true},
      {"logo, texture and text", pictures, test::RandomDib(30, 20, 24, 6),
       test::RandomDib(37, 23, 24, 5), true},
      {"lines merged with the texture", merged, test::RandomDib(30, 20, 24, 6),
       test::RandomDib(37, 23, 24, 5), false},
  };
}

// Three copies of each kind of page, under a calibration: the job's PDF keeps the copies'
// pixels page for page, each the calibrated page, and holds a vector page once.
TEST(PdfSharedObjects, CopiesShowTheirPixelsAndAreStoredOnce) {
  if (!test::HavePdfTools()) GTEST_SKIP() << "poppler's pdfinfo, pdftoppm or pdfimages missing";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TCalibration calibration;
  calibration.LeftOffset = 4;
  calibration.TopOffset = -3;
  calibration.MeasuredWidth = 97;
  calibration.MeasuredHeight = 102;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const ComposeJob three = Copies(3, calibration, c.Design, c.Logo, c.Texture);
    QByteArray shared;
    const auto composed = ComposePdf(shared, SmallJob(), three, nullptr);
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed.value(), 3);
    EXPECT_TRUE(IsCompletePdf(shared));
    QByteArray one;
    ASSERT_TRUE(
        ComposePdf(one, SmallJob(), Copies(1, calibration, c.Design, c.Logo, c.Texture), nullptr));
    QByteArray uncalibrated;
    ASSERT_TRUE(ComposePdf(uncalibrated, SmallJob(),
                           Copies(1, TCalibration{}, c.Design, c.Logo, c.Texture), nullptr));
    const QByteArray plain = PlainPdf(three);
    EXPECT_LT(shared.size(), plain.size());
    // A vector page: one page's content and the pages' small dictionaries, not three pages'.
    if (c.Vector) {
      EXPECT_LT(shared.size(), one.size() * 5 / 4) << shared.size() << " against " << one.size();
    }

    const QString name = QString::fromLatin1(c.Name).replace(' ', '-');
    const QString sharedPath = Saved(dir, name + "-shared.pdf", shared);
    const QString plainPath = Saved(dir, name + "-plain.pdf", plain);
    const QString onePath = Saved(dir, name + "-one.pdf", one);
    const QString uncalibratedPath = Saved(dir, name + "-uncalibrated.pdf", uncalibrated);
    ASSERT_FALSE(sharedPath.isEmpty() || plainPath.isEmpty() || onePath.isEmpty() ||
                 uncalibratedPath.isEmpty());
    EXPECT_EQ(test::PdfPageCount(sharedPath), 3);
    const auto got = test::PdfPageImages(sharedPath, 75, dir.filePath(name + "-shared"));
    const auto want = test::PdfPageImages(plainPath, 75, dir.filePath(name + "-plain"));
    const auto single = test::PdfPageImages(onePath, 75, dir.filePath(name + "-one"));
    const auto moved = test::PdfPageImages(uncalibratedPath, 75, dir.filePath(name + "-moved"));
    ASSERT_EQ(got.size(), 3u);
    ASSERT_EQ(want.size(), 3u);
    ASSERT_EQ(single.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    // The calibration moves and scales what the page shows.
    EXPECT_FALSE(single[0] == moved[0]);
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(got[i] == want[i]) << test::Where(got[i], want[i]);
      EXPECT_TRUE(got[i] == single[0]) << test::Where(got[i], single[0]);
    }
  }
}

// What it cannot improve or does not know stays byte for byte as it was.
TEST(PdfSharedObjects, LeavesOtherFilesAsTheyAre) {
  const TPaperDesign design = NewDesign();
  QByteArray one = PlainPdf(Copies(1, TCalibration{}, design, {}, {}));
  QByteArray two = PlainPdf(Copies(2, TCalibration{}, design, {}, {}));
  ASSERT_TRUE(IsCompletePdf(one));
  ASSERT_TRUE(IsCompletePdf(two));
  // The cross-reference table's place moved by a byte, an entry that points elsewhere, a
  // table cut short.
  const qsizetype table = two.lastIndexOf("\nxref\n") + 1;
  ASSERT_GT(table, 0);
  QByteArray movedTable = two;
  movedTable.insert(table, ' ');
  QByteArray wrongEntry = two;
  // The first object's offset, its last digits made 001.
  wrongEntry.replace(wrongEntry.indexOf(" 00000 n", table) - 3, 3, "001");
  const QByteArray cut = two.left(two.lastIndexOf("trailer"));
  const struct {
    const char* Name;
    QByteArray Pdf;
  } cases[] = {
      {"one page", one},
      {"table moved", movedTable},
      {"entry elsewhere", wrongEntry},
      {"cut short", cut},
      {"not a PDF", QByteArray("%PDF-1.4\nstartxref\n9\n%%EOF\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QByteArray pdf = c.Pdf;
    EXPECT_FALSE(ShareIdenticalObjects(pdf));
    EXPECT_EQ(pdf, c.Pdf);
  }
  // The intact file of two copies does change, and stays whole.
  EXPECT_TRUE(ShareIdenticalObjects(two));
  EXPECT_TRUE(IsCompletePdf(two));
}

}  // namespace
}  // namespace zw
