// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

#include "canvas/DeviceContext.h"
#include "canvas/DotSpans.h"
#include "qt/ConvertedDibCache.h"
#include "qt/HeldBackFill.h"

class QPainter;

namespace zw {

// What a QtCanvas cannot read from its painter, or should read differently.
struct QtCanvasOptions {
  // The page area in device pixels; empty: the paint device's width and height.
  QSize PageSize;
  // The page row at the top of the paint device. A page composed in horizontal bands draws
  // the whole page into each band image; everything is moved up by BandTop.
  int BandTop = 0;
  // Resolution; unset: the paint device's logical dpi.
  std::optional<int> DpiX;
  std::optional<int> DpiY;
  // Unset: a printer for QPrinter and QPdfWriter, a display otherwise. A band image of a
  // printed page says RasterPrinter so pictures take the printer's path.
  std::optional<Technology> Tech;
  // Where system colours come from; unset: the application palette (see DisplayFacts.h).
  std::optional<QPalette> Palette;
  // Where pictures drawn through QPainter keep their conversions; unset: the canvas's own.
  // A print job shares one among its copies: a picture converted once is one image, which a
  // PDF holds once however many pages show it.
  ConvertedDibCache* Pictures = nullptr;
  // A fill of the whole raster image is held back and later written only where pictures
  // copied straight into the image have not covered it (a page's white under its texture
  // tiles); the solid fills after it (lines) are held too and written with it row by row
  // (FastRowFills). Only for a painter nobody else draws with while the canvas lives: what
  // is held is written at the first other drawing call and at the latest by the destructor.
  bool DeferWholeFill = false;
  // Draws the pictures drawn through QPainter in place of the painter (an SVG that holds each
  // picture once): the painter in the picture's state, the target in its coordinates.
  std::function<void(QPainter&, const QRect& target, const QImage&, const QRect& source)>
      DrawPicture;
};

// The device context over a QPainter that is already active on a QImage, a widget, a
// QPrinter or a QPdfWriter. Lines and rectangles are filled pixel rectangles, so they land
// on exactly the pixels the classic drawing API gives and are never anti-aliased:
//   - a line from x1 to x2 covers x1 … x2 − 1 (the end point is excluded);
//   - a pen w pixels wide (0 counts as 1) covers w pixels across the line, starting w / 2
//     before it: 1 → y, 2 → y − 1 … y, 6 → y − 3 … y + 2 (the extra pixel of an even pen
//     lies on the top or left side);
//   - Rectangle(l, t, r, b) covers l … r − 1 × t … b − 1, the outline inside.
// Pen modes xor and not are raster operations, exact on a QImage; printers and PDF ignore
// them, so pages that need them are composed on band images.
// Text is drawn with the top of its cell at y in the font's colour; an opaque background
// fills the text's cell with the brush colour. Wide pens have square ends at the line's
// ends (the classic API rounds them); the program's lines run edge to edge, where that
// cannot show.
class QtCanvas : public DeviceContext {
 public:
  explicit QtCanvas(QPainter& painter, QtCanvasOptions options = {});
  ~QtCanvas() override;

  // Printers and PDF drop a pen set right after begin() or newPage() and draw a grey sliver
  // instead; the printing code calls this after each newPage() to set the pen again, the
  // constructor does it after begin().
  void OnNewPage();

  int LogPixelsX() const override { return dpiX_; }
  int LogPixelsY() const override { return dpiY_; }
  int HorzRes() const override { return pageSize_.width(); }
  int VertRes() const override { return pageSize_.height(); }
  Technology GetTechnology() const override { return technology_; }
  std::uint32_t RasterCaps() const override;
  // The primary screen's depth, on every device: printing halftones for a palette screen too.
  // Read on the GUI thread; a canvas on another thread gets the depth read there last.
  int ScreenBitsPerPixel() const override;

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetPenMode(PenMode mode) override { penMode_ = mode; }
  void SetBrushColor(TColor color) override { brushColor_ = color; }
  BkMode SetBkMode(BkMode mode) override;
  void SetFont(const CanvasFont& font) override;
  int SetStretchMode(int mode) override;

