#include "qt/QtCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QtMath>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The colour table of a picture of 8 bits or less; entries past biClrUsed are black.
void ReadColorTable(const BitmapInfo& info, QRgb (&table)[256]) {
  const BitmapInfoHeader& h = info.bmiHeader;
  const int full = 1 << std::min<int>(h.biBitCount, 8);
  const int colors =
      h.biClrUsed > 0 ? std::min<int>(int(std::min<std::uint32_t>(h.biClrUsed, 256)), full) : full;
  for (int i = 0; i < 256; ++i) {
    const RgbQuad& q = info.bmiColors[std::size_t(i)];
    table[i] = i < colors ? qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue) : qRgb(0, 0, 0);
  }
}

// Pixel x of the stored row `in`, as every picture path shows it.
template <int kBits>
inline QRgb ReadPixel(const std::uint8_t* in, int x, const QRgb* table) {
  if constexpr (kBits == 1) {
    return table[(in[x >> 3] >> (7 - (x & 7))) & 1];
  } else if constexpr (kBits == 4) {
    return table[(x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4];
  } else if constexpr (kBits == 8) {
    return table[in[x]];
  } else if constexpr (kBits == 16) {
    return Expand555(std::uint16_t(in[2 * x] | (in[2 * x + 1] << 8)));
  } else if constexpr (kBits == 24) {
    return qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
  } else {
    return qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
  }
}

// Where pixel x starts in its row: a byte offset for 24 and 32 bits, else x itself.
template <int kBits>
inline int PixelKey(int x) {
  if constexpr (kBits == 24 || kBits == 32) return x * (kBits / 8);
  return x;
}

// ReadPixel by key. Blue, green, red in the low three bytes of a little-endian load are
// already the QRgb; the alpha byte covers whatever the fourth byte holds. A three-byte pixel
// read so must not be the last pixel in memory (`wide` false there).
template <int kBits, bool wide = true>
inline QRgb ReadKeyed(const std::uint8_t* in, int key, const QRgb* table) {
  if constexpr ((kBits == 24 || kBits == 32) && wide &&
                std::endian::native == std::endian::little) {
    std::uint32_t v;
    std::memcpy(&v, in + key, sizeof v);
    return v | 0xFF000000u;
  } else if constexpr (kBits == 24 || kBits == 32) {
    return qRgb(in[key + 2], in[key + 1], in[key]);
  } else {
    return ReadPixel<kBits>(in, key, table);
  }
}

// Pixels at the keys of one stored row. The stored row at the highest address may end the
// caller's memory: there the last pixel is read byte by byte.
template <int kBits>
inline void SampleRow(QRgb* __restrict out, const std::uint8_t* in, const int* keys, int n,
                      bool endsMemory, int lastKey, const QRgb* table) {
  int wide = n;
  if (kBits == 24 && endsMemory) {
    while (wide > 0 && keys[wide - 1] >= lastKey) --wide;
  }
  for (int i = 0; i < wide; ++i) out[i] = ReadKeyed<kBits>(in, keys[i], table);
  for (int i = wide; i < n; ++i) out[i] = ReadKeyed<kBits, false>(in, keys[i], table);
}

// Calls f with std::integral_constant<int, bitCount> for a readable bit count.
template <typename F>
void WithBitCount(int bitCount, F&& f) {
  switch (bitCount) {
    case 1:
      return f(std::integral_constant<int, 1>{});
    case 4:
      return f(std::integral_constant<int, 4>{});
    case 8:
      return f(std::integral_constant<int, 8>{});
    case 16:
      return f(std::integral_constant<int, 16>{});
    case 24:
      return f(std::integral_constant<int, 24>{});
    case 32:
      return f(std::integral_constant<int, 32>{});
    default:
      break;
  }
}

// Stored rows of a bottom-up picture seen as an image whose row 0 is the top one, as
// DibRowsToImage makes it.
struct DibRows {
  const std::uint8_t* Bits;
  std::int64_t Stride;
  int Width;
  int Rows;
  QRgb Table[256];

  DibRows(const std::uint8_t* bits, const BitmapInfo& info, int rows)
      : Bits(bits), Stride(RowBytes(info.bmiHeader)), Width(info.bmiHeader.biWidth), Rows(rows) {
    if (info.bmiHeader.biBitCount <= 8) ReadColorTable(info, Table);
  }
  const std::uint8_t* Row(int imageRow) const {
    return Bits + std::int64_t(Rows - 1 - imageRow) * Stride;
  }
  // The top image row is the last stored row, at the highest address.
  bool EndsMemory(int imageRow) const { return imageRow == 0; }
};

// A destination image as plain 32-bit scan lines.
struct Scanlines {
  uchar* Bits;
  qsizetype BytesPerLine;
  QRect Rect;

  explicit Scanlines(QImage& image)
      : Bits(image.bits()), BytesPerLine(image.bytesPerLine()), Rect(image.rect()) {}
  QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(Bits + y * BytesPerLine); }
};

