// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PageRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdint>

#include "canvas/CullingCanvas.h"
#include "qt/ConvertedDibCache.h"
#include "qt/QtCanvas.h"
#include "qt/ReusedBandCopies.h"
#include "render/ComposePage.h"

namespace zw {

namespace {

QtCanvasOptions CanvasOptions(const TPageScale& scale, Technology technology, int dpiY) {
  QtCanvasOptions o;
  o.PageSize = QSize(scale.PageWidth, scale.PageHeight);
  o.DpiX = scale.Dpi;
  o.DpiY = dpiY;
  o.Tech = technology;
  return o;
}

// Printed pages take the printer's picture path also when they are composed on an image.
Technology TechnologyOf(const TPageScale& scale) {
  return scale.Zoomed ? Technology::RasterDisplay : Technology::RasterPrinter;
}

void ComposeBand(QImage& image, int top, const TPageScale& scale, Technology technology, int dpiY,
                 const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture) {
  QPainter painter(&image);
  QtCanvasOptions options = CanvasOptions(scale, technology, dpiY);
  options.BandTop = top;
  options.DeferWholeFill = true;  // the painter is the composition's alone
  QtCanvas canvas(painter, options);
  // Pictures wholly above or below the band are left out: converting a whole picture for
  // every tile of every band is most of a banded page's time.
  CullingCanvas band = CullingCanvas::Band(canvas, top, image.height(), CullingCanvas::kDIBCalls);
  ComposePage(band, scale, design, logo, texture);
}

// How far a print job is, in steps of work, and whether it is to stop.
class JobSteps {
 public:
  explicit JobSteps(const PrintProgress* progress) : progress_(progress) {}

  bool Cancelled() const { return progress_ && progress_->Cancelled(); }
  // The steps the whole job is expected to take; ending the job is one more.
  void Expect(std::int64_t steps) { total_ = std::max<std::int64_t>(steps, 0) + 1; }
  void Done(std::int64_t steps) {
    done_ += steps;
    // Below 1000 until the job has ended, also should a copy take more than expected.
    Report(int(std::min<std::int64_t>(999, done_ * 1000 / total_)));
  }
  void Ended() { Report(1000); }

 private:
  void Report(int permille) {
    if (permille <= reported_ || !progress_ || !progress_->Report) return;
    reported_ = permille;
    progress_->Report(permille);
  }

  const PrintProgress* progress_;
  std::int64_t total_ = 1;
  std::int64_t done_ = 0;
  int reported_ = 0;
};

// Composing a band is the work; drawing a kept band again costs almost nothing beside it.
constexpr std::int64_t kComposedBandSteps = 32;

int BandCount(const TPageScale& scale, int bandRows) {
  if (scale.PageWidth <= 0 || scale.PageHeight <= 0) return 0;
  return int((std::int64_t(scale.PageHeight) + bandRows - 1) / bandRows);
}

enum class PageOutcome { Done, NoMemory, Cancelled };

// The raster pages of one job: the one band memory every band is composed in, and the bands
// kept for further copies where the engine allows (ReusedBandCopies).
class RasterPages {
 public:
  explicit RasterPages(int bandRows) : bandRows_(bandRows) {}

  // The page as raster bands drawn 1:1, so the raster modes of merged lines act as on screen
  // while only one band is held at a time.
  PageOutcome Print(QPainter& painter, const TPageScale& scale, int dpiY,
                    const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                    JobSteps& steps) {
    const int w = scale.PageWidth;
    const int h = scale.PageHeight;
    if (w <= 0 || h <= 0) return PageOutcome::Done;
    // Combined colours must arrive as composed: no lossy compression of the bands. Set alike
    // for every band and copy.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const bool reuse = ReusedBandCopies::DrawsByReference(painter);
    if (reuse && kept_.HoldsPage(scale, dpiY, bandRows_)) {
      for (int i = 0; i < kept_.Bands(); ++i) {
        if (steps.Cancelled()) return PageOutcome::Cancelled;
        kept_.DrawAgain(painter, i);
      }
      steps.Done(1);
      return PageOutcome::Done;
    }
    // Forgotten before the memory they lie in may go.
    kept_.Start(scale, dpiY, bandRows_);
    const int memoryRows = std::min(bandRows_, h);
    // One band's memory serves every band: a fresh image per band would be mapped and faulted
    // in anew each time, which costs more than composing it.
    if (memory_.width() != w || memory_.height() != memoryRows) {
      memory_ = QImage();
      memory_ = QImage(w, memoryRows, QImage::Format_RGB32);
      if (memory_.isNull()) return PageOutcome::NoMemory;
    }
    for (int top = 0; top < h; top += bandRows_) {
      if (steps.Cancelled()) return PageOutcome::Cancelled;
      const int rows = std::min(bandRows_, h - top);
      // Asked afresh for every band: where an engine kept the band drawn last (a QPicture
      // does), the memory is shared and asking detaches it.
      uchar* bits = memory_.bits();
      // A band that is not the whole memory is an image over its top rows, never a copy.
      QImage over;
      if (reuse || rows != memory_.height()) {
        over = QImage(bits, w, rows, memory_.bytesPerLine(), memory_.format());
      }
      ComposeBand(over.isNull() ? memory_ : over, top, scale, Technology::RasterPrinter, dpiY,
                  design, logo, texture);
      if (reuse) {
        // Each kept band is an image, and so a cache key, of its own.
        painter.drawImage(QPoint(0, top), over);
        kept_.Keep(over, top);
      } else if (over.isNull()) {
        painter.drawImage(QPoint(0, top), memory_);
      } else {
        // The memory itself, whose next writer detaches it from an engine that kept it.
        painter.drawImage(QRect(0, top, w, rows), memory_, QRect(0, 0, w, rows));
      }
      steps.Done(kComposedBandSteps);
    }
    if (reuse) kept_.Complete();
    return PageOutcome::Done;
  }