  void Rectangle(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Dot(int x, int y, int diameter) override;
  void DotRow(std::span<const int> xs, int y, int diameter) override;
  int TextHeight(const std::string& text) override;
  int TextWidth(const std::string& text) override;
  void TextOut(int x, int y, const std::string& text) override;

  int StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                    int srcHeight, const std::uint8_t* bits, const BitmapInfo& info,
                    std::uint32_t rop) override;
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override;

  PaletteHandle SelectPalette(PaletteHandle palette, bool forceBackground) override;
  int RealizePalette() override { return 0; }

  std::unique_ptr<CompatibleBitmap> CreateCompatibleBitmap(int width, int height) override;
  int SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans, const std::uint8_t* bits,
                const BitmapInfo& info) override;
  bool StretchBlt(int x, int y, int destWidth, int destHeight, const CompatibleBitmap& source,
                  int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override;
  // Copies between places of a raster image painted without clipping; false elsewhere.
  bool CopyPixels(int srcX, int srcY, int width, int height, int destX, int destY) override;

  // Whether copied pictures go straight into the painter's image rather than through
  // QPainter (same pixels either way; see DirectTarget).
  bool DrawsPicturesDirectly() const {
    int dx = 0;
    int dy = 0;
    return DirectTarget(dx, dy) != nullptr;
  }

  // A colour as drawn: system colours resolved through the palette.
  QColor Resolve(TColor color) const;
  // The QFont a canvas font becomes on this device.
  QFont ToQFont(const CanvasFont& font) const;

 private:
  bool FillDirectly(const QRect& r, QRgb colour);
  // Holds back a fill of the whole image (see DeferWholeFill); false when it is not one.
  bool DeferFill(const QRect& r, QRgb colour);
  // Holds a solid fill to be written row by row with the others (FastRowFills); false when
  // it must be drawn now.
  bool QueueFill(const QRect& r, QRgb colour);
  void ApplyPen();
  void FillPixels(const QRect& r, TColor color);
  void DrawImage(const QRect& target, const QImage& image, const QRect& source, std::uint32_t rop,
                 bool smooth);
  // The painter's image when a copied picture may be written straight into its scan lines
  // with the same pixels QPainter would give: a raster QImage of 32 bits per pixel, no clip,
  // full opacity, at most a whole-pixel translation (returned in dx, dy). What is written
  // there goes past the painter: held_ must be told (Covered, BeforeCopy) or flushed.
  QImage* DirectTarget(int& dx, int& dy) const;

  // The painter, reached only through the held-back fill (see HeldBackFill).
  HeldBackFill held_;
  // Pictures drawn through QPainter keep their last conversions: in ownConverted_, or in the
  // cache the options named.
  ConvertedDibCache ownConverted_;
  ConvertedDibCache* converted_ = &ownConverted_;
  QSize pageSize_;
  int bandTop_ = 0;
  int dpiX_ = 96;
  int dpiY_ = 96;
  Technology technology_ = Technology::RasterDisplay;
  bool paged_ = false;  // a QPrinter or QPdfWriter
  QPalette palette_;
  std::function<void(QPainter&, const QRect&, const QImage&, const QRect&)> drawPicture_;

  TColor penColor_ = 0;
  int penWidth_ = 1;
  // The rows of a dot around (0, 0) for the last diameter drawn: a page of dots draws
  // thousands of the same size.
  int dotDiameter_ = 0;
  std::vector<DotSpan> dotShape_;
  PenMode penMode_ = PenMode::Copy;
  TColor brushColor_ = 0x00FFFFFF;
  BkMode bkMode_ = BkMode::Opaque;
  CanvasFont font_;
  int stretchMode_ = 1;
  PaletteHandle palette_handle_ = nullptr;
  int currentX_ = 0;
  int currentY_ = 0;
};

}  // namespace zw
