#pragma once

#include "canvas/DeviceContext.h"

namespace zw {

// A device context that hands every call to another one but leaves out picture rows that
// lie wholly outside a clip rectangle. A picture zoomed to thousands of per cent is drawn
// row by row; only the rows of the visible part are worth converting for the device, and
// what lies outside would be clipped away by the device anyway.
class ClippedCanvas : public DeviceContext {
 public:
  // The clip covers left … right − 1 × top … bottom − 1.
  ClippedCanvas(DeviceContext& target, int left, int top, int right, int bottom);

  int LogPixelsX() const override { return target_.LogPixelsX(); }
  int LogPixelsY() const override { return target_.LogPixelsY(); }
  int HorzRes() const override { return target_.HorzRes(); }
  int VertRes() const override { return target_.VertRes(); }
  Technology GetTechnology() const override { return target_.GetTechnology(); }
  std::uint32_t RasterCaps() const override { return target_.RasterCaps(); }

  void SetPenColor(TColor color) override { target_.SetPenColor(color); }
  void SetPenWidth(int width) override { target_.SetPenWidth(width); }
  void SetPenMode(PenMode mode) override { target_.SetPenMode(mode); }
  void SetBrushColor(TColor color) override { target_.SetBrushColor(color); }
  BkMode SetBkMode(BkMode mode) override { return target_.SetBkMode(mode); }
  void SetFont(const CanvasFont& font) override { target_.SetFont(font); }
  int SetStretchMode(int mode) override { return target_.SetStretchMode(mode); }

  void Rectangle(int left, int top, int right, int bottom) override {
    target_.Rectangle(left, top, right, bottom);
  }
  void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
  void LineTo(int x, int y) override { target_.LineTo(x, y); }
  int TextHeight(const std::string& text) override { return target_.TextHeight(text); }
  void TextOut(int x, int y, const std::string& text) override { target_.TextOut(x, y, text); }

  int StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                    int srcHeight, const std::uint8_t* bits, const BitmapInfo& info,
                    std::uint32_t rop) override {
    return target_.StretchDIBits(x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, bits,
                                 info, rop);
  }
  // Rows outside the clip count as set without reaching the target.
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override;

  PaletteHandle SelectPalette(PaletteHandle palette, bool forceBackground) override {
    return target_.SelectPalette(palette, forceBackground);
  }
  int RealizePalette() override { return target_.RealizePalette(); }

  std::unique_ptr<CompatibleBitmap> CreateCompatibleBitmap(int width, int height) override {
    return target_.CreateCompatibleBitmap(width, height);
  }
  int SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans, const std::uint8_t* bits,
                const BitmapInfo& info) override {
    return target_.SetDIBits(bitmap, startScan, numScans, bits, info);
  }
  bool StretchBlt(int x, int y, int destWidth, int destHeight, const CompatibleBitmap& source,
                  int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override {
    return target_.StretchBlt(x, y, destWidth, destHeight, source, srcX, srcY, srcWidth, srcHeight,
                              rop);
  }

 private:
  DeviceContext& target_;
  int left_;
  int top_;
  int right_;
  int bottom_;
};

}  // namespace zw