// A 1:1 copy of `source` (image coordinates) to `target`'s top left. As QPainter does, the
// source is first clipped to the image with the target following, then the target to the
// destination with the source following.
// Returns the pixels written.
template <int kBits>
QRect CopyRows(const Scanlines& dest, QRect target, const DibRows& src, QRect source) {
  const QPoint shift = target.topLeft() - source.topLeft();
  source &= QRect(0, 0, src.Width, src.Rows);
  target = source.translated(shift) & dest.Rect;
  if (target.isEmpty()) return {};
  source = target.translated(-shift);
  const int w = target.width();
  for (int r = 0; r < target.height(); ++r) {
    const int row = source.top() + r;
    const std::uint8_t* in = src.Row(row);
    QRgb* __restrict out = dest.Line(target.top() + r) + target.left();
    // The last pixel in memory is read byte by byte (see ReadKeyed).
    const int wide =
        kBits == 24 && src.EndsMemory(row) && source.right() == src.Width - 1 ? w - 1 : w;
    int key = PixelKey<kBits>(source.left());
    for (int i = 0; i < wide; ++i, key += PixelKey<kBits>(1)) {
      out[i] = ReadKeyed<kBits>(in, key, src.Table);
    }
    for (int i = wide; i < w; ++i)
      out[i] = ReadKeyed<kBits, false>(in, PixelKey<kBits>(source.left() + i), src.Table);
  }
  return target;
}

// Nearest-neighbour scaling as the raster engine does it for a non-smooth drawImage of
// whole-pixel rectangles, reproduced step for step so the pixels are QPainter's: 16.16
// fixed-point steps starting half a pixel in, and a last column or row whose sample would
// fall outside the image left unpainted. Returns false, having written nothing, where a
// sample would still fall outside the image; the caller then lets QPainter draw. `painted`
// receives the pixels written.
template <int kBits>
bool ScaleRows(const Scanlines& dest, const QRect& target, const DibRows& src, const QRect& source,
               QRect& painted) {
  painted = QRect();
  const qreal sx = qreal(source.width()) / qreal(target.width());
  const qreal sy = qreal(source.height()) / qreal(target.height());
  const int ix = int(0x00010000 * sx);
  const int iy = int(0x00010000 * sy);
  const QRect t = target & dest.Rect;
  if (t.isEmpty()) return true;
  int w = t.width();
  int h = t.height();
  const int dstx = qCeil((t.left() + qreal(0.5) - qreal(target.left())) * sx * 65536) - 1;
  const int dsty = qCeil((t.top() + qreal(0.5) - qreal(target.top())) * sy * 65536) - 1;
  const quint32 basex = quint32(qreal(source.left()) * 65536) + quint32(dstx);
  const quint32 basey = quint32(qreal(source.top()) * 65536) + quint32(dsty);
  // The 32-bit positions wrap as the engine's do.
  if (int((basey + quint32(iy) * quint32(h - 1)) >> 16) >= src.Rows) --h;
  if (int((basex + quint32(ix) * quint32(w - 1)) >> 16) >= src.Width) --w;
  if (w <= 0 || h <= 0) return true;
  // Every sample inside the image, without wrapping, or QPainter draws.
  const std::uint64_t lastX = std::uint64_t(basex) + std::uint64_t(quint32(ix)) * (w - 1);
  const std::uint64_t lastY = std::uint64_t(basey) + std::uint64_t(quint32(iy)) * (h - 1);
  if (ix < 0 || iy < 0 || lastX >= (std::uint64_t(src.Width) << 16) ||
      lastY >= (std::uint64_t(src.Rows) << 16)) {
    return false;
  }

  painted = QRect(t.left(), t.top(), w, h);
  std::vector<int> keys(std::size_t(w), 0);
  quint32 srcx = basex;
  for (int i = 0; i < w; ++i, srcx += quint32(ix)) {
    keys[std::size_t(i)] = PixelKey<kBits>(int(srcx >> 16));
  }
  const int lastKey = PixelKey<kBits>(src.Width - 1);

  quint32 srcy = basey;
  int previousRow = -1;
  const QRgb* previous = nullptr;
  for (int r = 0; r < h; ++r, srcy += quint32(iy)) {
    const int row = int(srcy >> 16);
    QRgb* out = dest.Line(t.top() + r) + t.left();
    if (row == previousRow) {
      // Enlarged pictures repeat rows: the line just written is the same.
      std::memcpy(out, previous, std::size_t(w) * sizeof(QRgb));
    } else {
      SampleRow<kBits>(out, src.Row(row), keys.data(), w, src.EndsMemory(row), lastKey, src.Table);
      previousRow = row;
    }
    previous = out;
  }
  return true;
}

