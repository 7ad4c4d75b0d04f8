// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DesignPageLayout.h"

#include <QHash>
#include <QMutex>
#include <QPrinter>
#include <QPrinterInfo>

namespace zw {

namespace {

// What a queue offers, as the print system describes it. Asking costs a round trip to the
// scheduler (and its PPD); the preview asks at every paint, so each queue is asked once.
struct QueuePapers {
  bool Described = false;
  QList<QPageSize> Supported;
  bool Custom = false;
  QPageSize Minimum;
  QPageSize Maximum;
};

QueuePapers PapersOf(const QString& queue) {
  static QMutex mutex;
  static QHash<QString, QueuePapers> known;
  const QMutexLocker lock(&mutex);
  if (const auto it = known.constFind(queue); it != known.constEnd()) return *it;
  QueuePapers papers;
  const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
  if (!info.isNull()) {
    papers = {true, info.supportedPageSizes(), info.supportsCustomPageSizes(),
              info.minimumPhysicalPageSize(), info.maximumPhysicalPageSize()};
  }
  known.insert(queue, papers);
  return papers;
}

bool PrinterTakesPaper(QPrinter& printer, const QPageSize& wanted) {
  // A PDF takes any sheet.
  if (printer.outputFormat() == QPrinter::PdfFormat) return true;
  const QueuePapers papers = PapersOf(printer.printerName());
  // A printer the print system does not describe: what setting the size answered.
  if (!papers.Described) return true;
  return QueueTakesPaper(wanted, papers.Supported, papers.Custom, papers.Minimum, papers.Maximum);
}

}  // namespace

QPageSize DesignPageSize(const PageSettings& setup) {
  const PageSettings page = LimitPageSetup(setup);
  // Qt's standard size, by the id the table holds for it (DesignPageLayoutTest checks each is
  // that size): a queue is given the paper by its id and name.
  if (const NamedPaper* named = FindNamedPaper(page.Paper))
    return QPageSize(QPageSize::PageSizeId(named->QtPageSizeId));
  if (const auto sheet = PortraitSheetMm(page)) {
    return QPageSize(QSizeF(sheet->Width, sheet->Height), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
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

DesignPage DesignPageLayout(QPrinter& printer, const PageSettings& setup) {
  const QPageLayout own = printer.pageLayout();
  const QPageSize size = DesignPageSize(setup);
  if (!size.isValid()) return {own, true};
  const auto orientation = LimitPageSetup(setup).Orientation == PageOrientation::Landscape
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
