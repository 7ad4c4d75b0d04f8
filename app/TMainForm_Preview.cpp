// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The print tab of the main window: the preview page, dragging it, the zoom, printing and
// the printer setup.

#include <QEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

#include "AppMessages.h"
#include "ErrorTexts.h"
#include "PdfFileChoice.h"
#include "PrintDialogChoices.h"
#include "PrinterSetupDialog.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PreviewPainter.h"
#include "qt/PrintJob.h"
#include "qt/PrintTarget.h"
#include "render/PageScale.h"
#include "ui_TMainForm.h"

namespace {

const char kJobTitle[] = "Zeilwerk";

// The zoom field takes at most 1000 when it loses the focus; while a larger number is being
// typed the preview already shows 1000 rather than a page too large to compose in time.
constexpr int kMaxPreviewZoom = 1000;

// Notes the area each paint event of the paint box asks for, before the box's own paint
// handler runs; the preview then composes only that area.
class ExposedAreaFilter : public QObject {
 public:
  ExposedAreaFilter(QRect& exposed, QObject* parent) : QObject(parent), exposed_(exposed) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) exposed_ = static_cast<QPaintEvent*>(event)->rect();
    return false;
  }

 private:
  QRect& exposed_;
};

}  // namespace

void TMainForm::SetUpPreview() {
  ui->PaintBox1->installEventFilter(new ExposedAreaFilter(exposed_, ui->PaintBox1));
  connect(ui->ZoomEd, &IntSpinEdit::Changed, this, [this] { ZoomEdChange(); });
  connect(ui->PrintBtn, &TImageBtn::Click, this, [this] { PrintBtnClick(); });
  connect(ui->PaintBox1, &TPaintBox::MouseDown, this,
          [this](QMouseEvent* e) { PaintBox1MouseDown(e); });
  connect(ui->PaintBox1, &TPaintBox::MouseMove, this,
          [this](QMouseEvent* e) { PaintBox1MouseMove(e); });
  connect(ui->PaintBox1, &TPaintBox::MouseUp, this,
          [this](QMouseEvent* e) { PaintBox1MouseUp(e); });
  // The printer setup of another window changes this preview's page too.
  connect(&services_, &TAppServices::PrinterChanged, this, [this] { PaintBox1Paint(); });
}

const zw::CalibrationSource& TMainForm::Calibration() const { return services_.Calibration(); }

// --- The printer

void TMainForm::ShowPrinterError(const QString& message, bool inPaintEvent) {
  if (!inPaintEvent) {
    ShowApplicationError(message);
    return;
  }
  // A paint event cannot wait for a modal box, and every later paint would fail alike: the
  // box comes once, after the paint, until the printer gives a page again.
  if (printerErrorShown_) return;
  printerErrorShown_ = true;
  QTimer::singleShot(0, this, [message] { ShowApplicationError(message); });
}

bool TMainForm::PrinterPageOf(QPrinter& printer, const zw::PageSettings& paper,
                              zw::PrinterPage& page, bool inPaintEvent) {
  if (!printer.isValid()) {
    ShowPrinterError(tr("Der gewählte Drucker ist ungültig."), inPaintEvent);
    return false;
  }
  const int resolution = printer.resolution();
  // The design's paper on this printer, with its margins there; the printer's own page for a
  // classic design.
  const QRect printable =
      resolution > 0 ? PageOfDesign(printer, paper).Layout.paintRectPixels(resolution) : QRect();
  if (printable.isEmpty()) {
    ShowPrinterError(tr("Der Drucker meldet keinen bedruckbaren Bereich."), inPaintEvent);
    return false;
  }
  page = zw::PrinterPage{printable.width(), printable.height(), resolution, resolution};
  printerErrorShown_ = false;
  return true;
}

// --- The preview

void TMainForm::PaintBox1Paint(QPainter* canvas) {
  ++runs_.PaintBox1Paint;
  const QRect exposed = std::exchange(exposed_, QRect());

  zw::PrinterPage page;
  if (!PrinterPageOf(services_.CurrentPrinter(), ReadPage(), page, canvas != nullptr)) return;
  TPaintBox* box = ui->PaintBox1;
  const int screenDpi = box->logicalDpiX();
  // A zoom of 0 or less gives an empty page, which draws nothing.
  const int zoom = std::min(ui->ZoomEd->Value(), kMaxPreviewZoom);
  const zw::TPageScale scale = zw::ScreenPageScale(page, screenDpi, zoom, Calibration());
  const int w = std::max(0, scale.PageWidth);
  const int h = std::max(0, scale.PageHeight);

  // A new size makes the box paint again, and that paint finds the size right and draws.
  bool resized = false;
  if (box->width() != w) {
    box->resize(w, box->height());
    resized = true;
  }
  if (box->height() != h) {
    box->resize(box->width(), h);
    resized = true;
  }
  if (resized) return;

  if (!canvas) {
    // A direct call redraws the whole page now, from the white page up, and drops the kept
    // page, which the next paint of the system composes anew. Composing only what shows
    // keeps this paint, the one right after the change, as quick as the visible part allows.
    if (previewCache_) previewCache_->Clear();
    directPaint_ = true;
    box->repaint();
    directPaint_ = false;
    return;
  }

  // High-density screens: composed at the device resolution so lines and text stay sharp.
  const double dpr = box->devicePixelRatioF();
  const zw::TPageScale deviceScale =
      dpr > 1.0 ? zw::ScreenPageScale(page, qRound(screenDpi * dpr), zoom, Calibration()) : scale;
  const QRect area = exposed.isEmpty() ? box->rect() : exposed;
  if (directPaint_) {
    zw::PaintPreviewArea(*canvas, area, scale, deviceScale, dpr, ReadDesign(), LogoDib, TextureDib);
    return;
  }
  // Scrolling, dragging and uncovering: copied from the kept page while nothing it was
  // composed from has changed.
  if (!previewCache_) previewCache_ = std::make_shared<zw::PreviewPageCache>();
  previewCache_->Paint(*canvas, area, scale, deviceScale, dpr, ReadDesign(), LogoDib, TextureDib);
}