// Beyond these device coordinates the raster engine scales pictures another way.
bool ExceedsScalePrecision(const QRect& device) {
  const std::int64_t left = device.left();
  const std::int64_t top = device.top();
  return device.width() > 0x7fff || device.height() > 0x7fff || left < -0x7fff || top < -0x7fff ||
         left + device.width() > 0x7fff || top + device.height() > 0x7fff;
}

// Pictures up to this many pixel bytes keep their conversion for the next draw.
constexpr std::int64_t kMaxCachedSourceBytes = std::int64_t(64) << 20;

bool SameLayout(const BitmapInfoHeader& a, const BitmapInfoHeader& b) {
  return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biBitCount == b.biBitCount &&
         a.biCompression == b.biCompression && a.biClrUsed == b.biClrUsed;
}

// Bytes of a row that hold pixels (the padding is never read).
std::size_t PixelBytes(const BitmapInfoHeader& h) {
  return std::size_t((std::int64_t(h.biWidth) * h.biBitCount + 7) / 8);
}

}  // namespace

// The last picture converted for StretchDIBits, with the pixel bytes it was made from: a hit
// needs the same layout, colours and bytes, so a different picture at a reused address, or
// the same one changed in place, is converted afresh.
struct QtCanvas::ConvertedSource {
  BitmapInfoHeader Header;
  std::array<RgbQuad, 256> Colors{};
  int Rows = 0;
  std::vector<std::uint8_t> Bytes;
  QImage Image;

  bool Matches(const std::uint8_t* bits, const BitmapInfo& info, int rows) const {
    const BitmapInfoHeader& h = info.bmiHeader;
    if (rows != Rows || !SameLayout(h, Header)) return false;
    if (h.biBitCount <= 8 &&
        std::memcmp(info.bmiColors.data(), Colors.data(), sizeof(RgbQuad) * Colors.size()) != 0) {
      return false;
    }
    const std::size_t pixelBytes = PixelBytes(h);
    const std::int64_t stride = RowBytes(h);
    for (int r = 0; r < rows; ++r) {
      if (std::memcmp(bits + r * stride, Bytes.data() + std::size_t(r) * pixelBytes, pixelBytes) !=
          0) {
        return false;
      }
    }
    return true;
  }
};

QImage DibRowsToImage(const std::uint8_t* bits, const BitmapInfo& info, int rows) {
  const BitmapInfoHeader& h = info.bmiHeader;
  if (!bits || rows <= 0 || !IsReadableHeader(h)) return {};
  const int width = h.biWidth;
  const std::int64_t stride = RowBytes(h);
  QImage image(width, rows, QImage::Format_RGB32);
  if (image.isNull()) return {};

  QRgb table[256];
  if (h.biBitCount <= 8) ReadColorTable(info, table);
  uchar* const data = image.bits();
  const qsizetype bytesPerLine = image.bytesPerLine();
  WithBitCount(h.biBitCount, [&](auto bitCount) {
    constexpr int kBits = decltype(bitCount)::value;
    for (int i = 0; i < rows; ++i) {
      const std::uint8_t* in = bits + std::int64_t(rows - 1 - i) * stride;
      auto* out = reinterpret_cast<QRgb*>(data + i * bytesPerLine);
      for (int x = 0; x < width; ++x) out[x] = ReadPixel<kBits>(in, x, table);
    }
  });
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
  deferWholeFill_ = options.DeferWholeFill;
  dpiX_ = options.DpiX.value_or(device ? device->logicalDpiX() : 96);
  dpiY_ = options.DpiY.value_or(device ? device->logicalDpiY() : 96);
  technology_ = options.Tech.value_or(IsPagedDevice(device) ? Technology::RasterPrinter
                                                            : Technology::RasterDisplay);
  palette_ = options.Palette.value_or(QGuiApplication::palette());
  painter_.setRenderHint(QPainter::Antialiasing, false);
  OnNewPage();
}

