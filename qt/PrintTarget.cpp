// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PrintTarget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace zw {

// Carries a print job out on a QPrinter or QPdfWriter through one QPainter. The constructors only
// set the title; Begin opens the painter on the device, and Painter, NewPage and End then work on
// that open document. SetPdfPage prepares a writer before Begin.
PagedDevicePrintTarget::PagedDevicePrintTarget(QPrinter& printer, const QString& title)
    : device_(printer) {
  printer.setDocName(title);
}

PagedDevicePrintTarget::PagedDevicePrintTarget(QPdfWriter& writer, const QString& title)
    : device_(writer) {
  writer.setTitle(title);
}

PagedDevicePrintTarget::~PagedDevicePrintTarget() {
  // Closes a document left open between Begin and End; the device is held by reference and must
  // still exist here.
  if (painter_ && painter_->isActive()) painter_->end();
}

bool PagedDevicePrintTarget::Begin() {
  if (!painter_) painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&device_)) return false;
  // The painter keeps it across new pages.
  painter_->setRenderHint(QPainter::LosslessImageRendering);
  return true;
}

bool PagedDevicePrintTarget::NewPage() { return device_.newPage(); }

// Also false when Begin was never called, as there is no painter yet.
bool PagedDevicePrintTarget::End() { return painter_ && painter_->end(); }

QPainter& PagedDevicePrintTarget::Painter() { return *painter_; }

PrinterPage PagedDevicePrintTarget::Page() const {
  if (page_) return *page_;
  return PrinterPage{device_.width(), device_.height(), device_.logicalDpiX(),
                     device_.logicalDpiY()};
}

// At 600 dpi a width of 4961 pixels is 595.32 points and becomes 596; the 1e-9 keeps a rounding
// error just above a whole number from adding a point.
void SetPdfPage(QPdfWriter& writer, const PrinterPage& page) {
  writer.setResolution(page.LogPixelsX);
  // A PDF page size holds whole points: the printable area rounded up.
  const QSizeF points(std::ceil(page.Width * 72.0 / page.LogPixelsX - 1e-9),
                      std::ceil(page.Height * 72.0 / page.LogPixelsX - 1e-9));
  // ExactMatch keeps Qt from swapping the size for a standard one close to it.
  writer.setPageLayout(
      QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                  QPageLayout::Portrait, QMarginsF()));
}

}  // namespace zw
