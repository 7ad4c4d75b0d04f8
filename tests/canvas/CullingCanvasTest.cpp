// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/CullingCanvas.h"

#include <gtest/gtest.h>

#include <limits>

#include "image/DrawDib.h"
#include "tests/support/RecordingCanvas.h"

namespace zw {
namespace {

using Kind = RecordingCanvas::CallKind;

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// A device whose picture calls all fail, so a left-out call (which reports success) tells
// itself apart from one that reached the device.
RecordingCanvas FailingDevice() {
  RecordingCanvas device = RecordingCanvas::Screen();
  device.SetStretchDIBitsResult(GDI_ERROR);
  device.SetDIBitsToDeviceResult(0);
  device.SetStretchBltResult(false);
  return device;
}

constexpr unsigned kAllCalls =
    CullingCanvas::kStretchDIBits | CullingCanvas::kSetDIBitsToDevice | CullingCanvas::kStretchBlt;

struct Destination {
  const char* Name;
  int X, Y, Width, Height;
  bool Outside;
};

// The area is columns 10 … 29, rows 20 … 39.
const Destination kDestinations[] = {
    {"inside", 12, 22, 5, 5, false},
    {"covering", 0, 0, 100, 100, false},
    {"ending at the left edge", 0, 25, 10, 5, true},
    {"reaching the first column", 1, 25, 10, 5, false},
    {"starting at the right edge", 30, 25, 5, 5, true},
    {"starting on the last column", 29, 25, 5, 5, false},
    {"ending at the top edge", 12, 10, 5, 10, true},
    {"reaching the first row", 12, 11, 5, 10, false},
    {"starting at the bottom edge", 12, 40, 5, 5, true},
    {"starting on the last row", 12, 39, 5, 5, false},
    {"beside and above", 0, 0, 5, 5, true},
    {"right end past the int range", 5, 25, kMaxInt, 5, false},
    {"bottom end past the int range", 12, 5, 5, kMaxInt, false},
    {"far left", kMinInt, 25, kMaxInt, 5, true},
    // Empty and negative sizes are the device's to judge, wherever they lie.
    {"empty width outside", 0, 0, 0, 5, false},
    {"empty height outside", 0, 0, 5, 0, false},
    {"negative width outside", 100, 100, -5, 5, false},
    {"negative height outside", 100, 100, 5, -5, false},
};

TEST(CullingCanvasTest, LeavesOutPicturesWhollyOutsideTheArea) {
  const BitmapInfo info{};
  const std::uint8_t bits[4] = {};
  for (const Destination& d : kDestinations) {
    SCOPED_TRACE(d.Name);
    RecordingCanvas device = FailingDevice();
    std::unique_ptr<CompatibleBitmap> bitmap = device.CreateCompatibleBitmap(4, 4);
    ASSERT_TRUE(bitmap);
    CullingCanvas culling(device, 10, 20, 30, 40, kAllCalls);

    // A left-out call reports the source rows (not the destination's) or the scans asked
    // for, as the device would on success.
    EXPECT_EQ(culling.StretchDIBits(d.X, d.Y, d.Width, d.Height, 0, 0, 4, 3, bits, info, SRCCOPY),
              d.Outside ? 3 : GDI_ERROR);
    EXPECT_EQ(culling.SetDIBitsToDevice(d.X, d.Y, d.Width, d.Height, 0, 0, 0, 2, bits, info),
              d.Outside ? 2 : 0);
    EXPECT_EQ(culling.StretchBlt(d.X, d.Y, d.Width, d.Height, *bitmap, 0, 0, 4, 4, SRCCOPY),
              d.Outside);

    const std::size_t reached = d.Outside ? 0u : 1u;
    EXPECT_EQ(device.Count(Kind::StretchDIBits), reached);
    EXPECT_EQ(device.Count(Kind::SetDIBitsToDevice), reached);
    EXPECT_EQ(device.Count(Kind::StretchBlt), reached);
  }
}

// Calls the device would refuse or treat specially reach it even wholly outside the area,
// so their answer stays the device's.
TEST(CullingCanvasTest, PassesOnCallsWithoutBitsOrSourceOrScans) {
  const BitmapInfo info{};
  const std::uint8_t bits[4] = {};
  struct StretchCase {
    const char* Name;
    const std::uint8_t* Bits;
    int SrcWidth, SrcHeight;
  };
  const StretchCase stretchCases[] = {
      {"no bits", nullptr, 4, 3},
      {"empty source width", bits, 0, 3},
      {"empty source height", bits, 4, 0},
      {"negative source width", bits, -4, 3},
  };
  for (const StretchCase& c : stretchCases) {
    SCOPED_TRACE(c.Name);
    RecordingCanvas device = FailingDevice();
    CullingCanvas culling(device, 10, 20, 30, 40, kAllCalls);
    EXPECT_EQ(
        culling.StretchDIBits(100, 100, 5, 5, 0, 0, c.SrcWidth, c.SrcHeight, c.Bits, info, SRCCOPY),
        GDI_ERROR);
    EXPECT_EQ(device.Count(Kind::StretchDIBits), 1u);
  }

  struct ScanCase {
    const char* Name;
    const std::uint8_t* Bits;
    int NumScans;
  };
  const ScanCase scanCases[] = {
      {"no bits", nullptr, 2},
      {"no scans", bits, 0},
      {"negative scans", bits, -1},
  };
  for (const ScanCase& c : scanCases) {
    SCOPED_TRACE(c.Name);
    RecordingCanvas device = FailingDevice();
    CullingCanvas culling(device, 10, 20, 30, 40, kAllCalls);
    EXPECT_EQ(culling.SetDIBitsToDevice(100, 100, 5, 5, 0, 0, 0, c.NumScans, c.Bits, info), 0);
    EXPECT_EQ(device.Count(Kind::SetDIBitsToDevice), 1u);
  }
}

// Only the chosen calls are left out; the others reach the device and report its answer.
TEST(CullingCanvasTest, LeavesOutOnlyTheChosenCalls) {
  const BitmapInfo info{};
  const std::uint8_t bits[4] = {};
  struct Choice {
    unsigned Culled;
    bool StretchDIBits, SetDIBitsToDevice, StretchBlt;  // left out
  };
  const Choice choices[] = {
      {0, false, false, false},
      {CullingCanvas::kSetDIBitsToDevice, false, true, false},
      {CullingCanvas::kDIBCalls, true, true, false},
      {kAllCalls, true, true, true},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.Culled);
    RecordingCanvas device = FailingDevice();
    std::unique_ptr<CompatibleBitmap> bitmap = device.CreateCompatibleBitmap(4, 4);
    ASSERT_TRUE(bitmap);
    CullingCanvas culling(device, 10, 20, 30, 40, c.Culled);
    EXPECT_EQ(culling.StretchDIBits(100, 100, 5, 5, 0, 0, 4, 3, bits, info, SRCCOPY),
              c.StretchDIBits ? 3 : GDI_ERROR);
    EXPECT_EQ(culling.SetDIBitsToDevice(100, 100, 5, 5, 0, 0, 0, 2, bits, info),
              c.SetDIBitsToDevice ? 2 : 0);
    EXPECT_EQ(culling.StretchBlt(100, 100, 5, 5, *bitmap, 0, 0, 4, 4, SRCCOPY), c.StretchBlt);
    EXPECT_EQ(device.Count(Kind::StretchDIBits), c.StretchDIBits ? 0u : 1u);
    EXPECT_EQ(device.Count(Kind::SetDIBitsToDevice), c.SetDIBitsToDevice ? 0u : 1u);
    EXPECT_EQ(device.Count(Kind::StretchBlt), c.StretchBlt ? 0u : 1u);
  }
}

// A band spans every column, however far left or right a picture lies.
TEST(CullingCanvasTest, BandLeavesOutOnlyPicturesAboveOrBelowIt) {
  const BitmapInfo info{};
  const std::uint8_t bits[4] = {};
  const Destination destinations[] = {
      {"in the band", 0, 100, 10, 10, false},
      {"at the last int column", kMaxInt, 120, 1, 10, false},
      {"at the first int column", kMinInt, 120, 1, 10, false},
      {"ending at the band's top", 0, 90, 10, 10, true},
      {"reaching the band's first row", 0, 91, 10, 10, false},
      {"starting below the band", 0, 150, 10, 10, true},
      {"starting on the band's last row", 0, 149, 10, 10, false},
  };
  for (const Destination& d : destinations) {
    SCOPED_TRACE(d.Name);
    RecordingCanvas device = FailingDevice();
    CullingCanvas band = CullingCanvas::Band(device, 100, 50, CullingCanvas::kDIBCalls);
    EXPECT_EQ(band.StretchDIBits(d.X, d.Y, d.Width, d.Height, 0, 0, 4, 3, bits, info, SRCCOPY),
              d.Outside ? 3 : GDI_ERROR);
    EXPECT_EQ(band.SetDIBitsToDevice(d.X, d.Y, d.Width, d.Height, 0, 0, 0, 2, bits, info),
              d.Outside ? 2 : 0);
  }
}

TEST(CullingCanvasTest, PassesOnEverythingElse) {
  RecordingCanvas device = RecordingCanvas::Printer(600, 4960, 7016);
  CullingCanvas culling(device, 10, 20, 30, 40, kAllCalls);
  EXPECT_EQ(culling.LogPixelsX(), 600);
  EXPECT_EQ(culling.HorzRes(), 4960);
  EXPECT_EQ(culling.VertRes(), 7016);
  EXPECT_EQ(culling.GetTechnology(), Technology::RasterPrinter);
  EXPECT_EQ(culling.RasterCaps(), device.RasterCaps());
  // Drawing outside the area is not the culling's business.
  culling.Rectangle(100, 100, 200, 200);
  culling.MoveTo(100, 100);
  culling.LineTo(200, 200);
  culling.TextOut(100, 100, "x");
  EXPECT_EQ(device.Count(Kind::Rectangle), 1u);
  EXPECT_EQ(device.Lines().size(), 1u);
  EXPECT_EQ(device.Count(Kind::TextOut), 1u);
}

TEST(CullingCanvasTest, PassesOnTheScreensDepth) {
  // DrawDib halftones for a palette screen by asking the device it draws on: a wrapped device
  // must give its own answer, not the default of a device without a screen.
  class PaletteScreen : public RecordingCanvas {
   public:
    PaletteScreen() : RecordingCanvas(RecordingCanvas::Screen()) {}
    int ScreenBitsPerPixel() const override { return 8; }
  } device;
  CullingCanvas culling(device, 10, 20, 30, 40, kAllCalls);
  EXPECT_EQ(culling.ScreenBitsPerPixel(), 8);
}

// A 24-bit picture zoomed tenfold is drawn row by row; only rows within the area reach the
// device, and those exactly as without the culling.
TEST(CullingCanvasTest, LeavesOutRowsOutsideTheArea) {
  TDibImage dib = newdib(4, 3, 24, nullptr, 0);
  ASSERT_TRUE(HasPicture(dib));

  RecordingCanvas plain = RecordingCanvas::Screen();
  DrawDib(plain, 0, 0, 40, 30, dib, 0, 0, 4, 3, true, SRCCOPY, false, nullptr);
  ASSERT_EQ(plain.Count(Kind::SetDIBitsToDevice), 30u);

  RecordingCanvas target = RecordingCanvas::Screen();
  CullingCanvas clipped(target, 5, 12, 20, 17, CullingCanvas::kSetDIBitsToDevice);
  DrawDib(clipped, 0, 0, 40, 30, dib, 0, 0, 4, 3, true, SRCCOPY, false, nullptr);
  const auto rows = target.CallsOf(Kind::SetDIBitsToDevice);
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Ints, plain.CallsOf(Kind::SetDIBitsToDevice)[12 + i].Ints);
  }
  // Everything else still reaches the device.
  EXPECT_EQ(target.Count(Kind::SetStretchMode), 1u);
  deldib(dib);
}

TEST(CullingCanvasTest, RowsBesideTheAreaAreLeftOutToo) {
  TDibImage dib = newdib(4, 3, 24, nullptr, 0);
  ASSERT_TRUE(HasPicture(dib));
  RecordingCanvas target = RecordingCanvas::Screen();
  CullingCanvas clipped(target, 100, 0, 200, 100, CullingCanvas::kSetDIBitsToDevice);
  DrawDib(clipped, 0, 0, 40, 30, dib, 0, 0, 4, 3, true, SRCCOPY, false, nullptr);
  EXPECT_EQ(target.Count(Kind::SetDIBitsToDevice), 0u);
  DrawDib(clipped, 99, 0, 40, 30, dib, 0, 0, 4, 3, true, SRCCOPY, false, nullptr);
  EXPECT_EQ(target.Count(Kind::SetDIBitsToDevice), 30u);
  deldib(dib);
}

}  // namespace
}  // namespace zw
