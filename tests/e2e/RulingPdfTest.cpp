// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Design files with each ruling rendered to PDF by zeilwerk-cli: vector pages without a
// picture in them, whose lines and dots, rasterised by poppler at the page's resolution, lie
// where docs/RULINGS.md puts them; and a fine dot grid that stays small.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "calibration/OptionsFile.h"
#include "document/DesignFile.h"
#include "tests/e2e/E2eApp.h"
#include "tests/support/ExpectedRulings.h"
#include "tests/support/qt/ExpectedRulingImage.h"
#include "tests/support/qt/PdfTools.h"

namespace zw {
namespace {

using test::ExpectedPage;
using test::PageNumbers;

// The whole A4 sheet at 150 dpi, as zeilwerk-cli render --dpi 150 makes it.
constexpr int kDpi = 150;
constexpr int kWidth = 1240;
constexpr int kHeight = 1753;

struct Rendered {
  bool Ok = false;
  std::string Errors;
};

// Saves `design` as a design file and the calibration as a calibration file in `dir`, then
// renders the design to `pdf` with the command-line tool.
Rendered RenderWithCli(const QTemporaryDir& dir, const TPaperDesign& design,
                       const TCalibration& calibration, const QString& pdf,
                       const QStringList& extra) {
  Rendered r;
  const std::string zwk = dir.filePath(QStringLiteral("ruling.zwk")).toStdString();
  const auto bytes = SerializeDesign(design, zwk);
  if (!bytes) {
    r.Errors = "the design could not be serialised";
    return r;
  }
  std::ofstream file(zwk, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.value().data()),
             std::streamsize(bytes.value().size()));
  file.close();
  if (!file) {
    r.Errors = "the design file could not be written";
    return r;
  }
  const std::string cal = dir.filePath(QStringLiteral("options.dat")).toStdString();
  if (!WriteOptionsFile(cal, calibration)) {
    r.Errors = "the calibration could not be written";
    return r;
  }
  QProcess cli;
  cli.start(QStringLiteral(ZW_CLI),
            QStringList{QStringLiteral("render"), QString::fromStdString(zwk), QStringLiteral("-o"),
                        pdf, QStringLiteral("--calibration"), QString::fromStdString(cal)} +
                extra);
  if (!cli.waitForFinished(120000)) {
    r.Errors = "zeilwerk-cli did not finish";
    return r;
  }
  r.Errors = QString::fromUtf8(cli.readAllStandardError()).toStdString();
  r.Ok = cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0 && QFile::exists(pdf);
  return r;
}

bool Inked(QRgb c) { return std::max({255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)}) > 16; }

// Whether any pixel within one of (x, y) is inked.
bool InkNear(const QImage& image, int x, int y, const std::function<bool(int, int)>& inked) {
  for (int j = y - 1; j <= y + 1; ++j) {
    for (int i = x - 1; i <= x + 1; ++i) {
      if (image.valid(i, j) && inked(i, j)) return true;
    }
  }
  return false;
}

TPaperDesign Ruled(RulingKind kind) {
  TPaperDesign d = NewDesign();
  d.Ruling.Kind = kind;
  d.LineColorCombo = Rgb(0, 0, 160);
  d.Ruling.SchoolBandColor = Rgb(190, 230, 190);
  d.Edit1.clear();
  return d;
}

