// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "canvas/DeviceContext.h"

namespace zw {

// A device context that hands every call to another one unchanged. Canvases that alter a
// few calls derive from it and override only those.
class ForwardingCanvas : public DeviceContext {
 public:
  explicit ForwardingCanvas(DeviceContext& inner) : inner_(inner) {}

  int LogPixelsX() const override { return inner_.LogPixelsX(); }
  int LogPixelsY() const override { return inner_.LogPixelsY(); }
  int HorzRes() const override { return inner_.HorzRes(); }
  int VertRes() const override { return inner_.VertRes(); }
  Technology GetTechnology() const override { return inner_.GetTechnology(); }
  std::uint32_t RasterCaps() const override { return inner_.RasterCaps(); }
  int ScreenBitsPerPixel() const override { return inner_.ScreenBitsPerPixel(); }

  void SetPenColor(TColor color) override { inner_.SetPenColor(color); }
  void SetPenWidth(int width) override { inner_.SetPenWidth(width); }
  void SetPenMode(PenMode mode) override { inner_.SetPenMode(mode); }
  void SetBrushColor(TColor color) override { inner_.SetBrushColor(color); }
  BkMode SetBkMode(BkMode mode) override { return inner_.SetBkMode(mode); }
  void SetFont(const CanvasFont& font) override { inner_.SetFont(font); }
  int SetStretchMode(int mode) override { return inner_.SetStretchMode(mode); }

  void Rectangle(int left, int top, int right, int bottom) override {
    inner_.Rectangle(left, top, right, bottom);
  }
  void MoveTo(int x, int y) override { inner_.MoveTo(x, y); }
  void LineTo(int x, int y) override { inner_.LineTo(x, y); }
  void Dot(int x, int y, int diameter) override { inner_.Dot(x, y, diameter); }
  void DotRow(std::span<const int> xs, int y, int diameter) override {
    inner_.DotRow(xs, y, diameter);
  }
  int TextHeight(const std::string& text) override { return inner_.TextHeight(text); }
  int TextWidth(const std::string& text) override { return inner_.TextWidth(text); }
  void TextOut(int x, int y, const std::string& text) override { inner_.TextOut(x, y, text); }

  int StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                    int srcHeight, const std::uint8_t* bits, const BitmapInfo& info,
                    std::uint32_t rop) override {
    return inner_.StretchDIBits(x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, bits,
                                info, rop);
  }
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override {
    return inner_.SetDIBitsToDevice(x, y, width, height, srcX, srcY, startScan, numScans, bits,
                                    info);
  }

  PaletteHandle SelectPalette(PaletteHandle palette, bool forceBackground) override {
    return inner_.SelectPalette(palette, forceBackground);
  }
  int RealizePalette() override { return inner_.RealizePalette(); }

  std::unique_ptr<CompatibleBitmap> CreateCompatibleBitmap(int width, int height) override {
    return inner_.CreateCompatibleBitmap(width, height);
  }
  int SetDIBits(CompatibleBitmap& bitmap, int startScan, int numScans, const std::uint8_t* bits,
                const BitmapInfo& info) override {
    return inner_.SetDIBits(bitmap, startScan, numScans, bits, info);
  }
  bool StretchBlt(int x, int y, int destWidth, int destHeight, const CompatibleBitmap& source,
                  int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override {
    return inner_.StretchBlt(x, y, destWidth, destHeight, source, srcX, srcY, srcWidth, srcHeight,
                             rop);
  }
  bool CopyPixels(int srcX, int srcY, int width, int height, int destX, int destY) override {
    return inner_.CopyPixels(srcX, srcY, width, height, destX, destY);
  }

 private:
  DeviceContext& inner_;
};

}  // namespace zw
