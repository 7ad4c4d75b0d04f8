#include "qt/PrintTarget.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace zw {

PagedDevicePrintTarget::PagedDevicePrintTarget(QPrinter& printer, const QString& title)
    : device_(printer) {
  printer.setDocName(title);
}

PagedDevicePrintTarget::PagedDevicePrintTarget(QPdfWriter& writer, const QString& title)
    : device_(writer) {
  writer.setTitle(title);
}

PagedDevicePrintTarget::~PagedDevicePrintTarget() {
  if (painter_ && painter_->isActive()) painter_->end();
}

bool PagedDevicePrintTarget::Begin() {
  if (!painter_) painter_ = std::make_unique<QPainter>();
  return painter_->begin(&device_);
}

bool PagedDevicePrintTarget::NewPage() { return device_.newPage(); }

bool PagedDevicePrintTarget::End() { return painter_ && painter_->end(); }

QPainter& PagedDevicePrintTarget::Painter() { return *painter_; }

PrinterPage PagedDevicePrintTarget::Page() const {
  if (page_) return *page_;
  return PrinterPage{device_.width(), device_.height(), device_.logicalDpiX(),
                     device_.logicalDpiY()};
}

}  // namespace zw
