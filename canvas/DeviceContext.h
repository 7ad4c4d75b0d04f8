// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "codec/DibImage.h"
#include "document/Color.h"
#include "document/PaperDesign.h"

namespace zw {

// The drawing surface the core draws on: a small device-context interface in the manner of
// the classic Windows drawing API, so that the drawing rules keep their exact integer
// arithmetic. QtCanvas implements it over QPainter (screen, QImage, QPrinter); the tests
// implement it to record calls or to force a drawing path.

enum class Technology { RasterDisplay = 1, RasterPrinter = 2 };  // TECHNOLOGY

// RASTERCAPS bits.
inline constexpr std::uint32_t RC_BITBLT = 0x0001;
inline constexpr std::uint32_t RC_PALETTE = 0x0100;
inline constexpr std::uint32_t RC_DIBTODEV = 0x0200;
inline constexpr std::uint32_t RC_STRETCHBLT = 0x0800;
inline constexpr std::uint32_t RC_STRETCHDIB = 0x2000;

inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr int GDI_ERROR = -1;
inline constexpr int COLORONCOLOR = 3;  // stretch mode
inline constexpr int HALFTONE_STRETCH = 4;

// How a pen combines with what lies beneath: copy, exclusive-or of pen and background,
// inversion of the background whatever the pen colour.
enum class PenMode { Copy, Xor, Not };
enum class BkMode { Transparent = 1, Opaque = 2 };

// A font as a canvas takes it. Height < 0 is a character height in pixels (the cell minus
// its internal leading), > 0 a cell height, as the classic API counts it.
struct CanvasFont {
  std::string Name;  // UTF-8
  int Height = -12;
  TColor Color = 0;
  std::uint8_t Charset = 0;
  TFontPitch Pitch = TFontPitch::fpDefault;
  TFontStyle Style;
};

// A bitmap in the device's own format, with the memory context it is selected into.
class CompatibleBitmap {
 public:
  virtual ~CompatibleBitmap() = default;
};

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  // Capabilities.
  virtual int LogPixelsX() const = 0;
  virtual int LogPixelsY() const = 0;
  virtual int HorzRes() const = 0;  // width of the page area in device pixels
  virtual int VertRes() const = 0;  // height of the page area in device pixels
  virtual Technology GetTechnology() const = 0;
  virtual std::uint32_t RasterCaps() const = 0;
  // Bits per pixel of the screen the program shows on, whatever this device is: a true-colour
  // picture is halftoned for a palette screen even on a printer. Asked afresh on every draw of
  // such a picture (the user may switch the display's depth while the program runs). Devices
  // without a screen behind them answer true colour.
  virtual int ScreenBitsPerPixel() const { return 24; }

  // Canvas state, kept until changed. A pen width of 0 is the thinnest (one-pixel) pen.
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenMode(PenMode mode) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  virtual BkMode SetBkMode(BkMode mode) = 0;  // returns the previous mode
  virtual void SetFont(const CanvasFont& font) = 0;
  virtual int SetStretchMode(int mode) = 0;  // returns the previous mode

  // Outline in the pen, interior in the brush; covers left … right − 1, top … bottom − 1.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current position to (x, y), the end point excluded, and moves there.
  virtual void LineTo(int x, int y) = 0;
  // A filled disc in the pen colour and pen mode (no outline), centred on (x, y) as a pen of
  // `diameter` is: it covers the pixels whose centres lie within the circle inscribed in the
  // square from x − diameter / 2 and y − diameter / 2 (integer division), `diameter` pixels
  // wide (DotSpans). A diameter below 1 is 1. Vector devices may draw the circle itself.
  virtual void Dot(int x, int y, int diameter) = 0;
  // Dot(x, y, diameter) for each of `xs` in turn: a row of a dot grid, which a raster device
  // writes row by row of its pixels.
  virtual void DotRow(std::span<const int> xs, int y, int diameter) {
    for (const int x : xs) Dot(x, y, diameter);
  }
  virtual int TextHeight(const std::string& text) = 0;  // UTF-8
  // How far the text advances in the current font, in device pixels (UTF-8).
  virtual int TextWidth(const std::string& text) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;

  // Source rectangles count rows from the bottom of the bitmap (bottom-up DIBs).
  // Returns the number of scan lines drawn, or GDI_ERROR.
  virtual int StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                            int srcWidth, int srcHeight, const std::uint8_t* bits,
                            const BitmapInfo& info, std::uint32_t rop) = 0;
  // Returns the number of scan lines set, 0 on failure.
  virtual int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY,
                                int startScan, int numScans, const std::uint8_t* bits,
                                const BitmapInfo& info) = 0;

  // Returns the palette selected before; null selects nothing.
  virtual PaletteHandle SelectPalette(PaletteHandle palette, bool forceBackground) = 0;
  virtual int RealizePalette() = 0;

  // The last resort for pictures: a device bitmap filled from the DIB and stretched with a
  // raster operation. Null when the bitmap cannot be made.
  virtual std::unique_ptr<CompatibleBitmap> CreateCompatibleBitmap(int width, int height) = 0;
  // Returns the number of scan lines set, 0 on failure.
  virtual int SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans,
                        const std::uint8_t* bits, const BitmapInfo& info) = 0;
  // Device bitmaps count rows from the top.
  virtual bool StretchBlt(int x, int y, int destWidth, int destHeight,
                          const CompatibleBitmap& source, int srcX, int srcY, int srcWidth,
                          int srcHeight, std::uint32_t rop) = 0;

  // Copies a block the device already holds to another place on it, as a blit from the
  // device onto itself. Returns false, having changed nothing, where the device cannot read
  // its pixels back (printers, recordings) or where a destination pixel on the device would
  // take its source from off the device.
  virtual bool CopyPixels(int /*srcX*/, int /*srcY*/, int /*width*/, int /*height*/, int /*destX*/,
                          int /*destY*/) {
    return false;
  }
};

}  // namespace zw
