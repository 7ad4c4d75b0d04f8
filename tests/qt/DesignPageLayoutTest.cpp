// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a design's paper on a printer.

#include <gtest/gtest.h>

#include <QPrinter>
#include <string>

#include "qt/DesignPageLayout.h"
#include "qt/PrintJob.h"

namespace zw {
namespace {

// Checks how a design's page settings become a Qt page size and then a printer's page layout, and
// whether a print queue accepts a given sheet. Page builds the settings for most cases; its
// default 210 by 297 does not matter for a named paper, as the A5 case shows, and counts only for
// a custom one. The first two tests hold the paper table against Qt's standard sizes, the third
// carries a sheet through layout and job spec on a PDF printer, and the last feeds the acceptance
// rule with made-up limits.
PageSettings Page(PaperSize paper, PageOrientation o = PageOrientation::Portrait, Real w = 210,
                  Real h = 297) {
  return {paper, o, w, h};
}

// Every named paper is the standard size Qt knows, so a queue is given it by its name.
TEST(DesignPageLayout, NamedPapersAreQtsStandardSizes) {
  const struct {
    PaperSize paper;
    QPageSize::PageSizeId id;
  } cases[] = {
      {PaperSize::A3, QPageSize::A3},
      {PaperSize::A4, QPageSize::A4},
      {PaperSize::A5, QPageSize::A5},
      {PaperSize::A6, QPageSize::A6},
      {PaperSize::B5, QPageSize::B5},
      {PaperSize::Letter, QPageSize::Letter},
      {PaperSize::Legal, QPageSize::Legal},
      {PaperSize::HalfLetter, QPageSize::Statement},
      {PaperSize::Executive, QPageSize::ExecutiveStandard},
      {PaperSize::Tabloid, QPageSize::Tabloid},
  };
  // A paper added to the table stops the test here until it gets a case above.
  ASSERT_EQ(std::size(cases), NamedPapers().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(PaperSizeName(c.paper)));
    const QPageSize size = DesignPageSize(Page(c.paper));
    EXPECT_EQ(size.id(), c.id);
    const auto mm = PortraitSheetMm(Page(c.paper));
    ASSERT_TRUE(mm);
    // The tolerance absorbs unit conversion for papers defined in inches: 8.5 in is 215.9 mm.
    EXPECT_NEAR(size.size(QPageSize::Millimeter).width(), mm->Width, 0.1);
    EXPECT_NEAR(size.size(QPageSize::Millimeter).height(), mm->Height, 0.1);
  }
  const QPageSize custom =
      DesignPageSize(Page(PaperSize::Custom, PageOrientation::Portrait, 100, 150));
  EXPECT_EQ(custom.id(), QPageSize::Custom);
  EXPECT_EQ(custom.size(QPageSize::Millimeter), QSizeF(100, 150));
  // Default settings name no sheet of their own, so the size is invalid; DesignPageLayout then
  // falls back to the printer's layout.
  EXPECT_FALSE(DesignPageSize(PageSettings{}).isValid());
}

// The paper table's Qt id of each row is Qt's standard size of exactly the row's size, in the
// row's unit.
TEST(DesignPageLayout, PaperTableQtIdsAreItsSizes) {
  for (const NamedPaper& p : NamedPapers()) {
    SCOPED_TRACE(std::string(p.Name));
    // Both bounds are asserted before the cast below, so only a number within Qt's enum becomes a
    // page size id.
    ASSERT_GE(p.QtPageSizeId, 0);
    ASSERT_LE(p.QtPageSizeId, int(QPageSize::LastPageSize));
    const QPageSize size(QPageSize::PageSizeId(p.QtPageSizeId));
    ASSERT_TRUE(size.isValid());
    EXPECT_EQ(size.definitionUnits(),
              p.Unit == NamedPaper::Inch ? QPageSize::Inch : QPageSize::Millimeter);
    EXPECT_EQ(size.definitionSize(), QSizeF(p.Width, p.Height));
  }
}

// On a PDF printer set up for Letter: the design's sheet turned as asked, the printer as it was.
TEST(DesignPageLayout, PdfPrinterTakesAnySheetAndKeepsItsOwn) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  // Four different margins, so that a swapped or reset side shows up when the layout is compared
  // with the saved one.
  printer.setPageMargins(QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter);
  const QPageLayout own = printer.pageLayout();

  const DesignPage a5 = DesignPageLayout(printer, Page(PaperSize::A5, PageOrientation::Landscape));
  EXPECT_TRUE(a5.Supported);
  EXPECT_EQ(a5.Layout.pageSize().id(), QPageSize::A5);
  EXPECT_EQ(a5.Layout.orientation(), QPageLayout::Landscape);
  // The full rectangle ignores margins but follows the orientation: A5, 148 by 210 upright, is 210
  // wide and 148 high here.
  const QRectF sheet = a5.Layout.fullRect(QPageLayout::Millimeter);
  EXPECT_NEAR(sheet.width(), 210, 0.5);
  EXPECT_NEAR(sheet.height(), 148, 0.5);
  EXPECT_EQ(printer.pageLayout(), own);

  const DesignPage custom =
      DesignPageLayout(printer, Page(PaperSize::Custom, PageOrientation::Portrait, 120, 180));
  EXPECT_TRUE(custom.Supported);
  EXPECT_NEAR(custom.Layout.fullRect(QPageLayout::Millimeter).width(), 120, 0.5);
  EXPECT_NEAR(custom.Layout.fullRect(QPageLayout::Millimeter).height(), 180, 0.5);
  EXPECT_EQ(printer.pageLayout(), own);

  // The printer's page: its own layout, margins and all.
  const DesignPage classic = DesignPageLayout(printer, PageSettings{});
  EXPECT_TRUE(classic.Supported);
  EXPECT_EQ(classic.Layout, own);

  // A job on the design's page composes that page.
  const PrintJobSpec spec = PrintJobSpecOf(printer, "t", a5.Layout);
  // The layout comes from the argument, as the printer itself is still on Letter; only the
  // resolution is the printer's.
  EXPECT_EQ(spec.Layout, a5.Layout);
  EXPECT_EQ(spec.Resolution, printer.resolution());
}

// An offered size is taken by its measurements. Any other needs custom sizes allowed and must lie
// within both limits, upright or turned.
TEST(DesignPageLayout, WhatAQueueTakes) {
  const QList<QPageSize> offered{QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)};
  // A6, 105 by 148, falls just short of this. The 200 by 120 sheet is too low as it stands but
  // fits turned, as 120 by 200.
  const QPageSize min(QSizeF(110, 150), QPageSize::Millimeter);
  const QPageSize max(QSizeF(216, 356), QPageSize::Millimeter);
  const struct {
    const char* what;
    QPageSize wanted;
    bool custom;
    bool takes;
  } cases[] = {
      {"an offered size", QPageSize(QPageSize::A4), false, true},
      {"the same size by another name", QPageSize(QSizeF(8.5, 11), QPageSize::Inch), false, true},
      {"a size not offered, no custom sizes", QPageSize(QPageSize::A5), false, false},
      {"a custom size within the limits", QPageSize(QPageSize::A5), true, true},
      {"turned, within the limits", QPageSize(QSizeF(200, 120), QPageSize::Millimeter), true, true},
      {"beyond the largest", QPageSize(QPageSize::A3), true, false},
      {"below the smallest", QPageSize(QPageSize::A6), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QueueTakesPaper(c.wanted, offered, c.custom, min, max), c.takes);
  }
}

}  // namespace
}  // namespace zw
