// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtCanvas.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "canvas/DotSpans.h"
#include "codec/ScanlineKernels.h"
#include "qt/DibBlit.h"
#include "qt/DisplayFacts.h"
#include "qt/DotsOnImage.h"
#include "qt/RenderedText.h"

namespace zw {

namespace {

constexpr std::uint32_t kSrcCopy = SRCCOPY;
constexpr std::uint32_t kSrcPaint = 0x00EE0086;
constexpr std::uint32_t kSrcAnd = 0x008800C6;
constexpr std::uint32_t kSrcInvert = 0x00660046;
constexpr std::uint32_t kNotSrcCopy = 0x00330008;
constexpr std::uint32_t kDstInvert = 0x00550009;
constexpr std::uint32_t kBlackness = 0x00000042;
constexpr std::uint32_t kWhiteness = 0x00FF0062;

class QtCompatibleBitmap : public CompatibleBitmap {
 public:
  explicit QtCompatibleBitmap(QImage image) : Image(std::move(image)) {}
  QImage Image;
};

// QPrinter and QPdfWriter: the devices that drop a pen set right after a page begins.
bool IsPagedDevice(const QPaintDevice* device) {
  return dynamic_cast<const QPagedPaintDevice*>(device) != nullptr;
}

QPainter::CompositionMode PenComposition(PenMode mode) {
  switch (mode) {
    case PenMode::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case PenMode::Not:
      return QPainter::RasterOp_NotDestination;
    case PenMode::Copy:
      break;
  }
  return QPainter::CompositionMode_SourceOver;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, QtCanvasOptions options)
    : held_(painter, options.DeferWholeFill) {
  const QPaintDevice* device = painter.device();
  pageSize_ = options.PageSize;
  if (pageSize_.isEmpty() && device) pageSize_ = QSize(device->width(), device->height());
  bandTop_ = options.BandTop;
  dpiX_ = options.DpiX.value_or(device ? device->logicalDpiX() : 96);
  dpiY_ = options.DpiY.value_or(device ? device->logicalDpiY() : 96);
  technology_ = options.Tech.value_or(IsPagedDevice(device) ? Technology::RasterPrinter
                                                            : Technology::RasterDisplay);
  palette_ = options.Palette ? *options.Palette : ApplicationPalette();
  paged_ = IsPagedDevice(device);
  if (options.Pictures) converted_ = options.Pictures;
  drawPicture_ = std::move(options.DrawPicture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  OnNewPage();
}

// held_ writes what it still holds.
QtCanvas::~QtCanvas() = default;

void QtCanvas::OnNewPage() {
  QPainter& painter = held_.Painter();
  if (IsPagedDevice(painter.device())) painter.setPen(Qt::NoPen);
  ApplyPen();
}

void QtCanvas::ApplyPen() {
  held_.State().setPen(
      QPen(Resolve(penColor_), std::max(1, penWidth_), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

std::uint32_t QtCanvas::RasterCaps() const {
  return RC_BITBLT | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
}

int QtCanvas::ScreenBitsPerPixel() const { return ScreenDepth(); }

QColor QtCanvas::Resolve(TColor color) const {
  if (!IsSystemColor(color)) return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
  QPalette::ColorGroup group = QPalette::Active;
  QPalette::ColorRole role = QPalette::WindowText;
  switch (color & 0xFF) {
    case 0:   // scroll bar
    case 15:  // button face
      role = QPalette::Button;
      break;
    case 1:   // desktop
    case 4:   // menu
    case 10:  // active border
    case 11:  // inactive border
    case 30:  // menu bar
      role = QPalette::Window;
      break;
    case 2:   // active caption
    case 13:  // highlight
    case 27:  // gradient active caption
    case 29:  // menu highlight
      role = QPalette::Highlight;
      break;
    case 3:   // inactive caption
    case 28:  // gradient inactive caption
      role = QPalette::Mid;
      break;
    case 5:  // window
      role = QPalette::Base;
      break;
    case 9:   // caption text
    case 14:  // highlight text
      role = QPalette::HighlightedText;
      break;
    case 12:  // application workspace
    case 16:  // button shadow
      role = QPalette::Dark;
      break;
    case 17:  // grey text
    case 19:  // inactive caption text
      group = QPalette::Disabled;
      role = QPalette::WindowText;
      break;
    case 18:  // button text
      role = QPalette::ButtonText;
      break;
    case 20:  // button highlight
      role = QPalette::Light;
      break;
    case 21:  // 3D dark shadow
      role = QPalette::Shadow;
      break;
    case 22:  // 3D light
      role = QPalette::Midlight;
      break;
    case 23:  // tooltip text
      role = QPalette::ToolTipText;
      break;
    case 24:  // tooltip background
      role = QPalette::ToolTipBase;
      break;
    case 26:  // hot-tracked item
      role = QPalette::Link;
      break;
    default:  // 6 window frame, 7 menu text, 8 window text and anything unknown
      role = QPalette::WindowText;
      break;
  }
  return palette_.color(group, role);
}

void QtCanvas::SetPenColor(TColor color) {
  penColor_ = color;
  ApplyPen();
}

void QtCanvas::SetPenWidth(int width) {
  penWidth_ = width;
  ApplyPen();
}

BkMode QtCanvas::SetBkMode(BkMode mode) {
  const BkMode previous = bkMode_;
  bkMode_ = mode;
  return previous;
}

void QtCanvas::SetFont(const CanvasFont& font) { font_ = font; }

int QtCanvas::SetStretchMode(int mode) {
  const int previous = stretchMode_;
  stretchMode_ = mode;
  return previous;
}

void QtCanvas::FillPixels(const QRect& r, TColor color) {
  if (r.isEmpty()) return;
  const QRgb colour = Resolve(color).rgb();
  if (DeferFill(r, colour) || QueueFill(r, colour)) return;
  QPainter& painter = held_.Painter();  // an earlier held fill lies under this one
  if (FillDirectly(r, colour)) return;
  painter.setCompositionMode(PenComposition(penMode_));
  painter.fillRect(r.translated(0, -bandTop_), Resolve(color));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int w = right - left;
  const int h = bottom - top;
  if (w <= 0 || h <= 0) return;
  // The outline lies inside; the four bands and the interior do not overlap, so a raster
  // mode acts on each pixel once.
  // Outline and interior of one colour are one fill (the parts do not overlap, so a raster
  // mode still acts on each pixel once).
  if (Resolve(penColor_) == Resolve(brushColor_)) {
    FillPixels(QRect(left, top, w, h), penColor_);
    return;
  }
  const int pen = std::max(1, penWidth_);
  const int bx = std::min(pen, (w + 1) / 2);
  const int by = std::min(pen, (h + 1) / 2);
  FillPixels(QRect(left, top, w, by), penColor_);
  FillPixels(QRect(left, bottom - by, w, by), penColor_);
  if (h - 2 * by > 0) {
    FillPixels(QRect(left, top + by, bx, h - 2 * by), penColor_);
    FillPixels(QRect(right - bx, top + by, bx, h - 2 * by), penColor_);
    FillPixels(QRect(left + bx, top + by, w - 2 * bx, h - 2 * by), brushColor_);
  }
}

void QtCanvas::MoveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

void QtCanvas::LineTo(int x, int y) {
  const int x1 = currentX_;
  const int y1 = currentY_;
  currentX_ = x;
  currentY_ = y;
  const int pen = std::max(1, penWidth_);
  const int before = pen / 2;  // an even pen has its extra pixel on the top or left side
  if (y1 == y) {
    if (x1 == x) return;
    const int from = x > x1 ? x1 : x + 1;  // the end point is excluded
    FillPixels(QRect(from, y - before, std::abs(x - x1), pen), penColor_);
  } else if (x1 == x) {
    const int from = y > y1 ? y1 : y + 1;
    FillPixels(QRect(x - before, from, pen, std::abs(y - y1)), penColor_);
  } else {
    QPainter& painter = held_.Painter();
    painter.setCompositionMode(PenComposition(penMode_));
    painter.drawLine(x1, y1 - bandTop_, x, y - bandTop_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
}

void QtCanvas::Dot(int x, int y, int diameter) {
  if (paged_) {
    // On paper and in PDF the dot is a round cap on a line of no length: one short path per
    // dot, where pixel rows would bloat a page of thousands of dots.
    const int d = std::max(1, diameter);
    const double c = d / 2.0;
    QPainter& painter = held_.Painter();
    const QPen pen = painter.pen();
    painter.setPen(QPen(Resolve(penColor_), d, Qt::SolidLine, Qt::RoundCap));
    painter.setCompositionMode(PenComposition(penMode_));
    const QPointF centre(x - d / 2 + c, y - d / 2 + c - bandTop_);
    painter.drawLine(centre, centre);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(pen);
    return;
  }
  if (diameter != dotDiameter_ || dotShape_.empty()) {
    dotShape_ = DotSpans(0, 0, diameter);
    dotDiameter_ = diameter;
  }
  held_.Painter();  // a held-back fill lies under the dot
  int dx = 0;
  int dy = 0;
  if (QImage* image = DirectTarget(dx, dy); image && image->format() == QImage::Format_RGB32) {
    DotOnImage(*image, dotShape_, dx + x, dy + y - bandTop_, Resolve(penColor_).rgb(), penMode_);
    return;
  }
  for (const DotSpan& s : dotShape_)
    FillPixels(QRect(x + s.Left, y + s.Y, s.Right - s.Left, 1), penColor_);
}

void QtCanvas::DotRow(std::span<const int> xs, int y, int diameter) {
  int dx = 0;
  int dy = 0;
  QImage* image = paged_ ? nullptr : DirectTarget(dx, dy);
  if (!image || image->format() != QImage::Format_RGB32) {
    DeviceContext::DotRow(xs, y, diameter);
    return;
  }
  if (diameter != dotDiameter_ || dotShape_.empty()) {
    dotShape_ = DotSpans(0, 0, diameter);
    dotDiameter_ = diameter;
  }
  held_.Painter();  // a held-back fill lies under the dots
  DotsOnImage(*image, dotShape_, xs, dx, dy + y - bandTop_, Resolve(penColor_).rgb(), penMode_);
}

QFont QtCanvas::ToQFont(const CanvasFont& font) const {
  QFont f(QString::fromStdString(font.Name));
  f.setBold(font.Style.Bold);
  f.setItalic(font.Style.Italic);
  f.setUnderline(font.Style.Underline);
  f.setStrikeOut(font.Style.StrikeOut);
  if (font.Pitch == TFontPitch::fpFixed) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  if (font.Height < 0) {
    // A character height is the em height, which is what Qt's pixel size measures.
    f.setPixelSize(-font.Height);
  } else if (font.Height > 0) {
    // A cell height: find the em height whose ascent + descent comes closest.
    const int cell = font.Height;
    int size = cell;
    f.setPixelSize(size);
    for (int step = 0; step < 4; ++step) {
      const int got = QFontMetrics(f, held_.State().device()).height();
      if (got == cell || got <= 0) break;
      const int next = std::max(1, int(std::lround(double(size) * cell / got)));
      if (next == size) break;
      size = next;
      f.setPixelSize(size);
    }
  }
  return f;
}

int QtCanvas::TextHeight(const std::string&) {
  return QFontMetrics(ToQFont(font_), held_.State().device()).height();
}

int QtCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(ToQFont(font_), held_.State().device())
      .horizontalAdvance(QString::fromStdString(text));
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  QPainter& painter = held_.Painter();
  const QFont f = ToQFont(font_);
  const QFontMetrics metrics(f, painter.device());
  const QString s = QString::fromStdString(text);
  const int top = y - bandTop_;
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (bkMode_ == BkMode::Opaque) {
    painter.fillRect(QRect(x, top, metrics.horizontalAdvance(s), metrics.height()),
                     Resolve(brushColor_));
  }
  painter.setFont(f);
  painter.setPen(Resolve(font_.Color));
  const QPoint baseline(x, top + metrics.ascent());
  if (!DrawRenderedText(painter, baseline, s, f, metrics)) painter.drawText(baseline, s);
  ApplyPen();
}

void QtCanvas::DrawImage(const QRect& target, const QImage& image, const QRect& source,
                         std::uint32_t rop, bool smooth) {
  QPainter& painter = held_.Painter();
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop) {
    case kSrcCopy:
      break;
    case kSrcPaint:
      mode = QPainter::RasterOp_SourceOrDestination;
      break;
    case kSrcAnd:
      mode = QPainter::RasterOp_SourceAndDestination;
      break;
    case kSrcInvert:
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case kNotSrcCopy:
      mode = QPainter::RasterOp_NotSource;
      break;
    case kDstInvert:
      painter.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter.fillRect(target.translated(0, -bandTop_), Qt::black);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      return;
    case kBlackness:
    case kWhiteness:
      painter.fillRect(target.translated(0, -bandTop_), rop == kBlackness ? Qt::black : Qt::white);
      return;
    default:
      break;
  }
  painter.setCompositionMode(mode);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  if (drawPicture_) {
    drawPicture_(painter, target.translated(0, -bandTop_), image, source);
  } else {
    painter.drawImage(target.translated(0, -bandTop_), image, source);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

int QtCanvas::StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                            int srcWidth, int srcHeight, const std::uint8_t* bits,
                            const BitmapInfo& info, std::uint32_t rop) {
  const BitmapInfoHeader& h = info.bmiHeader;
  if (!bits || !IsDrawableDibHeader(h)) return GDI_ERROR;
  if (destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
  // Only the stored rows the source rectangle reaches are converted.
  const int lo = std::clamp(srcY, 0, h.biHeight);
  const int hi = int(std::clamp<std::int64_t>(std::int64_t(srcY) + srcHeight, 0, h.biHeight));
  if (hi <= lo) return 0;
  const std::uint8_t* rows = bits + std::int64_t(lo) * DibStride(h);
  // The image's top row is stored row hi − 1; the source's top row is srcY + srcHeight − 1.
  const QRect source(srcX, hi - srcY - srcHeight, srcWidth, srcHeight);
  const QRect target(x, y, destWidth, destHeight);
  const bool smooth = stretchMode_ == HALFTONE_STRETCH;
  int dx = 0;
  int dy = 0;
  // Pictures with alpha are blended by the painter; the direct paths only copy.
  if (rop == kSrcCopy && !smooth && h.biBitCount != 32) {
    if (QImage* dest = DirectTarget(dx, dy)) {
      // Tiles of a page are scaled straight into the page's scan lines: no converted copy
      // of the picture, no scaled image.
      const QRect device = target.translated(dx, dy - bandTop_);
      held_.BeforeCover();
      if (const auto painted = BlitDibRows(*dest, device, rows, info, hi - lo, source)) {
        held_.Covered(*painted);
        return srcHeight;
      }
    }
  }
  const QImage image = converted_->Get(rows, info, hi - lo);
  if (image.isNull()) return GDI_ERROR;
  DrawImage(target, image, source, rop, smooth);
  return srcHeight;
}

QImage* QtCanvas::DirectTarget(int& dx, int& dy) const {
  const QPainter& painter = held_.State();
  QPaintDevice* device = painter.device();
  if (!painter.isActive() || !device || device->devType() != QInternal::Image) return nullptr;
  if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) {
    return nullptr;
  }
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 &&
      image->format() != QImage::Format_ARGB32_Premultiplied) {
    return nullptr;
  }
  if (painter.hasClipping() || painter.opacity() != 1.0) return nullptr;
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate) return nullptr;
  const qreal tx = t.dx();
  const qreal ty = t.dy();
  if (tx != std::trunc(tx) || ty != std::trunc(ty) || std::abs(tx) > 0x7fff ||
      std::abs(ty) > 0x7fff) {
    return nullptr;
  }
  dx = int(tx);
  dy = int(ty);
  return image;
}

int QtCanvas::SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY,
                                int startScan, int numScans, const std::uint8_t* bits,
                                const BitmapInfo& info) {
  const BitmapInfoHeader& h = info.bmiHeader;
  if (!bits || !IsDrawableDibHeader(h) || numScans <= 0 || width <= 0 || height <= 0) return 0;
  // The bits hold stored rows startScan … startScan + numScans − 1; of those, the rows of
  // the source rectangle (srcY … srcY + height − 1, from the bottom) are drawn 1:1.
  const int lo = std::max(srcY, startScan);
  const int hi =
      int(std::min<std::int64_t>(std::int64_t(srcY) + height, std::int64_t(startScan) + numScans));
  if (hi <= lo) return 0;
  const int imageTop = startScan + numScans - hi;
  const int destTop = y + (srcY + height - hi);
  const QRect source(srcX, imageTop, width, hi - lo);
  const QRect target(x, destTop, width, hi - lo);
  int dx = 0;
  int dy = 0;
  QImage* dest = h.biBitCount != 32 ? DirectTarget(dx, dy) : nullptr;
  if (dest != nullptr) {
    // The rows of a picture on screen arrive one at a time: written straight into the
    // image, with no image made for each.
    const QRect device = target.translated(dx, dy - bandTop_);
    held_.BeforeCover();
    held_.Covered(CopyDibRows(*dest, device, bits, info, numScans, source));
    return numScans;
  }
  const QImage image = DibRowsToImage(bits, info, numScans);
  if (image.isNull()) return 0;
  DrawImage(target, image, source, kSrcCopy, false);
  return numScans;
}

PaletteHandle QtCanvas::SelectPalette(PaletteHandle palette, bool) {
  // Every Qt surface is true colour: palettes only need to be handed back.
  const PaletteHandle previous = palette_handle_;
  palette_handle_ = palette;
  return previous;
}

std::unique_ptr<CompatibleBitmap> QtCanvas::CreateCompatibleBitmap(int width, int height) {
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxImagePixels) return nullptr;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  image.fill(Qt::black);
  return std::make_unique<QtCompatibleBitmap>(std::move(image));
}

int QtCanvas::SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans,
                        const std::uint8_t* bits, const BitmapInfo& info) {
  auto* target = dynamic_cast<QtCompatibleBitmap*>(&bitmap);
  if (!target) return 0;
  const QImage rows = DibRowsToImage(bits, info, numScans);
  if (rows.isNull()) return 0;
  // Device bitmaps count rows from the top; stored row s is row height − 1 − s.
  QPainter p(&target->Image);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QPoint(0, target->Image.height() - startScan - numScans), rows);
  return numScans;
}

bool QtCanvas::StretchBlt(int x, int y, int destWidth, int destHeight,
                          const CompatibleBitmap& source, int srcX, int srcY, int srcWidth,
                          int srcHeight, std::uint32_t rop) {
  const auto* bitmap = dynamic_cast<const QtCompatibleBitmap*>(&source);
  if (!bitmap) return false;
  DrawImage(QRect(x, y, destWidth, destHeight), bitmap->Image,
            QRect(srcX, srcY, srcWidth, srcHeight), rop, stretchMode_ == HALFTONE_STRETCH);
  return true;
}

bool QtCanvas::CopyPixels(int srcX, int srcY, int width, int height, int destX, int destY) {
  int dx = 0;
  int dy = 0;
  QImage* image = DirectTarget(dx, dy);
  if (!image) return false;
  if (width <= 0 || height <= 0) return true;
  // Device coordinates, wide enough that no sum wraps.
  const std::int64_t sx = std::int64_t(srcX) + dx;
  const std::int64_t sy = std::int64_t(srcY) + dy - bandTop_;
  const std::int64_t tx = std::int64_t(destX) + dx;
  const std::int64_t ty = std::int64_t(destY) + dy - bandTop_;
  const std::int64_t left = std::max<std::int64_t>(tx, 0);
  const std::int64_t top = std::max<std::int64_t>(ty, 0);
  const std::int64_t right = std::min<std::int64_t>(tx + width, image->width());
  const std::int64_t bottom = std::min<std::int64_t>(ty + height, image->height());
  if (left >= right || top >= bottom) return true;  // nothing of it on the device
  const std::int64_t fromX = sx + (left - tx);
  const std::int64_t fromY = sy + (top - ty);
  const std::int64_t w = right - left;
  const std::int64_t h = bottom - top;
  if (fromX < 0 || fromY < 0 || fromX + w > image->width() || fromY + h > image->height()) {
    return false;
  }
  const QRect from{int(fromX), int(fromY), int(w), int(h)};
  const QRect to{int(left), int(top), int(w), int(h)};
  // Under a held-back fill only pixels drawn since are copied as they are.
  held_.BeforeCopy(from, to);
  uchar* bits = image->bits();
  const qsizetype stride = image->bytesPerLine();
  const auto line = [&](std::int64_t y, std::int64_t x) {
    return bits + y * stride + x * qsizetype(sizeof(QRgb));
  };
  const auto copy = [&](std::int64_t r, bool streaming) {
    CopyRow(reinterpret_cast<QRgb*>(line(top + r, left)),
            reinterpret_cast<const QRgb*>(line(fromY + r, fromX)), int(w), streaming);
  };
  const bool overlapping =
      fromX < left + w && left < fromX + w && fromY < top + h && top < fromY + h;
  if (overlapping) {
    // Copied in the order that reads every row before it is written.
    if (fromY < top) {
      for (std::int64_t r = h - 1; r >= 0; --r) copy(r, false);
    } else {
      for (std::int64_t r = 0; r < h; ++r) copy(r, false);
    }
    return true;
  }
  const bool streaming = StreamsStores(std::size_t(image->sizeInBytes()), w, h);
  for (std::int64_t r = 0; r < h; ++r) copy(r, streaming);
  EndStreaming(streaming);
  return true;
}

// Solid fills of an RGB32 page in the pen's raster mode, written straight into the scan lines:
// the same pixels as QPainter's fillRect (opaque colour, XOR and NOT keep the alpha byte at
// 0xFF), without its per-call set-up, which the many short lines of a page pay again and again.
bool QtCanvas::FillDirectly(const QRect& r, QRgb colour) {
  int dx = 0;
  int dy = 0;
  QImage* image = DirectTarget(dx, dy);
  if (!image || image->format() != QImage::Format_RGB32) return false;
  const QRect device = r.translated(dx, dy - bandTop_) & image->rect();
  if (device.isEmpty()) return true;
  uchar* bits = image->bits();
  const qsizetype stride = image->bytesPerLine();
  const int w = device.width();
  const auto row = [&](int y) {
    return reinterpret_cast<QRgb*>(bits + y * stride) + device.left();
  };
  switch (penMode_) {
    case PenMode::Copy:
      // QPainter's own fill is as fast where the image stays in the caches.
      if (!StreamsStores(std::size_t(image->sizeInBytes()), w, device.height())) return false;
      for (int y = device.top(); y <= device.bottom(); ++y) FillRow(row(y), w, colour, true);
      EndStreaming(true);
      break;
    case PenMode::Xor:
      for (int y = device.top(); y <= device.bottom(); ++y) XorRow(row(y), w, colour);
      break;
    case PenMode::Not:
      for (int y = device.top(); y <= device.bottom(); ++y) InvertRow(row(y), w);
      break;
  }
  return true;
}

bool QtCanvas::QueueFill(const QRect& r, QRgb colour) {
  if (!held_.Enabled()) return false;
  int dx = 0;
  int dy = 0;
  QImage* image = DirectTarget(dx, dy);
  if (!image || image->format() != QImage::Format_RGB32) return false;
  return held_.Queue(*image, r.translated(dx, dy - bandTop_) & image->rect(), colour, penMode_);
}

bool QtCanvas::DeferFill(const QRect& r, QRgb colour) {
  if (!held_.Enabled() || penMode_ != PenMode::Copy) return false;
  int dx = 0;
  int dy = 0;
  QImage* image = DirectTarget(dx, dy);
  if (!image || image->format() != QImage::Format_RGB32) return false;
  if (!r.translated(dx, dy - bandTop_).contains(image->rect())) return false;
  return held_.Hold(*image, colour);
}

}  // namespace zw
