// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Picture files built byte by byte, for formats and depths Qt does not write.

namespace zw::test {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
  std::uint8_t r, g, b;
};

// Colour indices of a picture, rows top to bottom as one sees it.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> index;  // width × height, top row first
  std::uint8_t At(int x, int yTop) const { return index[yTop * width + x]; }
};

enum class BmpPacking { kRaw, kRle4, kRle8 };

// A BMP file at 1, 4 or 8 bits, raw or run-length encoded (rows bottom-up, as BMP stores them).
Bytes IndexedBmp(const IndexedPicture& pic, int bits, BmpPacking packing = BmpPacking::kRaw);

// A BMP file at 24 or 32 bits; `pixels` holds r, g, b (and a for 32) per pixel, top row first.
Bytes ColourBmp(int width, int height, int bits, const Bytes& pixels);

// A GIF of up to 128 colours (8-bit LZW codes with a clear code often enough that the code size
// never grows).
Bytes Gif(const IndexedPicture& pic);

// A palette PNG at 1, 2, 4 or 8 bits a pixel.
Bytes IndexedPng(const IndexedPicture& pic, int bits);

// A PNG that declares width × height of `colourType` (2 RGB, 6 RGBA) at `bitDepth` and holds
// one empty row's worth of data: a small file claiming a large picture.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth = 8);

// A whole 1-bit grey PNG of width × height, every pixel black: valid, and small however large
// (its rows are compressed as they are made).
Bytes BlackMonoPng(std::uint32_t width, std::uint32_t height);

// A 1 × 1 GIF on a logical screen of width × height.
Bytes GifOnScreen(int width, int height);

// An animated WebP on a canvas of width × height with one opaque 2 × 2 frame in its corner.
Bytes AnimatedWebp(int width, int height);

// An SVG of width × height holding `body` (elements), with the xlink prefix declared.
Bytes SvgWith(int width, int height, const std::string& body);

// A picture file as a base64 data address, as an SVG embeds it.
std::string DataAddress(const Bytes& picture, const char* type = "image/png");

// An uncompressed 24-bit TGA with rows bottom-up; `pixels` holds r, g, b, top row first.
Bytes Tga(int width, int height, const Bytes& pixels);

// A one-frame MNG around a PNG file's chunks.
Bytes MngOfPng(const Bytes& png);

// `data` in a gzip stream (an .svgz is a gzipped SVG).
Bytes Gzip(const Bytes& data);

void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace zw::test
