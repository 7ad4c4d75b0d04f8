// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RecordingCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zw {

namespace {

class RecordedBitmap : public CompatibleBitmap {
 public:
  RecordedBitmap(int id, int width, int height) : Id(id), Width(width), Height(height) {}
  int Id;
  int Width;
  int Height;
};

std::int64_t RowBytesOf(const BitmapInfoHeader& h) {
  const std::int64_t bits = std::int64_t(h.biWidth) * h.biBitCount;
  if (bits <= 0) return 0;
  return (bits + 31) / 32 * 4;
}

int BitmapId(const CompatibleBitmap& b) {
  const auto* r = dynamic_cast<const RecordedBitmap*>(&b);
  return r ? r->Id : 0;
}

}  // namespace

std::int64_t RecordingCanvas::DibArgs::RowBytes() const { return RowBytesOf(Header); }

int RecordingCanvas::DibArgs::Rows() const {
  const std::int64_t rb = RowBytes();
  return rb > 0 ? int(std::int64_t(Bits.size()) / rb) : 0;
}

std::uint32_t RecordingCanvas::DibArgs::Pixel(int x, int row) const {
  if (x < 0 || x >= Header.biWidth || row < 0 || row >= Rows()) return 0;
  const std::uint8_t* p = Bits.data() + row * RowBytes();
  switch (Header.biBitCount) {
    case 1:
      return (p[x / 8] >> (7 - x % 8)) & 1u;
    case 4:
      return x % 2 == 0 ? p[x / 2] >> 4 : p[x / 2] & 0x0Fu;
    case 8:
      return p[x];
    case 16:
      return std::uint32_t(p[2 * x]) | (std::uint32_t(p[2 * x + 1]) << 8);
    case 24:
      return Rgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
    case 32:
      return Rgb(p[4 * x + 2], p[4 * x + 1], p[4 * x]);
    default:
      return 0;
  }
}

RecordingCanvas::RecordingCanvas() = default;

RecordingCanvas RecordingCanvas::Screen() { return RecordingCanvas(); }

RecordingCanvas RecordingCanvas::Printer(int dpi, int horzRes, int vertRes) {
  RecordingCanvas c;
  c.SetLogPixels(dpi, dpi);
  c.SetPageSize(horzRes, vertRes);
  c.SetTechnology(Technology::RasterPrinter);
  return c;
}

RecordingCanvas::Call& RecordingCanvas::Record(CallKind kind, std::vector<int> ints) {
  Call c;
  c.Kind = kind;
  c.Ints = std::move(ints);
  c.After = state_;
  calls_.push_back(std::move(c));
  return calls_.back();
}

RecordingCanvas::DibArgs RecordingCanvas::CopyDib(const std::uint8_t* bits, const BitmapInfo& info,
                                                  int rows) const {
  DibArgs d;
  d.Header = info.bmiHeader;
  d.HadBits = bits != nullptr;
  const std::int64_t rb = RowBytesOf(info.bmiHeader);
  if (keepPixels_ && bits && rb > 0 && rows > 0) {
    d.Bits.assign(bits, bits + rb * rows);
  }
  return d;
}

std::vector<RecordingCanvas::Call> RecordingCanvas::CallsOf(CallKind kind) const {
  std::vector<Call> out;
  for (const Call& c : calls_) {
    if (c.Kind == kind) out.push_back(c);
  }
  return out;
}

std::size_t RecordingCanvas::Count(CallKind kind) const {
  return std::size_t(std::count_if(calls_.begin(), calls_.end(),
                                   [kind](const Call& c) { return c.Kind == kind; }));
}

std::vector<RecordingCanvas::Line> RecordingCanvas::Lines() const {
  std::vector<Line> out;
  for (const Call& c : calls_) {
    if (c.Kind != CallKind::LineTo) continue;
    out.push_back(Line{c.Ints[0], c.Ints[1], c.Ints[2], c.Ints[3], c.After.PenColor,
                       c.After.PenWidth, c.After.Mode});
  }
  return out;
}

std::vector<RecordingCanvas::Rect> RecordingCanvas::Rectangles() const {
  std::vector<Rect> out;
  for (const Call& c : calls_) {
    if (c.Kind != CallKind::Rectangle) continue;
    out.push_back(Rect{c.Ints[0], c.Ints[1], c.Ints[2], c.Ints[3], c.After.PenColor,
                       c.After.BrushColor, c.After.PenWidth, c.After.Mode});
  }
  return out;
}

std::vector<RecordingCanvas::Text> RecordingCanvas::Texts() const {
  std::vector<Text> out;
  for (const Call& c : calls_) {
    if (c.Kind != CallKind::TextOut) continue;
    out.push_back(Text{c.Ints[0], c.Ints[1], c.Text, c.After.Font, c.After.Bk});
  }
  return out;
}

void RecordingCanvas::SetPenColor(TColor color) {
  state_.PenColor = color;
  Record(CallKind::SetPenColor, {}).Color = color;
}

void RecordingCanvas::SetPenWidth(int width) {
  state_.PenWidth = width;
  Record(CallKind::SetPenWidth, {width});
}

void RecordingCanvas::SetPenMode(PenMode mode) {
  state_.Mode = mode;
  Record(CallKind::SetPenMode, {int(mode)});
}

