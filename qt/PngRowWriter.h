// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zw {

// A PNG written row by row through libpng, so that an image of any height needs only the rows
// at hand: 8-bit RGB (no alpha) from 32-bit 0xffRRGGBB pixels (QImage::Format_RGB32), with
// pHYs giving the resolution. The bytes go to a sink as libpng makes them; a sink that returns
// false fails the write, as does any error libpng reports, and every later call then fails
// too. Written with libpng's default filters and compression, as Qt's PNG writer writes the
// same image.
class PngRowWriter {
 public:
  // Takes `size` bytes; false when they could not be kept (a full disk, a closed pipe).
  using Sink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

  explicit PngRowWriter(Sink sink);
  ~PngRowWriter();
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;

  // libpng's choice of filter per row (as Qt writes), or the Up filter for every row: faster
  // to encode, a larger file.
  enum class Filter { Adaptive, Up };

  // Writes the header of a `width` × `height` image, once; `dotsPerMeter` above 0 is written as
  // its resolution.
  bool Begin(int width, int height, int dotsPerMeter, Filter filter = Filter::Adaptive);
  // Writes `rows` rows of `width` 32-bit pixels, the first at `first`, each `bytesPerLine`
  // after the one before.
  bool WriteRows(const std::uint8_t* first, int rows, std::ptrdiff_t bytesPerLine);
  // Writes the end of the image once all its rows are written; true only when every byte
  // went to the sink.
  bool Finish();

  bool Failed() const { return failed_; }

 private:
  struct State;  // libpng's structures and the sink
  bool Fail() {
    failed_ = true;
    return false;
  }

  State* state_ = nullptr;
  int rowsLeft_ = 0;
  bool begun_ = false;
  bool failed_ = false;
};

}  // namespace zw
