// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a 24-megapixel JPEG and treating it as a texture, against the plain costs beneath:
// Qt's decoding alone and one copy of the pixels.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>
#include <string>
#include <vector>

#include "codec/reader/OpenDib.h"
#include "image/DibTreatments.h"

namespace {

// The picture stays on disk between runs and is used as found, so after a change to the generator
// below the file must be deleted to take effect.
const char* kPhoto = "/tmp/zeilwerk-bench-24mp.jpg";

// A 6000 × 4000 photo-like picture: smooth gradients with fine noise, so the JPEG is neither
// trivial nor all noise.
const std::string& Photo() {
  static const std::string path = [] {
    if (!QFileInfo::exists(kPhoto)) {
      QImage image(6000, 4000, QImage::Format_RGB32);
      std::uint32_t seed = 12345;
      for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
          seed = seed * 1664525u + 1013904223u;
          // The top four bits give noise from 0 to 15; the low bits of such a generator repeat
          // after short periods.
          const int n = static_cast<int>(seed >> 28);
          // One noise value goes to all three channels. Each gradient ends at 249, so & 255 wraps
          // the brightest sums: at x = 5999 with n = 15, 249 + 15 = 264 becomes 8.
          row[x] = qRgb((x / 24 + n) & 255, (y / 16 + n) & 255, ((x + y) / 40 + n) & 255);
        }
      }
      QImageWriter writer(kPhoto, "jpeg");
      writer.setQuality(90);
      writer.write(image);
    }
    return *new std::string(kPhoto);
  }();
  return path;
}

void BM_OpenDibJpeg(benchmark::State& state) {
  for (auto _ : state) {
    // A failed read becomes an empty picture, which the next line reports as an error.
    zw::TDibImage dib = zw::OpenDib(Photo()).value_or({});
    if (!zw::HasPicture(dib)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(dib.Bits);
  }
}
BENCHMARK(BM_OpenDibJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QImageReaderJpeg(benchmark::State& state) {
  // The limit is in megabytes and holds for the whole process; at 4 bytes a pixel the decoded
  // picture takes 96 million bytes.
  QImageReader::setAllocationLimit(1024);
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(Photo()));
    QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_QImageReaderJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// The texture treatments work in place; the picture is read once.
const zw::TDibImage& Texture() {
  static const zw::TDibImage dib = zw::OpenDib(Photo()).value_or({});
  return dib;
}

void BM_CopyPixels(benchmark::State& state) {
  const zw::TDibImage& src = Texture();
  const std::size_t bytes =
      static_cast<std::size_t>(src.BytesPerLine) * src.Info->bmiHeader.biHeight;
  // Allocated before the loop, so that only the copying is timed.
  std::vector<std::uint8_t> dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.Bits, bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CopyPixels)->Unit(benchmark::kMillisecond)->UseRealTime();

template <void (*Treat)(zw::TDibImage&)>
void BM_Treatment(benchmark::State& state) {
  // A copy of its own, because Treat writes in place and Texture() is shared by the other
  // benchmarks.
  zw::TDibImage dib = zw::newdib(Texture().Info->bmiHeader.biWidth,
                                 Texture().Info->bmiHeader.biHeight, 24, nullptr, 0);
  std::memcpy(dib.Bits, Texture().Bits,
              static_cast<std::size_t>(dib.BytesPerLine) * dib.Info->bmiHeader.biHeight);
  for (auto _ : state) {
    // Each pass treats the result of the pass before; restoring the pixels here would add a full
    // copy to the time.
    Treat(dib);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Treatment<zw::DibGrayScale>)
    ->Name("BM_GrayScale")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Treatment<zw::DibLighten>)
    ->Name("BM_Lighten")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Treatment<zw::DibStrongLighten>)
    ->Name("BM_StrongLighten")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
