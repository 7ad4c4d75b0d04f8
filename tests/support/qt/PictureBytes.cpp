// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qt/PictureBytes.h"

#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace zw::test {

namespace {

// Builds picture files in memory as byte vectors, giving tests control over depth, packing and
// declared size. The builders append fields in file order, so the sequence of calls is the file
// layout. Small writers set the byte order: little-endian for BMP, GIF, WebP and gzip, big-endian
// for PNG and MNG. Chunked formats first fill a body and then wrap it, because its length stands
// in front of it. Nothing is kept between calls.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first: 0x01020304 is stored as 04 03 02 01.
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Writes the 14-byte file header, the 40-byte info header and the palette; the caller must append
// exactly `pixelBytes` bytes after them. With two colours the pixels start at 14 + 40 + 8 = 62.
Bytes BmpHeaders(int width, int height, int bits, std::uint32_t compression,
                 const std::vector<Rgb>& palette, std::size_t pixelBytes) {
  const std::uint32_t offBits = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
  Bytes b = {'B', 'M'};
  Put32(b, offBits + static_cast<std::uint32_t>(pixelBytes));
  Put32(b, 0);
  Put32(b, offBits);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  // A positive height declares bottom-up rows, which is why the row writers flip y.
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(bits));
  Put32(b, compression);
  Put32(b, static_cast<std::uint32_t>(pixelBytes));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, static_cast<std::uint32_t>(palette.size()));
  Put32(b, 0);
  for (const Rgb& c : palette) {
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
  return b;
}

// BMP rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
// so 16 bytes for 15 used.
std::size_t RowBytes(int width, int bits) {
  return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

Bytes RawRows(const IndexedPicture& pic, int bits) {
  const std::size_t stride = RowBytes(pic.width, bits);
  Bytes out(stride * pic.height, 0);
  for (int y = 0; y < pic.height; ++y) {
    std::uint8_t* row = out.data() + stride * (pic.height - 1 - y);
    for (int x = 0; x < pic.width; ++x) {
      const int v = pic.At(x, y);
      const int bit = x * bits;
      // The leftmost pixel takes the highest bits: at 4 bits x = 0 shifts by 4 and x = 1 by 0. The
      // index must fit in `bits`, or it spills into the pixel to its left.
      row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
    }
  }
  return out;
}

// Run-length rows: a run of equal pixels is (count, value); three or more pixels without a
// run go in absolute mode (0, count, values…, padded to a 16-bit boundary). In RLE4 a pair's
// value byte holds two nibbles that alternate; runs here always repeat one colour.
Bytes RleRows(const IndexedPicture& pic, int bits) {
  Bytes out;
  for (int y = pic.height - 1; y >= 0; --y) {
    int x = 0;
    while (x < pic.width) {
      // The count is one byte, so a run stops at 255: 300 equal pixels become runs of 255 and 45.
      int run = 1;
      while (x + run < pic.width && run < 255 && pic.At(x + run, y) == pic.At(x, y)) ++run;
      if (run >= 2) {
        out.push_back(static_cast<std::uint8_t>(run));
        const std::uint8_t v = pic.At(x, y);
        out.push_back(bits == 4 ? static_cast<std::uint8_t>(v << 4 | v) : v);
        x += run;
        continue;
      }
      // The pixel at x is known to differ from its right neighbour. The stretch grows until the
      // next pixel would start a run: for 1 2 3 3 it stops at two pixels and leaves 3 3 to the run
      // branch.
      int lit = 1;
      while (x + lit < pic.width && lit < 255 &&
             !(x + lit + 1 < pic.width && pic.At(x + lit, y) == pic.At(x + lit + 1, y)))
        ++lit;
      // After a zero byte the counts 0, 1 and 2 are escapes (end of line, end of bitmap, delta),
      // so one or two pixels have to go out as runs of one.
      if (lit < 3) {
        for (int i = 0; i < lit; ++i) {
          const std::uint8_t v = pic.At(x + i, y);
          out.push_back(1);
          out.push_back(bits == 4 ? static_cast<std::uint8_t>(v << 4) : v);
        }
      } else {
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(lit));
        std::size_t data = 0;
        if (bits == 8) {
          for (int i = 0; i < lit; ++i) out.push_back(pic.At(x + i, y));
          data = static_cast<std::size_t>(lit);
        } else {
          // An odd count leaves the last low nibble 0: five pixels take three bytes, and the
          // padding below then adds a fourth.
          for (int i = 0; i < lit; i += 2) {
            const std::uint8_t hi = pic.At(x + i, y);
            const std::uint8_t lo = i + 1 < lit ? pic.At(x + i + 1, y) : 0;
            out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
          }
          data = static_cast<std::size_t>(lit + 1) / 2;
        }
        if (data % 2) out.push_back(0);
      }
      x += lit;
    }
    out.push_back(0);  // end of line
    out.push_back(0);
  }
  out.push_back(0);  // end of bitmap
  out.push_back(1);
  return out;
}

}  // namespace