QtCanvas::~QtCanvas() { Flush(); }

void QtCanvas::OnNewPage() {
  Flush();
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
  const QRgb colour = Resolve(color).rgb();
  if (DeferFill(r, colour)) return;
  Flush();
  if (FillDirectly(r, colour)) return;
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
    Flush();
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
  Flush();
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
  const QPoint baseline(x, top + metrics.ascent());
  if (!DrawRenderedText(baseline, s, f, metrics)) painter_.drawText(baseline, s);
  ApplyPen();
}

// Above 64 pixels QPainter no longer takes glyphs from its cache but fills each glyph's
// outline, a few milliseconds for one line at print sizes, paid again by every band and every
// repaint of the same page. On raster images the line is therefore rendered once onto a
// transparent image, kept for the next draw of the same text, and drawn with source-over.
// That gives the pixels of drawing the text directly, except where the soft edges of two
// glyphs overlap: their coverage is rounded once more, a few levels at most.
bool QtCanvas::DrawRenderedText(QPoint baseline, const QString& text, const QFont& font,
                                const QFontMetrics& metrics) {
  constexpr int kLargestCachedGlyph = 64;
  constexpr qsizetype kMaxRenderedBytes = qsizetype(32) << 20;
  QPaintDevice* device = painter_.device();
  if (font.pixelSize() <= kLargestCachedGlyph || !device || device->devType() != QInternal::Image ||
      !painter_.paintEngine() || painter_.paintEngine()->type() != QPaintEngine::Raster ||
      painter_.opacity() != 1.0) {
    return false;
  }
  const QTransform& t = painter_.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) ||
      t.dy() != std::trunc(t.dy())) {
    return false;
  }
  struct Rendered {
    QString Text;
    QString FontKey;
    QRgb Colour = 0;
    int Dpi = 0;
    QPainter::RenderHints Hints;
    int Margin = 0;
    QImage Image;
  };
  thread_local Rendered last;
  const QRgb colour = painter_.pen().color().rgba();
  const int dpi = device->logicalDpiY();
  if (last.Image.isNull() || last.Text != text || last.FontKey != font.key() ||
      last.Colour != colour || last.Dpi != dpi || last.Hints != painter_.renderHints()) {
    // Room on every side for glyphs reaching beyond their advance, ascent and descent.
    const int margin = metrics.height();
    const std::int64_t w = std::int64_t(metrics.horizontalAdvance(text)) + 2 * margin;
    const std::int64_t h = std::int64_t(metrics.height()) + 2 * margin;
    if (w <= 0 || h <= 0 || w * h * 4 > kMaxRenderedBytes) return false;
    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return false;
    image.setDevicePixelRatio(1);
    image.setDotsPerMeterX(int(std::lround(device->logicalDpiX() / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHints(painter_.renderHints());
      p.setFont(font);
      p.setPen(painter_.pen().color());
      p.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    last = Rendered{text, font.key(), colour, dpi, painter_.renderHints(), margin, image};
  }
  const QPainter::CompositionMode mode = painter_.compositionMode();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(baseline - QPoint(last.Margin, last.Margin + metrics.ascent()), last.Image);
  painter_.setCompositionMode(mode);
  return true;
}

void QtCanvas::DrawImage(const QRect& target, const QImage& image, const QRect& source,
                         std::uint32_t rop, bool smooth) {
  Flush();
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
  const std::uint8_t* rows = bits + std::int64_t(lo) * RowBytes(h);
  // The image's top row is stored row hi − 1; the source's top row is srcY + srcHeight − 1.
  const QRect source(srcX, hi - srcY - srcHeight, srcWidth, srcHeight);
  const QRect target(x, y, destWidth, destHeight);
  const bool smooth = stretchMode_ == HALFTONE_STRETCH;
  int dx = 0;
  int dy = 0;
  if (rop == kSrcCopy && !smooth) {
    if (QImage* dest = DirectTarget(dx, dy)) {
      // Tiles of a page are scaled straight into the page's scan lines: no converted copy
      // of the picture, no scaled image.
      const DibRows src(rows, info, hi - lo);
      const Scanlines lines(*dest);
      const QRect device = target.translated(dx, dy - bandTop_);
      bool drawn = false;
      QRect painted;
      WithBitCount(h.biBitCount, [&](auto bitCount) {
        constexpr int kBits = decltype(bitCount)::value;
        if (source.size() == target.size()) {
          painted = CopyRows<kBits>(lines, device, src, source);
          drawn = true;
        } else if (QRect(0, 0, src.Width, src.Rows).contains(source) &&
                   source.size() != QSize(1, 1) && !ExceedsScalePrecision(device)) {
          // (QPainter fills a target from a single source pixel.)
          drawn = ScaleRows<kBits>(lines, device, src, source, painted);
        }
      });
      if (drawn) {
        Cover(painted);
        return srcHeight;
      }
    }
  }
  const QImage image = SourceImage(rows, info, hi - lo);
  if (image.isNull()) return GDI_ERROR;
  DrawImage(target, image, source, rop, smooth);
  return srcHeight;
}

QImage QtCanvas::SourceImage(const std::uint8_t* bits, const BitmapInfo& info, int rows) {
  if (converted_ && converted_->Matches(bits, info, rows)) return converted_->Image;
  converted_.reset();
  QImage image = DibRowsToImage(bits, info, rows);
  const BitmapInfoHeader& h = info.bmiHeader;
  const std::size_t pixelBytes = PixelBytes(h);
  if (image.isNull() || std::int64_t(pixelBytes) * rows > kMaxCachedSourceBytes) return image;
  auto entry = std::make_unique<ConvertedSource>();
  entry->Header = h;
  if (h.biBitCount <= 8) entry->Colors = info.bmiColors;
  entry->Rows = rows;
  entry->Bytes.resize(pixelBytes * std::size_t(rows));
  const std::int64_t stride = RowBytes(h);
  for (int r = 0; r < rows; ++r) {
    std::memcpy(entry->Bytes.data() + std::size_t(r) * pixelBytes, bits + r * stride, pixelBytes);
  }
  entry->Image = image;
  converted_ = std::move(entry);
  return image;
}

QImage* QtCanvas::DirectTarget(int& dx, int& dy) const {
  QPaintDevice* device = painter_.device();
  if (!painter_.isActive() || !device || device->devType() != QInternal::Image) return nullptr;
  if (!painter_.paintEngine() || painter_.paintEngine()->type() != QPaintEngine::Raster) {
    return nullptr;
  }
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 &&
      image->format() != QImage::Format_ARGB32_Premultiplied) {
    return nullptr;
  }
  if (painter_.hasClipping() || painter_.opacity() != 1.0) return nullptr;
  const QTransform& t = painter_.deviceTransform();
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
  if (!bits || !IsReadableHeader(h) || numScans <= 0 || width <= 0 || height <= 0) return 0;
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
  if (QImage* dest = DirectTarget(dx, dy)) {
    // The rows of a picture on screen arrive one at a time: written straight into the
    // image, with no image made for each.
    const DibRows src(bits, info, numScans);
    const Scanlines lines(*dest);
    const QRect device = target.translated(dx, dy - bandTop_);
    WithBitCount(h.biBitCount, [&](auto bitCount) {
      Cover(CopyRows<decltype(bitCount)::value>(lines, device, src, source));
    });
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

namespace {

// Images of more bytes than this do not stay in the caches anyway: their large fills and
// copies are written past the caches, where streaming stores also skip reading the lines they
// replace. Smaller images (a preview page) stay cached and are written normally.
constexpr std::size_t kStreamingImageBytes = std::size_t(16) << 20;
constexpr std::size_t kStreamingBlockBytes = std::size_t(256) << 10;

bool Streams(const QImage& image, std::int64_t w, std::int64_t h) {
  return std::size_t(image.sizeInBytes()) > kStreamingImageBytes &&
         std::size_t(w) * std::size_t(h) * sizeof(QRgb) > kStreamingBlockBytes;
}

#if defined(__SSE2__)
// Scalar stores up to the first 16-byte boundary of `out`; returns how many pixels that took.
inline int ToAlignment(const QRgb* out, int n) {
  const int head = int(((16 - (reinterpret_cast<std::uintptr_t>(out) & 15)) & 15) / sizeof(QRgb));
  return std::min(head, n);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// 32-byte stores: twice the 16-byte ones where a page stays in the caches.
__attribute__((target("avx2"))) void FillRowAvx2(QRgb* out, int n, QRgb colour) {
  int i = 0;
  for (; i < n && reinterpret_cast<std::uintptr_t>(out + i) % 32 != 0; ++i) out[i] = colour;
  const __m256i v = _mm256_set1_epi32(int(colour));
  for (; i + 8 <= n; i += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), v);
  for (; i < n; ++i) out[i] = colour;
}

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

// One colour along a row, with streaming stores or ordinary ones. (std::fill_n of a 32-bit
// value is not vectorised at every optimisation level; a colour of four equal bytes, as white
// and black are, is a memset.)
void FillRow(QRgb* out, int n, QRgb colour, bool streaming) {
  if (n <= 0) return;
#if defined(__SSE2__)
  if (streaming) {
    int i = ToAlignment(out, n);
    std::fill_n(out, i, colour);
    const __m128i v = _mm_set1_epi32(int(colour));
    for (; i + 4 <= n; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), v);
    std::fill_n(out + i, n - i, colour);
    return;
  }
#endif
  if (colour == (colour & 0xFFu) * 0x01010101u) {
    std::memset(out, int(colour & 0xFFu), std::size_t(n) * sizeof(QRgb));
    return;
  }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (HasAvx2()) {
    FillRowAvx2(out, n, colour);
    return;
  }
#endif
  std::fill_n(out, n, colour);
}

// Source and destination must not overlap when streaming.
void CopyRow(QRgb* out, const QRgb* in, int n, bool streaming) {
#if defined(__SSE2__)
  if (streaming) {
    int i = ToAlignment(out, n);
    std::memcpy(out, in, std::size_t(i) * sizeof(QRgb));
    for (; i + 4 <= n; i += 4) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    }
    std::memcpy(out + i, in + i, std::size_t(n - i) * sizeof(QRgb));
    return;
  }
#endif
  (void)streaming;
  std::memmove(out, in, std::size_t(n) * sizeof(QRgb));
}

// Orders the streaming stores before whatever the painter draws next.
void EndStreaming(bool streaming) {
#if defined(__SSE2__)
  if (streaming) _mm_sfence();
#endif
  (void)streaming;
}

}  // namespace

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
  if (pendingFill_ && !QRegion(from).subtracted(covered_).isEmpty()) Flush();
  Cover(to);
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
  const bool streaming = Streams(*image, w, h);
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
      if (!Streams(*image, w, device.height())) return false;
      for (int y = device.top(); y <= device.bottom(); ++y) FillRow(row(y), w, colour, true);
      EndStreaming(true);
      break;
    case PenMode::Xor: {
      const QRgb x = colour & 0x00FFFFFFu;
      for (int y = device.top(); y <= device.bottom(); ++y) {
        QRgb* p = row(y);
        for (int i = 0; i < w; ++i) p[i] = (p[i] ^ x) | 0xFF000000u;
      }
      break;
    }
    case PenMode::Not:
      for (int y = device.top(); y <= device.bottom(); ++y) {
        QRgb* p = row(y);
        for (int i = 0; i < w; ++i) p[i] = ~p[i] | 0xFF000000u;
      }
      break;
  }
  return true;
}

