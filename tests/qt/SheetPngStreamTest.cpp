// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG export encoded band by band as it is composed: the same file as the whole sheet
// composed first and saved by Qt, and a writer that fails is never a success.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "calibration/FixedCalibration.h"
#include "document/DesignFields.h"
#include "qt/PageRenderer.h"
#include "qt/PngRowWriter.h"
#include "qt/SheetExport.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

const FixedCalibration kIdentity{TCalibration{}};

// The sheet as the export made it before it streamed: one white image of the whole sheet,
// the page composed into it in bands of kPrintBandRows, saved by Qt.
QImage WholeSheet(const ExportSheet& sheet, const TPaperDesign& design, const TDibImage& logo,
                  const TDibImage& texture) {
  const TPageScale scale = PrinterPageScale(sheet.Page, kIdentity.Current());
  QImage image(sheet.SheetPixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dpm = int(sheet.Page.LogPixelsX / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  const int bpl = int(image.bytesPerLine());
  uchar* origin = image.bits() + sheet.PageAt.y() * bpl + sheet.PageAt.x() * 4;
  for (int top = 0; top < scale.PageHeight; top += kPrintBandRows) {
    const int rows = std::min(kPrintBandRows, scale.PageHeight - top);
    QImage band(origin + top * bpl, scale.PageWidth, rows, bpl, QImage::Format_RGB32);
    ComposeOnImage(band, top, scale, design, logo, texture);
  }
  return image;
}

QByteArray SavedByQt(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return png;
}

// Sheets with margins on every side, with the page alone, with a page shorter than a band
// and with heights no multiple of the band; lines as vectors, a merged texture, a logo.
TEST(SheetPngStream, IsTheFileOfTheWholeSheet) {
  const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(12, 27, 5, 9),
                       QPageLayout::Millimeter);
  struct Case {
    const char* name;
    ExportSheet sheet;
    bool merged;
    bool logo;
    RulingKind ruling = RulingKind::Classic;
  };
  const Case cases[] = {
      {"A5 with margins, 150 dpi, vectors", SheetOfLayout(a5, 150), false, true},
      {"A5 with margins, 300 dpi, merged texture", SheetOfLayout(a5, 300), true, true},
      {"page alone, 513 rows, merged texture", SheetOfPage({400, 513, 200, 200}), true, false},
      {"page alone, 100 rows, vectors", SheetOfPage({300, 100, 100, 100}), false, true},
      {"graph paper, 600 dpi, merged texture", SheetOfPage({700, 777, 600, 600}), true, false,
       RulingKind::GraphPaper},
      {"isometric, 300 dpi", SheetOfLayout(a5, 300), false, false, RulingKind::Isometric},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPaperDesign design = NewDesign();
    design.Edit1 = "Zeilwerk";
    TDibImage texture;
    if (c.merged) {
      texture = test::RandomDib(37, 23, 24, 5);
      design.LineMerge = TLineMerge::lmCombine;
    }
    design.Ruling.Kind = c.ruling;
    const TDibImage logo = c.logo ? test::RandomDib(30, 20, 24, 6) : TDibImage{};
    const auto png = SheetPng(c.sheet, kIdentity, design, logo, texture);
    ASSERT_TRUE(png);
    const QImage want = WholeSheet(c.sheet, design, logo, texture);
    QImage got;
    ASSERT_TRUE(got.loadFromData(png.value(), "PNG"));
    EXPECT_EQ(got.format(), QImage::Format_RGB32);  // 8-bit RGB, no alpha
    EXPECT_EQ(got.dotsPerMeterX(), want.dotsPerMeterX());
    EXPECT_EQ(got.dotsPerMeterY(), want.dotsPerMeterY());
    EXPECT_TRUE(got == want) << test::Where(got, want);
    // Byte for byte the file Qt writes of that image: same chunks, filters and compression.
    EXPECT_TRUE(png.value() == SavedByQt(want));
  }
}

// A sink that takes `allowed` writes and then fails, counting what it is offered after.
struct FailingSink {
  int allowed;
  int calls = 0;
  int afterFailure = 0;
  bool throws = false;
  bool operator()(const std::uint8_t*, std::size_t) {
    if (calls++ < allowed) return true;
    if (afterFailure++ == 0 && throws) throw std::runtime_error("disk gone");
    return false;
  }
};

TEST(SheetPngStream, AFailingSinkFailsTheExportAndHearsNothingMore) {
  const ExportSheet sheet = SheetOfPage({300, 700, 100, 100});
  for (const bool throws : {false, true}) {
    for (const int allowed : {0, 1, 3}) {  // the signature, the header, the first rows
      SCOPED_TRACE(testing::Message() << "allowed " << allowed << (throws ? ", throws" : ""));
      FailingSink state{allowed};
      state.throws = throws;
      const auto sink = [&state](const std::uint8_t* b, std::size_t n) { return state(b, n); };
      const auto written = WriteSheetPng(sheet, kIdentity, NewDesign(), {}, {}, sink);
      ASSERT_FALSE(written);
      EXPECT_EQ(written.error().Code, PrintErrc::SpoolFailed);
      EXPECT_EQ(state.afterFailure, 1);
    }
  }
}

TEST(PngRowWriter, RowsMustMatchTheHeader) {
  QImage row(4, 3, QImage::Format_RGB32);
  row.fill(Qt::red);
  const auto discard = [](const std::uint8_t*, std::size_t) { return true; };
  {
    PngRowWriter png(discard);
    ASSERT_TRUE(png.Begin(4, 3, 0));
    ASSERT_TRUE(png.WriteRows(row.constBits(), 2, row.bytesPerLine()));
    EXPECT_FALSE(png.Finish());  // a row short
  }
  {
    PngRowWriter png(discard);
    ASSERT_TRUE(png.Begin(4, 3, 0));
    EXPECT_FALSE(png.WriteRows(row.constBits(), 4, row.bytesPerLine()));  // a row too many
    EXPECT_FALSE(png.WriteRows(row.constBits(), 3, row.bytesPerLine()));  // failed stays failed
  }
  {
    PngRowWriter png(discard);
    EXPECT_FALSE(png.Begin(0, 3, 0));
    EXPECT_FALSE(png.WriteRows(row.constBits(), 1, row.bytesPerLine()));
  }
}

}  // namespace
}  // namespace zw