TEST(RulingPdf, EveryRulingIsVectorAndWhereItBelongs) {
  test::E2eApp();
  if (!test::HavePdfTools()) GTEST_SKIP() << "poppler's tools are missing";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  struct Case {
    const char* Name;
    TPaperDesign Design;
    TCalibration Calibration;
  };
  TPaperDesign dots = Ruled(RulingKind::DotGrid);
  dots.Ruling.DotDiameter = 3;
  dots.NoLeftBorderFillCheck = true;
  TPaperDesign graph = Ruled(RulingKind::GraphPaper);
  graph.Ruling.GraphSpacing = 2;
  graph.Ruling.GraphMajorEvery = 5;
  graph.Ruling.GraphMajorColor = Rgb(0, 120, 0);
  TPaperDesign school = Ruled(RulingKind::School);
  school.BorderTopEd = 1.5L;
  school.BorderBottomEd = 2;
  school.NoRightBorderFillCheck = true;
  TPaperDesign seyes = Ruled(RulingKind::Seyes);
  seyes.Ruling.SeyesThinColor = Rgb(200, 120, 120);
  TPaperDesign staves = Ruled(RulingKind::MusicStaves);
  staves.BorderTopEd = 2;
  TPaperDesign iso = Ruled(RulingKind::Isometric);
  iso.NoLeftBorderFillCheck = true;
  iso.NoRightBorderFillCheck = true;
  TPaperDesign isoDots = Ruled(RulingKind::Isometric);
  isoDots.Ruling.IsoDots = true;
  isoDots.Ruling.IsoDotDiameter = 3;
  TCalibration calibrated;
  calibrated.MeasuredWidth = 95;
  calibrated.MeasuredHeight = 105;
  calibrated.LeftOffset = 2;
  const Case cases[] = {
      {"dot grid", dots, {}},
      {"graph paper", graph, {}},
      {"school, calibrated", school, calibrated},
      {"Seyes", seyes, {}},
      {"music staves", staves, {}},
      {"isometric lines", iso, {}},
      {"isometric dots, calibrated", isoDots, calibrated},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString pdf = dir.filePath(QStringLiteral("ruling%1.pdf").arg(++n));
    const Rendered r = RenderWithCli(dir, c.Design, c.Calibration, pdf,
                                     {QStringLiteral("--dpi"), QString::number(kDpi)});
    ASSERT_TRUE(r.Ok) << r.Errors;
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_TRUE(test::PdfImageUses(pdf).empty()) << "a picture on a ruled page";

    const auto pages =
        test::PdfPageImages(pdf, kDpi, dir.filePath(QStringLiteral("page%1").arg(n)));
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    ASSERT_GE(page.width(), kWidth);
    ASSERT_GE(page.height(), kHeight);

    const PageNumbers numbers{kWidth,
                              kHeight,
                              kDpi,
                              c.Calibration.MeasuredWidth,
                              c.Calibration.MeasuredHeight,
                              c.Calibration.LeftOffset,
                              0};
    const ExpectedPage e = test::ExpectRuling(numbers, c.Design);
    const QImage want = test::PaintExpected(e, kWidth, kHeight, qRgb(255, 255, 255), false);
    const auto expectedInk = [&](int x, int y) {
      if (want.pixel(x, y) != qRgb(255, 255, 255)) return true;
      // Near a slanted line of the isometric grid.
      for (const test::Slant& s : e.Slants) {
        if (std::abs(std::floor(s.XAt(y)) - x) <= 1 && x >= e.LeftLimit - 1 &&
            x <= e.RightLimit + 1)
          return true;
      }
      return false;
    };
    const auto pageInk = [&](int x, int y) { return Inked(page.pixel(x, y)); };
    // Every expected mark inked on the page, and every ink on the page expected, within a
    // pixel.
    int marks = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (want.pixel(x, y) != qRgb(255, 255, 255)) {
          ++marks;
          ASSERT_TRUE(InkNear(page, x, y, pageInk)) << "nothing drawn at " << x << ", " << y;
        }
        if (pageInk(x, y)) {
          ASSERT_TRUE(InkNear(want, x, y, expectedInk)) << "drawn at " << x << ", " << y;
        }
      }
    }
    EXPECT_GT(marks, 10000);
  }
}

TEST(RulingPdf, FineDotGridStaysSmall) {
  test::E2eApp();
  if (!test::HavePdfTools()) GTEST_SKIP() << "poppler's tools are missing";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TPaperDesign d = Ruled(RulingKind::DotGrid);
  d.Ruling.DotSpacing = 1;  // about 62 000 dots on the sheet
  d.Ruling.DotDiameter = 1;
  d.NoLeftBorderFillCheck = false;
  const QString pdf = dir.filePath(QStringLiteral("fine.pdf"));
  const Rendered r = RenderWithCli(dir, d, {}, pdf, {});  // A4 at 600 dpi
  ASSERT_TRUE(r.Ok) << r.Errors;
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  EXPECT_TRUE(test::PdfImageUses(pdf).empty());
  const qint64 size = QFileInfo(pdf).size();
  EXPECT_GT(size, 10000);
  EXPECT_LT(size, 1000000);
  std::printf("[          ] 1 mm dot grid, A4 at 600 dpi: %lld bytes\n",
              static_cast<long long>(size));
  // The dots are there: at 150 dpi one every 5.9 pixels, so a row through them is inked
  // about that often.
  const auto pages = test::PdfPageImages(pdf, 150, dir.filePath(QStringLiteral("fine")));
  ASSERT_EQ(pages.size(), 1u);
  const int y = test::Down(PageNumbers{4960, 7016, 600}, 100.5L) / 4;  // a row of dots
  int inked = 0;
  for (int x = 0; x < pages[0].width(); ++x) inked += Inked(pages[0].pixel(x, y)) ? 1 : 0;
  EXPECT_GT(inked, 150);
}

}  // namespace
}  // namespace zw
