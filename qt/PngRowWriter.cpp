// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// libpng reports errors by longjmp: every function here that calls into libpng sets the jump
// point itself and holds no object with a destructor, and no C++ exception leaves a callback.
#include "qt/PngRowWriter.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <utility>

namespace zw {

struct PngRowWriter::State {
  Sink sink;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int width = 0;
};

namespace {

void WriteToSink(png_structp png, png_bytep bytes, std::size_t size) {
  auto* sink = static_cast<PngRowWriter::Sink*>(png_get_io_ptr(png));
  bool kept = false;
  try {
    kept = (*sink)(bytes, size);
  } catch (...) {
    kept = false;  // no exception may cross libpng's frames
  }
  if (!kept) png_error(png, "the bytes could not be written");
}

// The sink's owner flushes once the image is complete.
void FlushNothing(png_structp) {}

// libpng's warnings (none arise for what is written here) go nowhere, not to stderr.
void IgnoreWarning(png_structp, png_const_charp) {}

// The error handler libpng calls before it jumps; the message is not needed.
void StopAtError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

PngRowWriter::PngRowWriter(Sink sink) : state_(new State{std::move(sink)}) {
  state_->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopAtError, IgnoreWarning);
  if (state_->png) state_->info = png_create_info_struct(state_->png);
  failed_ = !state_->png || !state_->info;
}

PngRowWriter::~PngRowWriter() {
  if (state_->png) png_destroy_write_struct(&state_->png, state_->info ? &state_->info : nullptr);
  delete state_;
}

bool PngRowWriter::Begin(int width, int height, int dotsPerMeter, Filter filter) {
  if (failed_ || begun_ || width <= 0 || height <= 0) return Fail();
  begun_ = true;
  png_structp png = state_->png;
  png_infop info = state_->info;
  if (setjmp(png_jmpbuf(png))) return Fail();
  png_set_write_fn(png, &state_->sink, WriteToSink, FlushNothing);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (dotsPerMeter > 0) {
    png_set_pHYs(png, info, png_uint_32(dotsPerMeter), png_uint_32(dotsPerMeter),
                 PNG_RESOLUTION_METER);
  }
  if (filter == Filter::Up) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  // 0xffRRGGBB in memory: B, G, R, unused on little-endian machines; unused, R, G, B else.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  state_->width = width;
  rowsLeft_ = height;
  return true;
}

bool PngRowWriter::WriteRows(const std::uint8_t* first, int rows, std::ptrdiff_t bytesPerLine) {
  if (failed_ || rows < 0 || rows > rowsLeft_ || state_->width == 0) return Fail();
  png_structp png = state_->png;
  if (setjmp(png_jmpbuf(png))) return Fail();
  for (int y = 0; y < rows; ++y) png_write_row(png, first + y * bytesPerLine);
  rowsLeft_ -= rows;
  return true;
}

bool PngRowWriter::Finish() {
  if (failed_ || rowsLeft_ != 0 || state_->width == 0) return Fail();
  png_structp png = state_->png;
  if (setjmp(png_jmpbuf(png))) return Fail();
  png_write_end(png, nullptr);
  state_->width = 0;  // nothing more may be written
  return true;
}

}  // namespace zw