Bytes IndexedBmp(const IndexedPicture& pic, int bits, BmpPacking packing) {
  Bytes rows;
  std::uint32_t compression = 0;
  if (packing == BmpPacking::kRaw) {
    rows = RawRows(pic, bits);
  } else {
    if ((packing == BmpPacking::kRle4) != (bits == 4)) throw std::logic_error("RLE depth");
    rows = RleRows(pic, bits);
    // BMP's compression field is 1 for RLE8, 2 for RLE4 and 0 for raw rows.
    compression = packing == BmpPacking::kRle8 ? 1 : 2;
  }
  // The rows come first because the headers hold their size, which for run-length data is known
  // only once they are encoded.
  Bytes b = BmpHeaders(pic.width, pic.height, bits, compression, pic.palette, rows.size());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

// `pixels` must hold width × height × bits / 8 bytes; its length is not checked.
Bytes ColourBmp(int width, int height, int bits, const Bytes& pixels) {
  const std::size_t stride = RowBytes(width, bits);
  const int size = bits / 8;
  Bytes rows(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rows.data() + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * size;
      // BMP stores blue first, so the three colour bytes are swapped; a fourth byte is copied as
      // it is.
      row[x * size + 0] = p[2];
      row[x * size + 1] = p[1];
      row[x * size + 2] = p[0];
      if (size == 4) row[x * size + 3] = p[3];
    }
  }
  Bytes b = BmpHeaders(width, height, bits, 0, {}, rows.size());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

// Index values have to stay below 128 as well, since each is written directly as an LZW code and
// 128 and 129 are control codes.
Bytes Gif(const IndexedPicture& pic) {
  if (pic.palette.size() > 128) throw std::logic_error("GIF palette");
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(b, static_cast<std::uint32_t>(pic.width));
  Put16(b, static_cast<std::uint32_t>(pic.height));
  b.push_back(0x80 | 0x70 | 0x06);  // global table of 2^(6+1) = 128 colours, 8 bits a channel
  b.push_back(0);
  b.push_back(0);
  // The header declares a fixed table size, so a shorter palette is filled up with black.
  for (std::size_t i = 0; i < 128; ++i) {
    const Rgb c = i < pic.palette.size() ? pic.palette[i] : Rgb{0, 0, 0};
    b.push_back(c.r);
    b.push_back(c.g);
    b.push_back(c.b);
  }
  b.push_back(0x2C);  // image descriptor
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, static_cast<std::uint32_t>(pic.width));
  Put16(b, static_cast<std::uint32_t>(pic.height));
  b.push_back(0);
  b.push_back(7);  // LZW minimum code size: codes start 8 bits wide
  // Clear code 128, end code 129. A clear before every 100 literals keeps the table below
  // 256 entries, so every code stays one byte.
  Bytes codes;
  // The first code is a clear, as i = 0 meets the test too. A decoder adds an entry for each
  // literal after the first, so 100 literals fill 130 to 228 before the next clear.
  for (std::size_t i = 0; i < pic.index.size(); ++i) {
    if (i % 100 == 0) codes.push_back(128);
    codes.push_back(pic.index[i]);
  }
  codes.push_back(129);
  // GIF data goes in sub-blocks with a length byte in front: 600 codes are split into 255, 255 and
  // 90. The zero length after the loop ends the data.
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
    b.push_back(static_cast<std::uint8_t>(n));
    b.insert(b.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
             codes.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  b.push_back(0);
  b.push_back(0x3B);
  return b;
}

namespace {

// The bitwise CRC-32 that PNG and gzip share. `from` lets a caller leave out bytes already in the
// vector.
std::uint32_t Crc32(const Bytes& b, std::size_t from) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < b.size(); ++i) {
    c ^= b[i];
    // 0 - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void PutBe32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(Bytes& out, const char* kind, const Bytes& data) {
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because a PNG chunk's CRC covers its type and data but not
  // its length.
  const std::size_t start = out.size();
  out.insert(out.end(), kind, kind + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out, start));
}

}  // namespace