void TMainForm::ZoomEdChange() { PaintBox1Paint(); }

void TMainForm::PaintBox1MouseDown(QMouseEvent* event) {
  Dragging = true;
  DragStartX = event->position().toPoint().x();
  DragStartY = event->position().toPoint().y();
}

void TMainForm::PaintBox1MouseMove(QMouseEvent* event) {
  if (!Dragging) return;
  QScrollBar* horz = ui->ScrollBox1->horizontalScrollBar();
  QScrollBar* vert = ui->ScrollBox1->verticalScrollBar();
  const QPoint at = event->position().toPoint();
  // The paint box moves with the scroll position, so the grabbed page point stays under the
  // pointer. A scroll bar's range is the extent of the page; a position past range − 1 is
  // cut there, and the scroll bar then keeps it within what can really be scrolled (its
  // maximum, the page's extent less the visible part).
  const int horzRange = ui->PaintBox1->width();
  const int vertRange = ui->PaintBox1->height();
  const int hPos = std::clamp(horz->value() + DragStartX - at.x(), 0, std::max(0, horzRange - 1));
  const int vPos = std::clamp(vert->value() + DragStartY - at.y(), 0, std::max(0, vertRange - 1));
  horz->setValue(hPos);
  vert->setValue(vPos);
}

void TMainForm::PaintBox1MouseUp(QMouseEvent*) { Dragging = false; }

// --- Printing

TMainForm::TPrintDialogResult TMainForm::RunPrintDialog(QPrinter& printer) {
  if (!RunPrinterAndCopiesDialog(printer, PdfFileSuggestion(printer, QString::fromUtf8(kJobTitle)),
                                 this)) {
    return {};
  }
  return {true, printer.copyCount()};
}

void TMainForm::PrintBtnClick() {
  QPrinter& printer = services_.CurrentPrinter();
  const TPrintDialogResult choice = PrintDialog1 ? PrintDialog1(printer) : RunPrintDialog(printer);
  if (choice.Accepted) {
    printer.setDocName(QString::fromUtf8(kJobTitle));
    // The job says the copies to the queue itself (RunPrintJob); Qt's own count must not
    // multiply them again.
    printer.setCopyCount(1);
    if (!printer.isValid()) {
      ShowApplicationError(tr("Der gewählte Drucker ist ungültig."));
    } else {
      // What the job prints is fixed now; the worker composes from these copies (the
      // pictures share their pixels, which nothing changes while the controls are off).
      const int copies = choice.Copies;
      const zw::FixedCalibration calibration(Calibration().Current());
      const zw::TPaperDesign design = ReadDesign();
      // The design's paper on the chosen printer; the printer itself keeps its own.
      zw::DesignPage page = PageOfDesign(printer, design.PageSetup);
      if (!page.Supported) {
        const auto answer =
            QMessageBox::warning(this, windowTitle(),
                                 PaperNotTakenQuestion(printer.outputFormat() == QPrinter::PdfFormat
                                                           ? PrinterSetupDialog::PdfEntry()
                                                           : printer.printerName(),
                                                       design.PageSetup),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
          PaintBox1Paint();
          return;
        }
        page.Layout = printer.pageLayout();
      }
      const zw::TDibImage logo = LogoDib;
      const zw::TDibImage texture = TextureDib;
      const zw::ComposeCopies compose = [=](zw::PrintTarget& target, int composed,
                                            const zw::PrintProgress* progress) {
        return zw::PrintPages(target, composed, calibration, design, logo, texture,
                              zw::kPrintBandRows, progress);
      };
      const zw::PrintJobResult result = RunPrintInBackground(
          services_, this, zw::PrintJobSpecOf(printer, QString::fromUtf8(kJobTitle), page.Layout),
          copies, compose);
      ReportPrintResult(result, this);
    }
  }
  // Also after a cancelled dialog; another printer chosen there shows now.
  PaintBox1Paint();
}

void TMainForm::SetupBtnClick() {
  // A changed printer or paper shows at once (PrinterChanged), and a cancelled dialog
  // repaints as well.
  RunPrinterSetup(services_, this);
}
