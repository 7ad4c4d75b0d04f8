#include "qt/PageRenderer.h"

#include <QPainter>
#include <algorithm>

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

// The canvas of one band: every call goes to the band's canvas, except pictures whose
// destination lies wholly above or below the band. Those would change no pixel of it, yet
// converting a whole picture for every tile of every band is most of a banded page's time.
// They report what a drawn picture reports, so picture drawing takes the same path.
class BandCanvas : public DeviceContext {
 public:
  BandCanvas(DeviceContext& inner, int top, int rows) : in_(inner), top_(top), end_(top + rows) {}

  int LogPixelsX() const override { return in_.LogPixelsX(); }
  int LogPixelsY() const override { return in_.LogPixelsY(); }
  int HorzRes() const override { return in_.HorzRes(); }
  int VertRes() const override { return in_.VertRes(); }
  Technology GetTechnology() const override { return in_.GetTechnology(); }
  std::uint32_t RasterCaps() const override { return in_.RasterCaps(); }

  void SetPenColor(TColor color) override { in_.SetPenColor(color); }
  void SetPenWidth(int width) override { in_.SetPenWidth(width); }
  void SetPenMode(PenMode mode) override { in_.SetPenMode(mode); }
  void SetBrushColor(TColor color) override { in_.SetBrushColor(color); }
  BkMode SetBkMode(BkMode mode) override { return in_.SetBkMode(mode); }
  void SetFont(const CanvasFont& font) override { in_.SetFont(font); }
  int SetStretchMode(int mode) override { return in_.SetStretchMode(mode); }

  void Rectangle(int left, int top, int right, int bottom) override {
    in_.Rectangle(left, top, right, bottom);
  }
  void MoveTo(int x, int y) override { in_.MoveTo(x, y); }
  void LineTo(int x, int y) override { in_.LineTo(x, y); }
  int TextHeight(const std::string& text) override { return in_.TextHeight(text); }
  void TextOut(int x, int y, const std::string& text) override { in_.TextOut(x, y, text); }

  int StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                    int srcHeight, const std::uint8_t* bits, const BitmapInfo& info,
                    std::uint32_t rop) override {
    if (bits && destWidth > 0 && srcWidth > 0 && srcHeight > 0 && Outside(y, destHeight)) {
      return srcHeight;
    }
    return in_.StretchDIBits(x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, bits,
                             info, rop);
  }
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override {
    if (bits && width > 0 && numScans > 0 && Outside(y, height)) return numScans;
    return in_.SetDIBitsToDevice(x, y, width, height, srcX, srcY, startScan, numScans, bits, info);
  }

  PaletteHandle SelectPalette(PaletteHandle palette, bool forceBackground) override {
    return in_.SelectPalette(palette, forceBackground);
  }
  int RealizePalette() override { return in_.RealizePalette(); }
  std::unique_ptr<CompatibleBitmap> CreateCompatibleBitmap(int width, int height) override {
    return in_.CreateCompatibleBitmap(width, height);
  }
  int SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans, const std::uint8_t* bits,
                const BitmapInfo& info) override {
    return in_.SetDIBits(bitmap, startScan, numScans, bits, info);
  }
  bool StretchBlt(int x, int y, int destWidth, int destHeight, const CompatibleBitmap& source,
                  int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override {
    return in_.StretchBlt(x, y, destWidth, destHeight, source, srcX, srcY, srcWidth, srcHeight,
                          rop);
  }

 private:
  // Rows y … y + height − 1 miss the band entirely.
  bool Outside(int y, int height) const {
    return height > 0 && (std::int64_t(y) + height <= top_ || y >= end_);
  }

  DeviceContext& in_;
  std::int64_t top_;
  std::int64_t end_;
};

void ComposeBand(QImage& image, int top, const TPageScale& scale, Technology technology, int dpiY,
                 const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture) {
  QPainter painter(&image);
  QtCanvasOptions options = CanvasOptions(scale, technology, dpiY);
  options.BandTop = top;
  QtCanvas canvas(painter, options);
  BandCanvas band(canvas, top, image.height());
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
  for (int top = 0; top < h; top += bandRows) {
    QImage band(w, std::min(bandRows, h - top), QImage::Format_RGB32);
    if (band.isNull()) return false;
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
  PrintResult result;
  if (!target.Begin()) {
    result.Error = "the print job could not begin";
    return result;
  }
  const bool raster = LinesMergeWithTexture(design, texture);
  bandRows = std::max(bandRows, 1);
  for (int copy = 1; copy <= copies; ++copy) {
    const PrinterPage page = target.Page();
    const TPageScale scale = PrinterPageScale(page, calibration);
    if (raster) {
      if (!PrintBands(target.Painter(), scale, page.LogPixelsY, bandRows, design, logo, texture)) {
        target.End();
        result.Error = "no memory for a band of the page";
        return result;
      }
    } else {
      PrintVectors(target.Painter(), scale, page.LogPixelsY, design, logo, texture);
    }
    ++result.Pages;
    if (copy < copies && !target.NewPage()) {
      target.End();
      result.Error = "the printer refused a new page";
      return result;
    }
  }
  if (!target.End()) {
    result.Error = "the print job could not be finished";
    return result;
  }
  result.Ok = true;
  return result;
}

}  // namespace zw