Bytes IndexedPng(const IndexedPicture& pic, int bits) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBe32(ihdr, static_cast<std::uint32_t>(pic.width));
  PutBe32(ihdr, static_cast<std::uint32_t>(pic.height));
  // Bit depth, colour type 3 (palette), then the standard compression, filter and interlace
  // methods, all 0.
  ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(bits), 3, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Bytes plte;
  for (const Rgb& c : pic.palette) plte.insert(plte.end(), {c.r, c.g, c.b});
  Chunk(out, "PLTE", plte);
  QByteArray raw;
  // PNG rows are padded only to a whole byte, unlike BMP's: 5 pixels at 2 bits take 2 bytes.
  const std::size_t stride = (static_cast<std::size_t>(pic.width) * bits + 7) / 8;
  for (int y = 0; y < pic.height; ++y) {
    Bytes row(stride, 0);
    for (int x = 0; x < pic.width; ++x) {
      const int bit = x * bits;
      row[bit / 8] |= static_cast<std::uint8_t>(pic.At(x, y) << (8 - bits - bit % 8));
    }
    raw.append('\0');  // no filter
    raw.append(reinterpret_cast<const char*>(row.data()), static_cast<qsizetype>(row.size()));
  }
  const QByteArray z = qCompress(raw).mid(4);  // a zlib stream after Qt's length prefix
  Chunk(out, "IDAT", Bytes(z.begin(), z.end()));
  Chunk(out, "IEND", {});
  return out;
}

Bytes PngDeclaring(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBe32(ihdr, width);
  PutBe32(ihdr, height);
  ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(bitDepth),
                           static_cast<std::uint8_t>(colourType), 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  // The data is 64 zero bytes whatever size is declared; 1000 × 1000 RGB at 8 bits would need 1000
  // × 3001. The chunk lengths and CRCs still match.
  const QByteArray z = qCompress(QByteArray(64, '\0')).mid(4);
  Chunk(out, "IDAT", Bytes(z.begin(), z.end()));
  Chunk(out, "IEND", {});
  return out;
}

