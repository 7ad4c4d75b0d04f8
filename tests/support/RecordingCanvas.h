// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/DeviceContext.h"

namespace zw {

// A device context that draws nothing and remembers every call with its arguments and the
// canvas state after it, so tests can check geometry ("the first line is at y = 437"), the
// order of calls and the drawing path a picture took. Capabilities and the results of the
// blits are settable, so a test can play a printer, a palette screen or a device that refuses
// a stretched blit.
class RecordingCanvas : public DeviceContext {
 public:
  enum class CallKind {
    SetPenColor,
    SetPenWidth,
    SetPenMode,
    SetBrushColor,
    SetBkMode,
    SetFont,
    SetStretchMode,
    Rectangle,
    MoveTo,
    LineTo,
    Dot,
    TextHeight,
    TextOut,
    StretchDIBits,
    SetDIBitsToDevice,
    SelectPalette,
    RealizePalette,
    CreateCompatibleBitmap,
    SetDIBits,
    StretchBlt,
    TextWidth,
  };

  struct State {
    TColor PenColor = 0;  // black pen, as a fresh device context has
    int PenWidth = 1;
    PenMode Mode = PenMode::Copy;
    TColor BrushColor = 0x00FFFFFF;
    BkMode Bk = BkMode::Opaque;
    CanvasFont Font;
    int StretchMode = 1;  // BLACKONWHITE
    PaletteHandle Palette = nullptr;
    int CurrentX = 0;
    int CurrentY = 0;
  };

  // The bitmap part of StretchDIBits, SetDIBitsToDevice and SetDIBits.
  struct DibArgs {
    BitmapInfoHeader Header;
    bool HadBits = false;            // the bits pointer was not null
    std::vector<std::uint8_t> Bits;  // a copy of the rows passed, when pixels are kept
    // Pixel at column x of the passed row `row` (0 = first row in Bits, the bottom one of
    // a bottom-up bitmap): the colour index up to 8 bits, 0x00BBGGRR for 24 and 32 bits,
    // the raw value for 16 bits. 0 outside or when the pixels were not kept.
    std::uint32_t Pixel(int x, int row) const;
    std::int64_t RowBytes() const;
    int Rows() const;  // rows held in Bits
  };

  // One call as it was made. Ints holds the integer arguments in the order of the
  // interface's parameters (e.g. Rectangle: left, top, right, bottom; LineTo: x1, y1, x2, y2
  // with the start point first; StretchDIBits: x, y, destWidth, destHeight, srcX, srcY,
  // srcWidth, srcHeight; SetDIBitsToDevice: x, y, width, height, srcX, srcY, startScan,
  // numScans; SetDIBits: bitmap id, startScan, numScans; StretchBlt: x, y, destWidth,
  // destHeight, bitmap id, srcX, srcY, srcWidth, srcHeight; CreateCompatibleBitmap: width,
  // height; MoveTo: x, y; TextOut: x, y; SetPenWidth: width; SetBkMode and SetStretchMode:
  // the mode).
  struct Call {
    CallKind Kind = CallKind::SetPenColor;
    std::vector<int> Ints;
    TColor Color = 0;                 // SetPenColor, SetBrushColor
    std::string Text;                 // TextHeight, TextOut
    std::uint32_t Rop = 0;            // StretchDIBits, StretchBlt
    PaletteHandle Palette = nullptr;  // SelectPalette: the palette selected
    bool ForceBackground = false;     // SelectPalette
    std::optional<DibArgs> Dib;
    int Result = 0;  // what the call returned (bools as 0/1, a bitmap as its id or 0)
    State After;     // canvas state after the call
  };

  struct Line {
    int X1, Y1, X2, Y2;
    TColor Color;
    int Width;
    PenMode Mode;
  };
  struct Rect {
    int Left, Top, Right, Bottom;
    TColor PenColor;
    TColor BrushColor;
    int PenWidth;
    PenMode Mode;
  };
  struct Text {
    int X, Y;
    std::string Text;
    CanvasFont Font;
    BkMode Bk;
  };

  RecordingCanvas();
  // A screen at 96 dpi, 1024 × 768, with every raster capability.
  static RecordingCanvas Screen();
  // A printer of the given resolution and page size in device pixels.
  static RecordingCanvas Printer(int dpi, int horzRes, int vertRes);

