#include "qt/PreviewPainter.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>

#include "qt/QtCanvas.h"
#include "render/ComposePage.h"

namespace zw {

namespace {

// Passes every call on, except pictures whose destination lies wholly outside the area
// being painted: those would change no pixel there, while converting them is nearly all
// the cost of a texture page. They report what a drawn picture reports, so picture drawing
// takes the same path either way.
class AreaCanvas : public DeviceContext {
 public:
  AreaCanvas(DeviceContext& inner, const QRect& area) : in_(inner), area_(area) {}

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
    if (bits && srcWidth > 0 && srcHeight > 0 && Outside(x, y, destWidth, destHeight)) {
      return srcHeight;
    }
    return in_.StretchDIBits(x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, bits,
                             info, rop);
  }
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override {
    if (bits && numScans > 0 && Outside(x, y, width, height)) return numScans;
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
    if (Outside(x, y, destWidth, destHeight)) return true;
    return in_.StretchBlt(x, y, destWidth, destHeight, source, srcX, srcY, srcWidth, srcHeight,
                          rop);
  }

 private:
  // A destination that is not empty and shares no pixel with the area.
  bool Outside(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return false;  // let the device decide what nothing means
    const std::int64_t right = std::int64_t(x) + w;
    const std::int64_t bottom = std::int64_t(y) + h;
    return right <= area_.left() || x > area_.right() || bottom <= area_.top() ||
           y > area_.bottom();
  }

  DeviceContext& in_;
  QRect area_;
};

void Compose(QPainter& painter, const QRect& area, const TPageScale& scale, int bandTop,
             const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture) {
  QtCanvasOptions options;
  options.PageSize = QSize(scale.PageWidth, scale.PageHeight);
  options.BandTop = bandTop;
  options.DpiX = scale.Dpi;
  options.DpiY = scale.Dpi;
  options.Tech = Technology::RasterDisplay;
  QtCanvas canvas(painter, options);
  AreaCanvas clipped(canvas, area);
  ComposePage(clipped, scale, design, logo, texture);
}

}  // namespace

void PaintPreviewArea(QPainter& painter, const QRect& area, const TPageScale& scale,
                      const TPageScale& deviceScale, double dpr, const TPaperDesign& design,
                      const TDibImage& logo, const TDibImage& texture) {
  const QRect page(0, 0, scale.PageWidth, scale.PageHeight);
  const QRect logical = area.intersected(page);
  if (logical.isEmpty()) return;

  if (!(dpr > 1.0) || !std::isfinite(dpr)) {
    painter.save();
    painter.setClipRect(logical, Qt::IntersectClip);
    Compose(painter, logical, scale, 0, design, logo, texture);
    painter.restore();
    return;
  }

  // The device pixels under the logical area, rounded outward.
  const int left = int(std::floor(logical.left() * dpr));
  const int top = int(std::floor(logical.top() * dpr));
  const int right = int(std::ceil((logical.right() + 1) * dpr));
  const int bottom = int(std::ceil((logical.bottom() + 1) * dpr));
  const QRect device(left, top, right - left, bottom - top);
  QImage image(device.size(), QImage::Format_RGB32);
  if (image.isNull()) return;
  // The device page can be a pixel short of the logical one times the ratio.
  image.fill(Qt::white);
  {
    QPainter imagePainter(&image);
    // Rows move with the band top; columns with the painter's translation.
    imagePainter.translate(-left, 0);
    Compose(imagePainter, device, deviceScale, top, design, logo, texture);
  }
  painter.save();
  painter.setClipRect(logical, Qt::IntersectClip);
  painter.drawImage(QRectF(left / dpr, top / dpr, device.width() / dpr, device.height() / dpr),
                    image, QRectF(image.rect()));
  painter.restore();
}

}  // namespace zw