bool QtCanvas::DeferFill(const QRect& r, QRgb colour) {
  if (!deferWholeFill_ || penMode_ != PenMode::Copy) return false;
  int dx = 0;
  int dy = 0;
  QImage* image = DirectTarget(dx, dy);
  if (!image || image->format() != QImage::Format_RGB32) return false;
  if (!r.translated(dx, dy - bandTop_).contains(image->rect())) return false;
  // Whatever an earlier held fill or picture left is replaced by this fill.
  pendingFill_ = colour;
  pendingImage_ = image;
  covered_ = QRegion();
  return true;
}

void QtCanvas::Cover(const QRect& device) {
  if (pendingFill_ && !device.isEmpty()) covered_ += device;
}

void QtCanvas::Flush() {
  if (!pendingFill_) return;
  const QRgb colour = *pendingFill_;
  QImage& image = *pendingImage_;
  pendingFill_.reset();
  pendingImage_ = nullptr;
  const QRegion rest = QRegion(image.rect()).subtracted(covered_);
  covered_ = QRegion();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  bool streamed = false;
  for (const QRect& r : rest) {
    const bool streaming = Streams(image, r.width(), r.height());
    streamed = streamed || streaming;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
      FillRow(row, r.width(), colour, streaming);
    }
  }
  EndStreaming(streamed);
}

}  // namespace zw