  // Capabilities.
  void SetLogPixels(int x, int y) { logPixelsX_ = x, logPixelsY_ = y; }
  void SetPageSize(int horzRes, int vertRes) { horzRes_ = horzRes, vertRes_ = vertRes; }
  void SetTechnology(Technology t) { technology_ = t; }
  void SetRasterCaps(std::uint32_t caps) { rasterCaps_ = caps; }

  // Answers. The text height defaults to |font height| for either sign.
  void SetTextHeightFunction(std::function<int(const CanvasFont&, const std::string&)> f) {
    textHeight_ = std::move(f);
  }
  // Unset: the number of scan lines asked for.
  void SetStretchDIBitsResult(std::optional<int> r) { stretchDIBitsResult_ = r; }
  void SetDIBitsToDeviceResult(std::optional<int> r) { setDIBitsToDeviceResult_ = r; }
  void SetDIBitsResult(std::optional<int> r) { setDIBitsResult_ = r; }
  void SetCompatibleBitmapFails(bool fails) { compatibleBitmapFails_ = fails; }
  void SetStretchBltResult(bool ok) { stretchBltResult_ = ok; }
  // Keep a copy of the rows passed to the DIB calls (off by default: a page of tiles is
  // many rows).
  void SetKeepPixels(bool keep) { keepPixels_ = keep; }

  // What was recorded.
  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsOf(CallKind kind) const;
  std::size_t Count(CallKind kind) const;
  std::vector<Line> Lines() const;
  std::vector<Rect> Rectangles() const;
  std::vector<Text> Texts() const;
  const State& Current() const { return state_; }
  PaletteHandle SelectedPalette() const { return state_.Palette; }
  void Clear() { calls_.clear(); }

  // DeviceContext.
  int LogPixelsX() const override { return logPixelsX_; }
  int LogPixelsY() const override { return logPixelsY_; }
  int HorzRes() const override { return horzRes_; }
  int VertRes() const override { return vertRes_; }
  Technology GetTechnology() const override { return technology_; }
  std::uint32_t RasterCaps() const override { return rasterCaps_; }

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetPenMode(PenMode mode) override;
  void SetBrushColor(TColor color) override;
  BkMode SetBkMode(BkMode mode) override;
  void SetFont(const CanvasFont& font) override;
  int SetStretchMode(int mode) override;

  void Rectangle(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Dot(int x, int y, int diameter) override;
  int TextHeight(const std::string& text) override;
  // |font height| / 2 per byte: enough to tell alignments apart.
  int TextWidth(const std::string& text) override;
  void TextOut(int x, int y, const std::string& text) override;

  int StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                    int srcHeight, const std::uint8_t* bits, const BitmapInfo& info,
                    std::uint32_t rop) override;
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override;

  PaletteHandle SelectPalette(PaletteHandle palette, bool forceBackground) override;
  int RealizePalette() override;

  std::unique_ptr<CompatibleBitmap> CreateCompatibleBitmap(int width, int height) override;
  int SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans, const std::uint8_t* bits,
                const BitmapInfo& info) override;
  bool StretchBlt(int x, int y, int destWidth, int destHeight, const CompatibleBitmap& source,
                  int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override;

 private:
  Call& Record(CallKind kind, std::vector<int> ints);
  DibArgs CopyDib(const std::uint8_t* bits, const BitmapInfo& info, int rows) const;

  int logPixelsX_ = 96;
  int logPixelsY_ = 96;
  int horzRes_ = 1024;
  int vertRes_ = 768;
  Technology technology_ = Technology::RasterDisplay;
  std::uint32_t rasterCaps_ = RC_BITBLT | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;

  std::function<int(const CanvasFont&, const std::string&)> textHeight_;
  std::optional<int> stretchDIBitsResult_;
  std::optional<int> setDIBitsToDeviceResult_;
  std::optional<int> setDIBitsResult_;
  bool compatibleBitmapFails_ = false;
  bool stretchBltResult_ = true;
  bool keepPixels_ = false;

  State state_;
  std::vector<Call> calls_;
  int nextBitmapId_ = 1;
};

}  // namespace zw
