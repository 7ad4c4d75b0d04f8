// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DesignPageLayout.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zw {

namespace {

bool PrinterTakesPaper(QPrinter& printer, const QPageSize& wanted) {
  // A PDF takes any sheet.
  if (printer.outputFormat() == QPrinter::PdfFormat) return true;
  const QPrinterInfo info(printer);
  // A printer the print system does not describe: what setting the size answered.
  if (info.isNull()) return true;
  return QueueTakesPaper(wanted, info.supportedPageSizes(), info.supportsCustomPageSizes(),
                         info.minimumPhysicalPageSize(), info.maximumPhysicalPageSize());
}

}  // namespace

QPageSize DesignPageSize(const TPageSetup& setup) {
  const TPageSetup page = LimitPageSetup(setup);
  // In the unit of the standard, matched exactly: Qt then knows the size by its id and name,
  // which a queue is given the paper by.
  if (const NamedPaper* named = FindNamedPaper(page.Paper)) {
    return QPageSize(QSizeF(named->Width, named->Height),
                     named->Unit == NamedPaper::Inch ? QPageSize::Inch : QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
  }
  if (page.Paper == TPaperSize::psCustom) {
    return QPageSize(QSizeF(double(page.WidthMm), double(page.HeightMm)), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
  }
  return QPageSize();
}

bool QueueTakesPaper(const QPageSize& wanted, const QList<QPageSize>& supported, bool custom,
                     const QPageSize& minimum, const QPageSize& maximum) {
  for (const QPageSize& size : supported)
    if (size.isEquivalentTo(wanted)) return true;
  if (!custom) return false;
  // Custom sizes are given portrait; so are the limits.
  const QSizeF w = wanted.size(QPageSize::Point);
  const QSizeF lo = minimum.isValid() ? minimum.size(QPageSize::Point) : QSizeF(0, 0);
  const QSizeF hi = maximum.isValid() ? maximum.size(QPageSize::Point) : QSizeF(1e9, 1e9);
  const auto within = [&](double width, double height) {
    return width >= lo.width() - 0.5 && height >= lo.height() - 0.5 && width <= hi.width() + 0.5 &&
           height <= hi.height() + 0.5;
  };
  return within(w.width(), w.height()) || within(w.height(), w.width());
}

DesignPage DesignPageLayout(QPrinter& printer, const TPageSetup& setup) {
  const QPageLayout own = printer.pageLayout();
  const QPageSize size = DesignPageSize(setup);
  if (!size.isValid()) return {own, true};
  const auto orientation = LimitPageSetup(setup).Orientation == TPageOrientation::poLandscape
                               ? QPageLayout::Landscape
                               : QPageLayout::Portrait;
  // The printer's own margins for the paper come with setting it; it is set back afterwards,
  // so the printer the user set up stays as it was.
  const bool set = printer.setPageSize(size);
  DesignPage page;
  if (set) {
    printer.setPageOrientation(orientation);
    page.Layout = printer.pageLayout();
  } else {
    page.Layout = QPageLayout(size, orientation, QMarginsF());
  }
  page.Supported = set && PrinterTakesPaper(printer, size);
  printer.setPageLayout(own);
  return page;
}

}  // namespace zw