void RecordingCanvas::SetBrushColor(TColor color) {
  state_.BrushColor = color;
  Record(CallKind::SetBrushColor, {}).Color = color;
}

BkMode RecordingCanvas::SetBkMode(BkMode mode) {
  const BkMode previous = state_.Bk;
  state_.Bk = mode;
  Record(CallKind::SetBkMode, {int(mode)}).Result = int(previous);
  return previous;
}

void RecordingCanvas::SetFont(const CanvasFont& font) {
  state_.Font = font;
  Record(CallKind::SetFont, {font.Height}).Text = font.Name;
}

int RecordingCanvas::SetStretchMode(int mode) {
  const int previous = state_.StretchMode;
  state_.StretchMode = mode;
  Record(CallKind::SetStretchMode, {mode}).Result = previous;
  return previous;
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record(CallKind::Rectangle, {left, top, right, bottom});
}

void RecordingCanvas::MoveTo(int x, int y) {
  state_.CurrentX = x;
  state_.CurrentY = y;
  Record(CallKind::MoveTo, {x, y});
}

void RecordingCanvas::LineTo(int x, int y) {
  const int x1 = state_.CurrentX;
  const int y1 = state_.CurrentY;
  state_.CurrentX = x;
  state_.CurrentY = y;
  Record(CallKind::LineTo, {x1, y1, x, y});
}

void RecordingCanvas::Dot(int x, int y, int diameter) { Record(CallKind::Dot, {x, y, diameter}); }

int RecordingCanvas::TextHeight(const std::string& text) {
  const int h = textHeight_ ? textHeight_(state_.Font, text) : std::abs(state_.Font.Height);
  Call& c = Record(CallKind::TextHeight, {});
  c.Text = text;
  c.Result = h;
  return h;
}

int RecordingCanvas::TextWidth(const std::string& text) {
  const int w = int(text.size()) * std::abs(state_.Font.Height) / 2;
  Call& c = Record(CallKind::TextWidth, {});
  c.Text = text;
  c.Result = w;
  return w;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  Record(CallKind::TextOut, {x, y}).Text = text;
}

int RecordingCanvas::StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                                   int srcWidth, int srcHeight, const std::uint8_t* bits,
                                   const BitmapInfo& info, std::uint32_t rop) {
  int result = stretchDIBitsResult_.value_or(srcHeight);
  if (!bits && !stretchDIBitsResult_) result = GDI_ERROR;
  Call& c = Record(CallKind::StretchDIBits,
                   {x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight});
  c.Rop = rop;
  c.Dib = CopyDib(bits, info, std::abs(info.bmiHeader.biHeight));
  c.Result = result;
  return result;
}

int RecordingCanvas::SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY,
                                       int startScan, int numScans, const std::uint8_t* bits,
                                       const BitmapInfo& info) {
  int result = setDIBitsToDeviceResult_.value_or(numScans);
  if (!bits && !setDIBitsToDeviceResult_) result = 0;
  Call& c =
      Record(CallKind::SetDIBitsToDevice, {x, y, width, height, srcX, srcY, startScan, numScans});
  c.Dib = CopyDib(bits, info, numScans);
  c.Result = result;
  return result;
}

PaletteHandle RecordingCanvas::SelectPalette(PaletteHandle palette, bool forceBackground) {
  const PaletteHandle previous = state_.Palette;
  state_.Palette = palette;
  Call& c = Record(CallKind::SelectPalette, {});
  c.Palette = palette;
  c.ForceBackground = forceBackground;
  return previous;
}

int RecordingCanvas::RealizePalette() {
  const int n = state_.Palette ? state_.Palette->palNumEntries : 0;
  Record(CallKind::RealizePalette, {}).Result = n;
  return n;
}

std::unique_ptr<CompatibleBitmap> RecordingCanvas::CreateCompatibleBitmap(int width, int height) {
  Call& c = Record(CallKind::CreateCompatibleBitmap, {width, height});
  if (compatibleBitmapFails_ || width <= 0 || height <= 0) {
    c.Result = 0;
    return nullptr;
  }
  c.Result = nextBitmapId_;
  return std::make_unique<RecordedBitmap>(nextBitmapId_++, width, height);
}

int RecordingCanvas::SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans,
                               const std::uint8_t* bits, const BitmapInfo& info) {
  int result = setDIBitsResult_.value_or(numScans);
  if (!bits && !setDIBitsResult_) result = 0;
  Call& c = Record(CallKind::SetDIBits, {BitmapId(bitmap), startScan, numScans});
  c.Dib = CopyDib(bits, info, numScans);
  c.Result = result;
  return result;
}

bool RecordingCanvas::StretchBlt(int x, int y, int destWidth, int destHeight,
                                 const CompatibleBitmap& source, int srcX, int srcY, int srcWidth,
                                 int srcHeight, std::uint32_t rop) {
  Call& c = Record(CallKind::StretchBlt, {x, y, destWidth, destHeight, BitmapId(source), srcX, srcY,
                                          srcWidth, srcHeight});
  c.Rop = rop;
  c.Result = stretchBltResult_ ? 1 : 0;
  return stretchBltResult_;
}

}  // namespace zw
