#include "qt/QtCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "image/ScreenInfo.h"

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

// Larger bitmaps than this are refused: a QImage of more pixels cannot be made anyway.
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 28;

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

std::int64_t RowBytes(const BitmapInfoHeader& h) {
  return (std::int64_t(h.biWidth) * h.biBitCount + 31) / 32 * 4;
}

bool IsReadableHeader(const BitmapInfoHeader& h) {
  const int bc = h.biBitCount;
  if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return false;
  if (h.biCompression != 0 || h.biWidth <= 0 || h.biHeight <= 0) return false;
  return std::int64_t(h.biWidth) * h.biHeight <= kMaxImagePixels;
}

QRgb Expand555(std::uint16_t v) {
  auto five = [](int x) { return (x << 3) | (x >> 2); };
  return qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
}

}  // namespace

QImage DibRowsToImage(const std::uint8_t* bits, const BitmapInfo& info, int rows) {
  const BitmapInfoHeader& h = info.bmiHeader;
  if (!bits || rows <= 0 || !IsReadableHeader(h)) return {};
  const int width = h.biWidth;
  const std::int64_t stride = RowBytes(h);
  QImage image(width, rows, QImage::Format_RGB32);
  if (image.isNull()) return {};

  QRgb table[256];
  int colors = 0;
  if (h.biBitCount <= 8) {
    const int full = 1 << h.biBitCount;
    colors = h.biClrUsed > 0 ? std::min<int>(int(std::min<std::uint32_t>(h.biClrUsed, 256)), full)
                             : full;
    for (int i = 0; i < 256; ++i) {
      const RgbQuad& q = info.bmiColors[std::size_t(i)];
      table[i] = i < colors ? qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue) : qRgb(0, 0, 0);
    }
  }

  for (int i = 0; i < rows; ++i) {
    const std::uint8_t* in = bits + std::int64_t(rows - 1 - i) * stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(i));
    switch (h.biBitCount) {
      case 1:
        for (int x = 0; x < width; ++x) out[x] = table[(in[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (int x = 0; x < width; ++x) {
          out[x] = table[(x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4];
        }
        break;
      case 8:
        for (int x = 0; x < width; ++x) out[x] = table[in[x]];
        break;
      case 16:
        for (int x = 0; x < width; ++x) {
          out[x] = Expand555(std::uint16_t(in[2 * x] | (in[2 * x + 1] << 8)));
        }
        break;
      case 24:
        for (int x = 0; x < width; ++x) out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        break;
      case 32:
        for (int x = 0; x < width; ++x) out[x] = qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
        break;
    }
  }
  return image;
}

void InstallQtScreenDepthProvider() {
  SetScreenBitsPerPixelProvider([] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
  });
}

QtCanvas::QtCanvas(QPainter& painter, QtCanvasOptions options) : painter_(painter) {
  const QPaintDevice* device = painter.device();
  pageSize_ = options.PageSize;
  if (pageSize_.isEmpty() && device) pageSize_ = QSize(device->width(), device->height());
  bandTop_ = options.BandTop;
  dpiX_ = options.DpiX.value_or(device ? device->logicalDpiX() : 96);
  dpiY_ = options.DpiY.value_or(device ? device->logicalDpiY() : 96);
  technology_ = options.Tech.value_or(IsPagedDevice(device) ? Technology::RasterPrinter
                                                            : Technology::RasterDisplay);
  palette_ = options.Palette.value_or(QGuiApplication::palette());
  painter_.setRenderHint(QPainter::Antialiasing, false);
  OnNewPage();
}

void QtCanvas::OnNewPage() {
  if (IsPagedDevice(painter_.device())) painter_.setPen(Qt::NoPen);
  ApplyPen();
}

void QtCanvas::ApplyPen() {
  painter_.setPen(
      QPen(Resolve(penColor_), std::max(1, penWidth_), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

std::uint32_t QtCanvas::RasterCaps() const {
  return RC_BITBLT | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
}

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
  painter_.setCompositionMode(PenComposition(penMode_));
  painter_.fillRect(r.translated(0, -bandTop_), Resolve(color));
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int w = right - left;
  const int h = bottom - top;
  if (w <= 0 || h <= 0) return;
  // The outline lies inside; the four bands and the interior do not overlap, so a raster
  // mode acts on each pixel once.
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
    painter_.setCompositionMode(PenComposition(penMode_));
    painter_.drawLine(x1, y1 - bandTop_, x, y - bandTop_);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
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
      const int got = QFontMetrics(f, painter_.device()).height();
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
  return QFontMetrics(ToQFont(font_), painter_.device()).height();
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const QFont f = ToQFont(font_);
  const QFontMetrics metrics(f, painter_.device());
  const QString s = QString::fromStdString(text);
  const int top = y - bandTop_;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (bkMode_ == BkMode::Opaque) {
    painter_.fillRect(QRect(x, top, metrics.horizontalAdvance(s), metrics.height()),
                      Resolve(brushColor_));
  }
  painter_.setFont(f);
  painter_.setPen(Resolve(font_.Color));
  painter_.drawText(QPoint(x, top + metrics.ascent()), s);
  ApplyPen();
}

void QtCanvas::DrawImage(const QRect& target, const QImage& image, const QRect& source,
                         std::uint32_t rop, bool smooth) {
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
      painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter_.fillRect(target.translated(0, -bandTop_), Qt::black);
      painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
      return;
    case kBlackness:
    case kWhiteness:
      painter_.fillRect(target.translated(0, -bandTop_), rop == kBlackness ? Qt::black : Qt::white);
      return;
    default:
      break;
  }
  painter_.setCompositionMode(mode);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter_.drawImage(target.translated(0, -bandTop_), image, source);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

int QtCanvas::StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                            int srcWidth, int srcHeight, const std::uint8_t* bits,
                            const BitmapInfo& info, std::uint32_t rop) {
  const BitmapInfoHeader& h = info.bmiHeader;
  if (!bits || !IsReadableHeader(h)) return GDI_ERROR;
  if (destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
  // Only the stored rows the source rectangle reaches are converted.
  const int lo = std::clamp(srcY, 0, h.biHeight);
  const int hi = int(std::clamp<std::int64_t>(std::int64_t(srcY) + srcHeight, 0, h.biHeight));
  if (hi <= lo) return 0;
  const QImage image = DibRowsToImage(bits + std::int64_t(lo) * RowBytes(h), info, hi - lo);
  if (image.isNull()) return GDI_ERROR;
  // The image's top row is stored row hi − 1; the source's top row is srcY + srcHeight − 1.
  const QRect source(srcX, hi - srcY - srcHeight, srcWidth, srcHeight);
  DrawImage(QRect(x, y, destWidth, destHeight), image, source, rop,
            stretchMode_ == HALFTONE_STRETCH);
  return srcHeight;
}

int QtCanvas::SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY,
                                int startScan, int numScans, const std::uint8_t* bits,
                                const BitmapInfo& info) {
  const BitmapInfoHeader& h = info.bmiHeader;
  if (!bits || !IsReadableHeader(h) || numScans <= 0 || width <= 0 || height <= 0) return 0;
  // The bits hold stored rows startScan … startScan + numScans − 1; of those, the rows of
  // the source rectangle (srcY … srcY + height − 1, from the bottom) are drawn 1:1.
  const int lo = std::max(srcY, startScan);
  const int hi =
      int(std::min<std::int64_t>(std::int64_t(srcY) + height, std::int64_t(startScan) + numScans));
  if (hi <= lo) return 0;
  const QImage image = DibRowsToImage(bits, info, numScans);
  if (image.isNull()) return 0;
  const int imageTop = startScan + numScans - hi;
  const int destTop = y + (srcY + height - hi);
  const QRect source(srcX, imageTop, width, hi - lo);
  DrawImage(QRect(x, destTop, width, hi - lo), image, source, kSrcCopy, false);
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

}  // namespace zw