Bytes BlackMonoPng(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBe32(ihdr, width);
  PutBe32(ihdr, height);
  // Depth 1 and colour type 0 (grey), where a 0 bit is black.
  ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  // Each row is its filter byte and (width + 7) / 8 zero bytes: all of it zeros.
  const std::uint64_t total = std::uint64_t{height} * ((width + 7) / 8 + 1);
  z_stream z{};
  if (deflateInit(&z, 6) != Z_OK) throw std::runtime_error("deflate");
  // One block of zeros serves as input for every round, so only the compressed output grows. 20000
  // × 20000 pixels are 20000 × 2501 = 50,020,000 bytes, fed in 48 rounds.
  const Bytes zeros(std::size_t{1} << 20, 0);
  Bytes idat;
  std::uint8_t buffer[1 << 16];
  for (std::uint64_t fed = 0; fed <= total;) {
    const auto n = static_cast<uInt>(std::min<std::uint64_t>(zeros.size(), total - fed));
    // zlib declares its input pointer without const but does not write through it.
    z.next_in = const_cast<Bytef*>(zeros.data());
    z.avail_in = n;
    fed += n;
    const int flush = fed == total ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    // A full output buffer may mean more is waiting, so deflate is called again. In the last round
    // it must also reach the stream end before the chunk is written.
    do {
      z.next_out = buffer;
      z.avail_out = sizeof buffer;
      status = deflate(&z, flush);
      idat.insert(idat.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&z);
  Chunk(out, "IDAT", idat);
  Chunk(out, "IEND", {});
  return out;
}

Bytes GifOnScreen(int width, int height) {
  IndexedPicture pic;
  pic.width = 1;
  pic.height = 1;
  pic.palette = {{0, 0, 0}, {255, 255, 255}};
  pic.index = {1};
  Bytes b = Gif(pic);
  // Bytes 6 to 9, right after the signature, hold the logical screen size, low byte first: 300
  // becomes 2C 01. The image descriptor keeps its 1 × 1.
  b[6] = static_cast<std::uint8_t>(width);
  b[7] = static_cast<std::uint8_t>(width >> 8);
  b[8] = static_cast<std::uint8_t>(height);
  b[9] = static_cast<std::uint8_t>(height >> 8);
  return b;
}

namespace {

void Put24(Bytes& b, std::uint32_t v) {
  for (int k = 0; k < 3; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// The size leaves out the padding byte that keeps chunks at even offsets: a 5-byte body is stored
// with size 5 and takes 14 bytes in all.
void RiffChunk(Bytes& out, const char* tag, const Bytes& body) {
  out.insert(out.end(), tag, tag + 4);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
}

}  // namespace

Bytes AnimatedWebp(int width, int height) {
  // The frame: a lossless 2 × 2 WebP as Qt writes it, whose VP8L chunk the frame carries.
  QByteArray still;
  {
    QBuffer buffer(&still);
    buffer.open(QIODevice::WriteOnly);
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100);
    // Bytes 0 to 11 are the RIFF header with the WEBP tag, so the first chunk's tag is at 12.
    // Another chunk there would make the copy below wrong.
    if (!writer.write(red) || still.mid(12, 4) != "VP8L") throw std::runtime_error("webp");
  }
  Bytes vp8x = {0x12, 0, 0, 0};  // animation, alpha
  // The canvas is stored less one, so both sides must be at least 1.
  Put24(vp8x, static_cast<std::uint32_t>(width - 1));
  Put24(vp8x, static_cast<std::uint32_t>(height - 1));
  Bytes anim;
  Put32(anim, 0xFFFFFFFF);          // background
  anim.insert(anim.end(), {0, 0});  // loops
  Bytes anmf;
  Put24(anmf, 0);
  Put24(anmf, 0);
  Put24(anmf, 1);  // width and height less one
  Put24(anmf, 1);
  Put24(anmf, 100);  // duration
  anmf.push_back(0);
  // From byte 12 on the still file is the complete VP8L chunk with tag, size and padding, so it
  // needs no second wrapping.
  anmf.insert(anmf.end(), still.begin() + 12, still.end());
  Bytes body = {'W', 'E', 'B', 'P'};
  RiffChunk(body, "VP8X", vp8x);
  RiffChunk(body, "ANIM", anim);
  RiffChunk(body, "ANMF", anmf);
  Bytes out = {'R', 'I', 'F', 'F'};
  // The RIFF size counts the WEBP tag and the chunks, but not the eight bytes of the RIFF tag and
  // the size itself.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// `body` goes in unescaped, so it must already be well-formed markup.
Bytes SvgWith(int width, int height, const std::string& body) {
  const std::string text =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">" + body + "</svg>";
  return Bytes(text.begin(), text.end());
}

std::string DataAddress(const Bytes& picture, const char* type) {
  const QByteArray bytes(reinterpret_cast<const char*>(picture.data()),
                         static_cast<qsizetype>(picture.size()));
  return std::string("data:") + type + ";base64," + bytes.toBase64().toStdString();
}

Bytes MngOfPng(const Bytes& png) {
  // 33 bytes are the 8-byte signature and the whole IHDR chunk (4 + 4 + 13 + 4); the width and
  // height read below lie at 16 to 23.
  if (png.size() < 33) throw std::invalid_argument("no PNG");
  Bytes out = {0x8A, 'M', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Frame size (the PNG's), then ticks, layers, frames, play time and the simplicity
  // profile, each 1.
  Bytes mhdr(png.begin() + 16, png.begin() + 24);
  for (int i = 0; i < 5; ++i) PutBe32(mhdr, 1);
  Chunk(out, "MHDR", mhdr);
  // Only the PNG signature is dropped; its chunks, IEND included, keep their CRCs.
  out.insert(out.end(), png.begin() + 8, png.end());
  Chunk(out, "MEND", {});
  return out;
}

Bytes Gzip(const Bytes& data) {
  Bytes out = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0xFF};
  // Qt's length prefix and the zlib stream's header and checksum around the raw deflate data.
  const QByteArray z =
      qCompress(reinterpret_cast<const uchar*>(data.data()), static_cast<qsizetype>(data.size()));
  // Skips 4 bytes of length prefix and 2 of zlib header, and leaves off the 4-byte checksum at the
  // end.
  out.insert(out.end(), z.begin() + 6, z.end() - 4);
  // The gzip trailer describes the uncompressed data, and both fields are little-endian, unlike
  // the same CRC in a PNG chunk.
  Put32(out, Crc32(data, 0));
  Put32(out, static_cast<std::uint32_t>(data.size()));
  return out;
}

// Header byte 17 stays 0, which means bottom-up rows and no alpha bits; hence the loop from the
// last row to the first.
Bytes Tga(int width, int height, const Bytes& pixels) {
  Bytes b(18, 0);
  b[2] = 2;  // uncompressed true colour
  b[12] = static_cast<std::uint8_t>(width);
  b[13] = static_cast<std::uint8_t>(width >> 8);
  b[14] = static_cast<std::uint8_t>(height);
  b[15] = static_cast<std::uint8_t>(height >> 8);
  b[16] = 24;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      b.insert(b.end(), {p[2], p[1], p[0]});
    }
  }
  // The TGA 2.0 footer: no extension or developer area.
  b.insert(b.end(), 8, 0);
  const char footer[] = "TRUEVISION-XFILE.";
  // sizeof counts the terminating zero, which the footer needs: 8 + 18 = 26 bytes.
  b.insert(b.end(), footer, footer + sizeof footer);
  return b;
}

// Replaces an existing file. The one check also catches a failed open, because write does nothing
// on a stream that has already failed.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace zw::test
