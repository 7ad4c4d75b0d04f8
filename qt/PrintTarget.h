// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "render/PageScale.h"

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace zw {

// The printing system as one print job sees it: begin the document (and its first page),
// start a new page, end the document, and the painter and printable area of the current
// page. Small so that a test can count the pages a job makes.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  virtual bool Begin() = 0;
  virtual bool NewPage() = 0;
  virtual bool End() = 0;
  // Valid between Begin and End.
  virtual QPainter& Painter() = 0;
  // The printable area in device pixels and the device's resolution, read afresh each time.
  virtual PrinterPage Page() const = 0;
};

// A printer or PDF writer, with the job's title set on it before the job begins. Pictures go
// to it as their pixels: Qt's PDF engine (PDF files and CUPS printing) would otherwise store
// photographic pictures as JPEG.
class PagedDevicePrintTarget : public PrintTarget {
 public:
  PagedDevicePrintTarget(QPrinter& printer, const QString& title);
  PagedDevicePrintTarget(QPdfWriter& writer, const QString& title);
  ~PagedDevicePrintTarget() override;

  bool Begin() override;
  bool NewPage() override;
  bool End() override;
  QPainter& Painter() override;
  PrinterPage Page() const override;

  // Composes pages of exactly `page` instead of the device's own metrics. A PDF page holds
  // whole points, so its pixel size can differ from the printable area asked for by a pixel
  // or two; the page is then made at least as large and the area composed as asked.
  void SetPage(const PrinterPage& page) { page_ = page; }

 private:
  QPagedPaintDevice& device_;
  std::optional<PrinterPage> page_;
  std::unique_ptr<QPainter> painter_;
};

// Sets `writer` up to hold pages of the printable area `page`: its resolution, and a page of
// whole points at least that large without margins. A target on the writer composes exactly
// `page` with SetPage.
void SetPdfPage(QPdfWriter& writer, const PrinterPage& page);

}  // namespace zw