 private:
  int bandRows_;
  QImage memory_;
  ReusedBandCopies kept_;
};

void PrintVectors(QPainter& painter, const TPageScale& scale, int dpiY, const TPaperDesign& design,
                  const TDibImage& logo, const TDibImage& texture, ConvertedDibCache& pictures) {
  QtCanvasOptions options = CanvasOptions(scale, Technology::RasterPrinter, dpiY);
  options.Pictures = &pictures;
  QtCanvas canvas(painter, options);
  canvas.OnNewPage();
  ComposePage(canvas, scale, design, logo, texture);
}

}  // namespace

void ComposeOnImage(QImage& image, int top, const TPageScale& scale, const TPaperDesign& design,
                    const TDibImage& logo, const TDibImage& texture) {
  ComposeBand(image, top, scale, TechnologyOf(scale), scale.Dpi, design, logo, texture);
}

QImage RenderPageToImage(const TPageScale& scale, const TPaperDesign& design, const TDibImage& logo,
                         const TDibImage& texture) {
  if (scale.PageWidth <= 0 || scale.PageHeight <= 0) return {};
  QImage image(scale.PageWidth, scale.PageHeight, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const int dpm = int(scale.Dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  ComposeOnImage(image, 0, scale, design, logo, texture);
  return image;
}

bool LinesMergeWithTexture(const TPaperDesign& design, const TDibImage& texture) {
  return HasPicture(texture) && design.LineMerge != TLineMerge::lmNone;
}

PrintResult PrintPages(PrintTarget& target, int copies, const CalibrationSource& calibration,
                       const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                       int bandRows, const PrintProgress* progress) {
  if (!target.Begin()) return PrintError{PrintErrc::CannotBegin, 0};
  JobSteps steps(progress);
  int pages = 0;
  // Ends the job with what it has, so the device is released.
  const auto cancel = [&] {
    target.End();
    return PrintError{PrintErrc::Cancelled, pages};
  };
  if (steps.Cancelled()) return cancel();
  const bool raster = LinesMergeWithTexture(design, texture);
  bandRows = std::max(bandRows, 1);
  RasterPages rasterPages(bandRows);
  // Vector pages convert each picture once for the whole job.
  ConvertedDibCache pictures;
  for (int copy = 1; copy <= copies; ++copy) {
    const PrinterPage page = target.Page();
    const TPageScale scale = PrinterPageScale(page, calibration);
    if (copy == 1) {
      // Raster: the bands of the first copy and one step for each copy drawn again, or the
      // bands of every copy where they are composed again; vectors: a step per copy.
      const std::int64_t bands = raster ? BandCount(scale, bandRows) : 0;
      if (!raster) {
        steps.Expect(copies);
      } else if (ReusedBandCopies::DrawsByReference(target.Painter())) {
        steps.Expect(bands * kComposedBandSteps + copies - 1);
      } else {
        steps.Expect(bands * kComposedBandSteps * copies);
      }
    }
    if (raster) {
      switch (rasterPages.Print(target.Painter(), scale, page.LogPixelsY, design, logo, texture,
                                steps)) {
        case PageOutcome::Done:
          break;
        case PageOutcome::NoMemory:
          target.End();
          return PrintError{PrintErrc::NoMemoryForBand, pages};
        case PageOutcome::Cancelled:
          return cancel();
      }
    } else {
      PrintVectors(target.Painter(), scale, page.LogPixelsY, design, logo, texture, pictures);
      // Qt's PDF engine begins a page with the brush and pen it last drew with. Each copy's
      // page ends with neither, handed to the engine by drawing nothing, so every page of the
      // job begins as the first and reads byte for byte as it, which a PDF then holds once
      // (ShareIdenticalObjects). A single copy stays as it always was.
      if (copies > 1) {
        QPainter& painter = target.Painter();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::NoPen);
        painter.drawPath(QPainterPath());
      }
      steps.Done(1);
    }
    ++pages;
    if (copy < copies) {
      // Before the next page is begun, so a cancelled job holds no empty page.
      if (steps.Cancelled()) return cancel();
      if (!target.NewPage()) {
        target.End();
        return PrintError{PrintErrc::NewPageRefused, pages};
      }
    }
  }
  if (!target.End()) return PrintError{PrintErrc::CannotFinish, pages};
  steps.Ended();
  return pages;
}

}  // namespace zw
