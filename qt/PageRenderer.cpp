#include "qt/PageRenderer.h"

#include <QPainter>
#include <algorithm>

#include "canvas/CullingCanvas.h"
#include "qt/QtCanvas.h"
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

// The page as raster bands drawn 1:1, so the raster modes of merged lines act as on screen
// while only one band is held at a time.
bool PrintBands(QPainter& painter, const TPageScale& scale, int dpiY, int bandRows,
                const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture) {
  const int w = scale.PageWidth;
  const int h = scale.PageHeight;
  if (w <= 0 || h <= 0) return true;
  // Combined colours must arrive as composed: no lossy compression of the bands.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  // One band's memory serves every band: a fresh image per band would be mapped and faulted
  // in anew each time, which costs more than composing it.
  QImage memory(w, std::min(bandRows, h), QImage::Format_RGB32);
  if (memory.isNull()) return false;
  for (int top = 0; top < h; top += bandRows) {
    const int rows = std::min(bandRows, h - top);
    // The last, shorter band is the top of the same memory (not a copy, which would detach).
    QImage last;
    if (rows != memory.height()) {
      last = QImage(memory.bits(), w, rows, memory.bytesPerLine(), memory.format());
    }
    QImage& band = last.isNull() ? memory : last;
    ComposeBand(band, top, scale, Technology::RasterPrinter, dpiY, design, logo, texture);
    painter.drawImage(QPoint(0, top), band);
  }
  return true;
}

void PrintVectors(QPainter& painter, const TPageScale& scale, int dpiY, const TPaperDesign& design,
                  const TDibImage& logo, const TDibImage& texture) {
  QtCanvas canvas(painter, CanvasOptions(scale, Technology::RasterPrinter, dpiY));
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
                       int bandRows) {
  if (!target.Begin()) return PrintError{PrintErrc::CannotBegin};
  const bool raster = LinesMergeWithTexture(design, texture);
  bandRows = std::max(bandRows, 1);
  int pages = 0;
  for (int copy = 1; copy <= copies; ++copy) {
    const PrinterPage page = target.Page();
    const TPageScale scale = PrinterPageScale(page, calibration);
    if (raster) {
      if (!PrintBands(target.Painter(), scale, page.LogPixelsY, bandRows, design, logo, texture)) {
        target.End();
        return PrintError{PrintErrc::NoMemoryForBand, pages};
      }
    } else {
      PrintVectors(target.Painter(), scale, page.LogPixelsY, design, logo, texture);
    }
    ++pages;
    if (copy < copies && !target.NewPage()) {
      target.End();
      return PrintError{PrintErrc::NewPageRefused, pages};
    }
  }
  if (!target.End()) return PrintError{PrintErrc::CannotFinish, pages};
  return pages;
}

}  // namespace zw
