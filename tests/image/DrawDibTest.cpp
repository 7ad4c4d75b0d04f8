// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/DrawDib.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/RecordingCanvas.h"

namespace zw {
namespace {

using Kind = RecordingCanvas::CallKind;

// A value for each pixel that tells its column and row apart.
std::uint32_t PixelValue(int x, int y, int bitCount) {
  // The values are tuned to the small test bitmaps. At 8 bits a row is worth 10 and a column 1, so
  // pixels stay distinct while a bitmap is at most 10 wide. The added 1 at 8 bits and the fixed
  // 0x80 blue at 24 keep real pixels in these bitmaps from being 0, which the tests expect for
  // black outside the picture.
  switch (bitCount) {
    case 1:
      // One bit holds two values, so the picture is a chessboard: a shift by one row or column
      // alone inverts it.
      return std::uint32_t(x + y) % 2;
    case 4:
      // Wraps at 16: in a 6 × 5 bitmap the last pixel gives 5 + 12 + 1 = 18, stored as 2.
      return std::uint32_t(x + 3 * y + 1) % 16;
    case 8:
      return std::uint32_t(10 * y + x + 1) % 256;
    case 16:
      return std::uint32_t(0x100 * (y + 1) + x + 1);
    default:
      return Rgb(std::uint8_t(x + 1), std::uint8_t(y + 1), 0x80);
  }
}

// Builds the source picture through the library's own newdib and setpixel, so a test compares what
// was drawn with PixelValue and not with hand-written bytes. The size check is an EXPECT because
// gtest's ASSERT macros return without a value and cannot be used in a function that returns one.
TDibImage MakeDib(int w, int h, int bitCount) {
  BitmapInfo colors;
  for (int i = 0; i < 256; ++i) {
    colors.bmiColors[i] = RgbQuad{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
  }
  // Depths up to 8 get a full colour table, 2, 16 or 256 entries; deeper ones pass a null table
  // and a count of 0. The loop above fills 256 entries whatever the depth, and newdib is told how
  // many count.
  const int count = bitCount <= 8 ? 1 << bitCount : 0;
  TDibImage dib = newdib(w, h, bitCount, count ? &colors : nullptr, count);
  EXPECT_TRUE(HasPicture(dib));
  // Row 0 is the bottom row of the picture. Tests that look at rows drawn downwards must therefore
  // flip: in a bitmap 3 high, the top row is PixelValue(x, 2, …).
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) setpixel(dib, x, y, PixelValue(x, y, bitCount));
  }
  return dib;
}

// The palette a device has before DrawDib runs; every path must leave it selected.
const LogPalette kEntryPalette{};
// Has the same contents as kEntryPalette. Tests tell the two apart by address, so they must remain
// separate objects.
const LogPalette kOtherPalette{};

// Clear has to come last: it drops the record of the SelectPalette call made here, so that Calls()
// holds what DrawDib did and nothing else. The entry palette itself stays selected, which the
// tests check at the end.
RecordingCanvas ScreenCanvas() {
  RecordingCanvas dc = RecordingCanvas::Screen();
  dc.SetKeepPixels(true);
  dc.SelectPalette(&kEntryPalette, false);
  dc.Clear();
  return dc;
}

// Same preparation as ScreenCanvas on a printer device. Tests use it to reach the direct
// StretchDIBits path, which a screen does not take for 8-bit and 24-bit pictures.
RecordingCanvas PrinterCanvas() {
  RecordingCanvas dc = RecordingCanvas::Printer(600, 4800, 6800);
  dc.SetKeepPixels(true);
  dc.SelectPalette(&kEntryPalette, false);
  dc.Clear();
  return dc;
}

// A device on a computer whose screen has `screenBits` bits per pixel (8 plays a palette
// screen); counts how often the depth is asked.
class ScreenDepthCanvas : public RecordingCanvas {
 public:
  // Takes over a prepared canvas, palette selection included, so the depth of the computer's
  // screen can be combined with either a screen or a printer as the target.
  ScreenDepthCanvas(RecordingCanvas device, int screenBits)
      : RecordingCanvas(std::move(device)), screenBits_(screenBits) {}
  int ScreenBitsPerPixel() const override {
    ++asked;
    return screenBits_;
  }
  // Mutable because the query that counts is const.
  mutable int asked = 0;

 private:
  int screenBits_;
};

// Collects the messages DrawDib reports for as long as the object lives. The handler is one global
// setting and captures this object, so create it before drawing and keep it in scope until the
// messages have been compared.
class Messages {
 public:
  Messages() {
    SetDrawDibMessageHandler([this](const std::string& m) { shown.push_back(m); });
  }
  // Replaces the handler while `shown` still exists; members are destroyed after the destructor
  // body, so no later message can reach a dead vector.
  ~Messages() { SetDrawDibMessageHandler({}); }
  std::vector<std::string> shown;
};

// Passes the full bitmap as source rectangle, which keeps clipping out of tests about paths, rows
// and palettes.
void DrawWhole(RecordingCanvas& dc, const TDibImage& dib, int x, int y, int w, int h,
               bool halftone = false, bool useDibPalette = true, PaletteHandle palette = nullptr) {
  DrawDib(dc, x, y, w, h, dib, 0, 0, DibWidth(dib), DibHeight(dib), halftone, SRCCOPY,
          useDibPalette, palette);
}

TEST(DibAccessors, ReadTheHeader) {
  TDibImage dib = MakeDib(5, 3, 4);
  EXPECT_EQ(DibWidth(dib), 5);
  EXPECT_EQ(DibHeight(dib), 3);
  EXPECT_EQ(DibBitCount(dib), 4);
  EXPECT_EQ(DibColorCount(dib), 16);
  TDibImage deep = MakeDib(1, 1, 32);
  // 2 to the power 32 does not fit in 32 bits, hence the 64-bit count. The empty record below
  // yields 1, the same formula with a bit count of 0.
  EXPECT_EQ(DibColorCount(deep), std::int64_t(1) << 32);
  TDibImage none;
  EXPECT_EQ(DibWidth(none), 0);
  EXPECT_EQ(DibColorCount(none), 1);
}

TEST(DrawDib, EmptyRecordDrawsNothing) {
  RecordingCanvas dc = ScreenCanvas();
  DrawDib(dc, 0, 0, 10, 10, TDibImage{}, 0, 0, 10, 10, false, SRCCOPY, true, nullptr);
  EXPECT_TRUE(dc.Calls().empty());
}

// A device that scribbles on the row buffer it is handed: a row drawn again without a new
// copy from the source shows the scribble.
class ScribblingCanvas : public RecordingCanvas {
 public:
  // The base class records the row before the scribble lands, so a call's own record is unaffected
  // by it; the 0xEE shows in the next call if the buffer was reused unchanged.
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override {
    const int r = RecordingCanvas::SetDIBitsToDevice(x, y, width, height, srcX, srcY, startScan,
                                                     numScans, bits, info);
    const_cast<std::uint8_t*>(bits)[0] = 0xEE;
    return r;
  }
};

TEST(DrawDibRows, TwiceTheHeightCopiesEachSourceRowOnceAndDrawsItTwice) {
  ScribblingCanvas dc;
  dc.SetKeepPixels(true);
  TDibImage dib = MakeDib(4, 3, 24);
  DrawWhole(dc, dib, 10, 20, 4, 6);

  ASSERT_EQ(dc.Count(Kind::StretchDIBits), 0u);
  const auto rows = dc.CallsOf(Kind::SetDIBitsToDevice);
  ASSERT_EQ(rows.size(), 6u);
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    const auto& c = rows[std::size_t(r)];
    // The order is x, y, width, height, source x, source y, first scan, number of scans: each
    // screen row is a call of its own with a one-row buffer.
    EXPECT_EQ(c.Ints, (std::vector<int>{10, 20 + r, 4, 1, 0, 0, 0, 1}));
    EXPECT_EQ(c.After.StretchMode, COLORONCOLOR);
    // Output rows 0 and 1 show stored row 2, rows 2 and 3 show row 1, rows 4 and 5 show row 0.
    const int storedRow = 2 - r / 2;  // top to bottom
    // The first of each pair is a fresh copy; the second is the same buffer drawn again.
    const std::uint8_t blue0 = c.Dib->Bits[0];
    // A 24-bit pixel stores blue first, and PixelValue's blue is 0x80 throughout, so byte 0 tells
    // a fresh copy from a scribbled one. The loop below starts at column 1 because the scribble
    // spoils pixel 0.
    EXPECT_EQ(blue0, r % 2 == 0 ? 0x80 : 0xEE);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(c.Dib->Pixel(x, 0), PixelValue(x, storedRow, 24));
  }
}

class DrawDibLinesOutside : public ::testing::TestWithParam<int> {};

TEST_P(DrawDibLinesOutside, RowsAndColumnsOutsideTheBitmapAreBlack) {
  const int bitCount = GetParam();
  RecordingCanvas dc = ScreenCanvas();
  TDibImage dib = MakeDib(4, 3, bitCount);
  // Columns −1 … 4 and rows −1 … 3 from the top: one of each outside on either side.
  if (bitCount == 24) {
    // Unlike DrawDib, the row functions count the source row from the top and do not clip: they
    // fill what lies outside with 0.
    DrawDibLines24(dc, 0, 0, 6, 5, dib, -1, -1, 6, 5);
  } else {
    DrawDibLines8(dc, 0, 0, 6, 5, dib, -1, -1, 6, 5);
  }
  const auto rows = dc.CallsOf(Kind::SetDIBitsToDevice);
  ASSERT_EQ(rows.size(), 5u);
  for (int r = 0; r < 5; ++r) {
    const int top = r - 1;
    for (int c = 0; c < 6; ++c) {
      SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
      const int sx = c - 1;
      const bool inside = top >= 0 && top < 3 && sx >= 0 && sx < 4;
      // For r = 1, top is 0 and the stored row is 2, the top of the picture. For r = 4, top is 3,
      // past the last row, so the whole line must be 0.
      const std::uint32_t expected = inside ? PixelValue(sx, 2 - top, bitCount) : 0;
      EXPECT_EQ(rows[std::size_t(r)].Dib->Pixel(c, 0), expected);
    }
  }
  if (bitCount == 8) {
    // The buffer carries the source's colours.
    const auto& h = rows[0].Dib->Header;
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biClrUsed, 256u);
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DrawDibLinesOutside, ::testing::Values(8, 24));

// Columns 10 to 12 of a bitmap 4 wide: the row function still sends both rows, in black. DrawDib
// clips first and draws nothing for such a rectangle.
TEST(DrawDibLines, SourceEntirelyOutsideDrawsBlackRows) {
  RecordingCanvas dc = ScreenCanvas();
  TDibImage dib = MakeDib(4, 3, 24);
  DrawDibLines24(dc, 0, 0, 3, 2, dib, 10, 0, 3, 2);
  const auto rows = dc.CallsOf(Kind::SetDIBitsToDevice);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(row.Dib->Pixel(c, 0), 0u);
  }
}

// The clipped rectangle as the device gets it (a printer takes the direct path, which hands
// the rectangle on unchanged).
struct ClipCase {
  const char* name;
  // The source y counts from the bottom of the bitmap, so a negative srcY reaches past the bottom
  // and srcY + srcHeight above 50 past the top. `expected` lists the same eight values in the same
  // order.
  int x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight;
  std::optional<std::vector<int>> expected;  // nullopt: nothing drawn
};

class DrawDibClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(DrawDibClipping, SourceIsClippedAndTheDestinationFollows) {
  const ClipCase& c = GetParam();
  RecordingCanvas dc = PrinterCanvas();
  TDibImage dib = MakeDib(100, 50, 24);
  DrawDib(dc, c.x, c.y, c.destWidth, c.destHeight, dib, c.srcX, c.srcY, c.srcWidth, c.srcHeight,
          false, SRCCOPY, true, nullptr);
  const auto blits = dc.CallsOf(Kind::StretchDIBits);
  // With nothing left after clipping, or an empty rectangle from the start, there must be no blit
  // at all, not one of size 0.
  if (!c.expected) {
    EXPECT_TRUE(blits.empty());
    return;
  }
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].Ints, *c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawDibClipping,
    ::testing::Values(
        ClipCase{"inside", 5, 6, 200, 100, 0, 0, 100, 50, {{5, 6, 200, 100, 0, 0, 100, 50}}},
        // 220 · 100 / 110 = 200; the left edge stays.
        ClipCase{"right", 5, 6, 220, 50, 0, 0, 110, 50, {{5, 6, 200, 50, 0, 0, 100, 50}}},
        // 2.5 rounds to 2 and 3.5 to 4: halves go to the even neighbour.
        ClipCase{"rightHalfDown", 0, 0, 5, 50, 99, 0, 2, 50, {{0, 0, 2, 50, 99, 0, 1, 50}}},
        ClipCase{"rightHalfUp", 0, 0, 7, 50, 99, 0, 2, 50, {{0, 0, 4, 50, 99, 0, 1, 50}}},
        // Past the bottom: 50 · 120 / 60 = 100, the top stays.
        ClipCase{"bottom", 5, 6, 100, 120, 0, -10, 100, 60, {{5, 6, 100, 100, 0, 0, 100, 50}}},
        // Past the top: 100 · 40 / 50 = 80, moved down by the 20 cut off.
        ClipCase{"top", 5, 6, 100, 100, 0, 10, 100, 50, {{5, 26, 100, 80, 0, 10, 100, 40}}},
        // Past the left: 100 · 220 / 110 = 200, moved right by the 20 cut off.
        ClipCase{"left", 5, 6, 220, 50, -10, 0, 110, 50, {{25, 6, 200, 50, 0, 0, 100, 50}}},
        // Bottom first (the top stays), then the top cut moves it down.
        ClipCase{"allSides", 0, 0, 120, 70, -10, -10, 120, 70, {{10, 10, 100, 50, 0, 0, 100, 50}}},
        ClipCase{"rightOfBitmap", 0, 0, 10, 10, 100, 0, 10, 10, std::nullopt},
        ClipCase{"emptySource", 0, 0, 10, 10, 0, 0, 0, 10, std::nullopt},
        ClipCase{"emptyDestination", 0, 0, 0, 10, 0, 0, 10, 10, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawDibClipping, RowPathStartsAtTheClippedTop) {
  // Past the top on screen: the rows start at the bitmap's top row.
  RecordingCanvas dc = ScreenCanvas();
  TDibImage dib = MakeDib(4, 3, 24);
  // Stored rows 1 to 4 are asked for, but the bitmap ends at row 2, so two of the four rows are
  // cut at the top.
  DrawDib(dc, 0, 0, 4, 4, dib, 0, 1, 4, 4, false, SRCCOPY, true, nullptr);
  const auto rows = dc.CallsOf(Kind::SetDIBitsToDevice);
  // 4 · 2 / 4 = 2 rows, moved down by 2; they show stored rows 2 and 1.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Ints[1], 2);
  EXPECT_EQ(rows[0].Dib->Pixel(0, 0), PixelValue(0, 2, 24));
  EXPECT_EQ(rows[1].Dib->Pixel(0, 0), PixelValue(0, 1, 24));
}

// How the test recognises each path: Rows sends one SetDIBitsToDevice per destination row,
// Halftone one StretchDIBits of an 8-bit copy, and Direct one StretchDIBits of the picture itself.
enum class Path { Rows, Halftone, Direct };

struct PathCase {
  const char* name;
  int bitCount;
  bool printer;
  // Depth of the computer's screen, not of the target. It matters for printers too: a 24-bit
  // picture with halftone allowed goes to a printer halftoned if the screen has 8 bits.
  int screenBits;
  bool halftone;
  Path expected;
};

class DrawDibPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DrawDibPaths, TakesTheFirstPathThatApplies) {
  const PathCase& c = GetParam();
  ScreenDepthCanvas dc(c.printer ? PrinterCanvas() : ScreenCanvas(), c.screenBits);
  TDibImage dib = MakeDib(8, 6, c.bitCount);
  DrawWhole(dc, dib, 3, 4, 16, 12, c.halftone);

  const auto blits = dc.CallsOf(Kind::StretchDIBits);
  const auto rows = dc.CallsOf(Kind::SetDIBitsToDevice);
  switch (c.expected) {
    case Path::Rows:
      EXPECT_TRUE(blits.empty());
      EXPECT_EQ(rows.size(), 12u);
      break;
    case Path::Halftone:
      ASSERT_EQ(blits.size(), 1u);
      EXPECT_EQ(blits[0].Dib->Header.biBitCount, 8);  // the halftoned copy
      EXPECT_TRUE(rows.empty());
      break;
    case Path::Direct:
      ASSERT_EQ(blits.size(), 1u);
      EXPECT_EQ(blits[0].Ints, (std::vector<int>{3, 4, 16, 12, 0, 0, 8, 6}));
      EXPECT_EQ(blits[0].Dib->Header.biBitCount, c.bitCount);
      // Six stored rows including their padding, byte for byte: the direct path must not convert
      // or reorder the picture.
      EXPECT_EQ(blits[0].Dib->Bits,
                std::vector<std::uint8_t>(dib.Bits, dib.Bits + dib.BytesPerLine * 6));
      EXPECT_EQ(blits[0].Rop, SRCCOPY);
      EXPECT_TRUE(rows.empty());
      break;
  }
  // The screen's depth is asked for true-colour pictures only.
  EXPECT_EQ(dc.asked, c.bitCount == 24 ? 1 : 0);
  // Holds after each path, along with the restored palette, so a path that returns early must not
  // skip either.
  EXPECT_EQ(dc.Current().StretchMode, COLORONCOLOR);
  EXPECT_EQ(dc.SelectedPalette(), &kEntryPalette);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawDibPaths,
    ::testing::Values(PathCase{"rgbScreen", 24, false, 24, false, Path::Rows},
                      PathCase{"rgbScreenHalftoneAllowed", 24, false, 24, true, Path::Rows},
                      PathCase{"rgbPaletteScreen", 24, false, 8, true, Path::Halftone},
                      PathCase{"rgbPaletteScreenNoHalftone", 24, false, 8, false, Path::Rows},
                      PathCase{"rgbPrinter", 24, true, 24, true, Path::Direct},
                      PathCase{"rgbPrinterPaletteScreen", 24, true, 8, true, Path::Halftone},
                      PathCase{"rgbPrinterPaletteScreenNoHalftone", 24, true, 4, false,
                               Path::Direct},
                      PathCase{"indexedScreen", 8, false, 24, false, Path::Rows},
                      PathCase{"indexedPrinter", 8, true, 24, false, Path::Direct},
                      PathCase{"monoScreen", 1, false, 24, false, Path::Direct},
                      PathCase{"sixteenColourScreen", 4, false, 24, true, Path::Direct},
                      PathCase{"hiColourScreen", 16, false, 24, false, Path::Direct},
                      PathCase{"deepScreen", 32, false, 24, false, Path::Direct}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawDibHalftone, ShrunkPictureIsResampledOnceAndDrawnOneToOne) {
  ScreenDepthCanvas dc(ScreenCanvas(), 8);
  TDibImage dib = MakeDib(100, 50, 24);
  DrawDib(dc, 1, 2, 40, 20, dib, 20, 10, 80, 40, true, SRCCOPY, true, nullptr);
  const auto blits = dc.CallsOf(Kind::StretchDIBits);
  ASSERT_EQ(blits.size(), 1u);
  // The copy is 100 · 40 / 80 × 50 · 20 / 40; the source corner 50 · 20 / 100, 25 · 10 / 50.
  EXPECT_EQ(blits[0].Dib->Header.biWidth, 50);
  EXPECT_EQ(blits[0].Dib->Header.biHeight, 25);
  EXPECT_EQ(blits[0].Ints, (std::vector<int>{1, 2, 40, 20, 10, 5, 40, 20}));
}

TEST(DrawDibHalftone, EnlargedPictureKeepsItsSourceRectangle) {
  ScreenDepthCanvas dc(ScreenCanvas(), 8);
  TDibImage dib = MakeDib(100, 50, 24);
  // Enlarging by 300 / 80 and 100 / 40 is left to the device: the halftoned copy keeps the 100 ×
  // 50 size, so the source rectangle needs no rescaling. The raster operation differs from SRCCOPY
  // to show that it is passed through.
  DrawDib(dc, 1, 2, 300, 100, dib, 20, 10, 80, 40, true, 0x00660046, true, nullptr);
  const auto blits = dc.CallsOf(Kind::StretchDIBits);
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].Dib->Header.biWidth, 100);
  EXPECT_EQ(blits[0].Dib->Header.biHeight, 50);
  EXPECT_EQ(blits[0].Ints, (std::vector<int>{1, 2, 300, 100, 20, 10, 80, 40}));
  EXPECT_EQ(blits[0].Rop, 0x00660046u);
}

struct PaletteCase {
  const char* name;
  int bitCount;
  int screenBits;
  std::uint8_t hasPalette;
  bool useDibPalette;
  bool otherPalette;                // pass kOtherPalette as the Palette argument
  std::vector<int> selectedDuring;  // 0 entry, 1 the picture's, 2 kOtherPalette
};

class DrawDibPalettes : public ::testing::TestWithParam<PaletteCase> {};

// Covers the choice between the picture's palette, a given one and none. The halftone path ignores
// HasPalette when it selects, and with HasPalette set the palette is selected twice, nested, so
// both selections have to be undone.
TEST_P(DrawDibPalettes, SelectsTheChosenPaletteAndRestoresTheEntryOne) {
  const PaletteCase& c = GetParam();
  ScreenDepthCanvas dc(ScreenCanvas(), c.screenBits);
  TDibImage dib = MakeDib(4, 4, c.bitCount);
  dib.HasPalette = c.hasPalette;
  const LogPalette own{};
  // The picture needs a handle with an address of its own. If it stayed null, id() would take a
  // null palette for the picture's and report 1.
  if (!dib.PaletteHandle) dib.PaletteHandle = &own;
  DrawWhole(dc, dib, 0, 0, 4, 4, true, c.useDibPalette, c.otherPalette ? &kOtherPalette : nullptr);

  auto id = [&](PaletteHandle p) {
    return p == &kEntryPalette ? 0 : p == dib.PaletteHandle ? 1 : p == &kOtherPalette ? 2 : -1;
  };
  std::vector<int> selected;
  for (const auto& call : dc.CallsOf(Kind::SelectPalette)) selected.push_back(id(call.Palette));
  // Each selection is realized, then undone in reverse order.
  std::vector<int> expected = c.selectedDuring;
  // Undoing a selection reselects the one before it, or the entry palette at the outermost level.
  // {1} becomes 1, 0 and {1, 1} becomes 1, 1, 1, 0; an empty list stays empty, so no selection may
  // happen.
  for (auto it = c.selectedDuring.rbegin(); it != c.selectedDuring.rend(); ++it) {
    expected.push_back(it + 1 == c.selectedDuring.rend() ? 0 : *(it + 1));
  }
  EXPECT_EQ(selected, expected);
  // Restoring an earlier palette is not followed by a realization, so the count matches the
  // selections alone.
  EXPECT_EQ(dc.Count(Kind::RealizePalette), c.selectedDuring.size());
  EXPECT_EQ(dc.SelectedPalette(), &kEntryPalette);
  for (const auto& call : dc.Calls()) {
    if (call.Kind == Kind::SetDIBitsToDevice || call.Kind == Kind::StretchDIBits) {
      // Drawing must happen while the innermost selection is in force, before any of them is
      // undone.
      EXPECT_EQ(id(call.After.Palette), c.selectedDuring.empty() ? 0 : c.selectedDuring.back());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawDibPalettes,
    ::testing::Values(PaletteCase{"picturePalette", 8, 24, 1, true, false, {1}},
                      PaletteCase{"givenPalette", 8, 24, 1, false, true, {2}},
                      PaletteCase{"noPaletteGiven", 8, 24, 1, false, false, {}},
                      PaletteCase{"pictureWithoutPalette", 8, 24, 0, true, false, {}},
                      PaletteCase{"halftoneWhateverHasPalette", 24, 8, 0, false, true, {2}},
                      PaletteCase{"halftoneSelectsAgain", 24, 8, 1, true, false, {1, 1}},
                      PaletteCase{"directPath", 4, 24, 1, true, false, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Refusals of the stretched blit and what follows them.
struct FallbackCase {
  const char* name;
  bool dibToDev;
  int setDIBitsToDeviceResult;  // -1: default answer
  bool bitmapFails;
  int setDIBitsResult;  // -1: default answer
  bool stretchBltOk;
  bool expectSampled;
  bool expectStretchBlt;
  std::vector<std::string> messages;
};

class DrawDibFallbacks : public ::testing::TestWithParam<FallbackCase> {};

// After a refused StretchDIBits, DrawDib tries a point-sampled copy through SetDIBitsToDevice if
// the device has RC_DIBTODEV. If that is not offered or sets 0 lines, it goes through a compatible
// bitmap: create it, fill it with SetDIBits, then StretchBlt. A failure in this last chain ends
// the attempt with one message.
TEST_P(DrawDibFallbacks, FallsBackStepByStep) {
  const FallbackCase& c = GetParam();
  Messages messages;
  RecordingCanvas dc = PrinterCanvas();
  dc.SetStretchDIBitsResult(GDI_ERROR);
  // RC_BITBLT stays set in both variants, so the cases differ in RC_DIBTODEV alone.
  dc.SetRasterCaps(c.dibToDev ? RC_BITBLT | RC_DIBTODEV : RC_BITBLT);
  if (c.setDIBitsToDeviceResult >= 0) dc.SetDIBitsToDeviceResult(c.setDIBitsToDeviceResult);
  dc.SetCompatibleBitmapFails(c.bitmapFails);
  if (c.setDIBitsResult >= 0) dc.SetDIBitsResult(c.setDIBitsResult);
  dc.SetStretchBltResult(c.stretchBltOk);
  TDibImage dib = MakeDib(10, 8, 8);
  DrawDib(dc, 5, 6, 20, 16, dib, 2, 1, 6, 5, false, SRCCOPY, true, nullptr);

  EXPECT_EQ(dc.Count(Kind::SetDIBitsToDevice), c.expectSampled ? 1u : 0u);
  if (c.expectSampled) {
    // The sampled bitmap already has the destination's size, so it is sent from its corner 0, 0
    // with all 16 rows.
    EXPECT_EQ(dc.CallsOf(Kind::SetDIBitsToDevice)[0].Ints,
              (std::vector<int>{5, 6, 20, 16, 0, 0, 0, 16}));
  }
  const auto blts = dc.CallsOf(Kind::StretchBlt);
  ASSERT_EQ(blts.size(), c.expectStretchBlt ? 1u : 0u);
  if (c.expectStretchBlt) {
    const auto made = dc.CallsOf(Kind::CreateCompatibleBitmap);
    ASSERT_EQ(made.size(), 1u);
    // The bitmap holds the whole 10 × 8 picture, not the 6 × 5 part; StretchBlt picks the part
    // out, which is why its source y must be converted to count from the top.
    EXPECT_EQ(made[0].Ints, (std::vector<int>{10, 8}));
    EXPECT_EQ(dc.CallsOf(Kind::SetDIBits)[0].Ints, (std::vector<int>{made[0].Result, 0, 8}));
    // Rows from the top: 8 − 1 − 5 = 2.
    EXPECT_EQ(blts[0].Ints, (std::vector<int>{5, 6, 20, 16, made[0].Result, 2, 2, 6, 5}));
    EXPECT_EQ(blts[0].Rop, SRCCOPY);
  }
  // Compares texts and order exactly; an empty list demands that a fallback which succeeds stays
  // silent.
  EXPECT_EQ(messages.shown, c.messages);
  EXPECT_EQ(dc.SelectedPalette(), &kEntryPalette);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawDibFallbacks,
    ::testing::Values(
        FallbackCase{"pointSampled", true, -1, false, -1, true, true, false, {}},
        FallbackCase{"pointSampledRefused", true, 0, false, -1, true, true, true, {}},
        FallbackCase{"noDibToDevice", false, -1, false, -1, true, false, true, {}},
        FallbackCase{
            "noBitmap", false, -1, true, -1, true, false, false, {"Konnte Bitmap nicht erzeugen!"}},
        FallbackCase{"noSetDIBits",
                     false,
                     -1,
                     false,
                     0,
                     true,
                     false,
                     false,
                     {"Das Gerät unterstützt die Funtkion setdibits nicht!"}},
        FallbackCase{"noStretchBlt",
                     true,
                     0,
                     false,
                     -1,
                     false,
                     true,
                     true,
                     {"Das Gerät unterstützt die Funktion StretchBlt nicht!"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DrawDibPointSampling : public ::testing::TestWithParam<int> {};

TEST_P(DrawDibPointSampling, FirstAndLastRowsAndColumnsTakeTheSourceEdges) {
  const int bitCount = GetParam();
  RecordingCanvas dc = PrinterCanvas();  // every depth takes the direct path there
  dc.SetStretchDIBitsResult(GDI_ERROR);
  TDibImage dib = MakeDib(6, 5, bitCount);
  // Source columns 1 … 4 and rows 1 … 3 onto 7 × 5.
  DrawDib(dc, 0, 0, 7, 5, dib, 1, 1, 4, 3, false, SRCCOPY, true, nullptr);
  const auto drawn = dc.CallsOf(Kind::SetDIBitsToDevice);
  ASSERT_EQ(drawn.size(), 1u);
  const auto& out = *drawn[0].Dib;
  EXPECT_EQ(out.Header.biBitCount, bitCount);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 7; ++c) {
      SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
      // The last source index over the last destination index, so both ends are hit exactly:
      // column 0 gives 1, column 3 gives 9 / 6 = 1 plus 1 = 2, column 6 gives 4. A ratio of the
      // sizes, 4 / 7, would never reach a different rule's edge case but would stop short of this
      // exact mapping.
      const int sx = 3 * c / 6 + 1;
      const int sy = 2 * r / 4 + 1;
      // Row r takes source row sy without a flip, unlike the row path, where output rows run from
      // the top.
      EXPECT_EQ(out.Pixel(c, r), PixelValue(sx, sy, bitCount));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DrawDibPointSampling, ::testing::Values(1, 4, 8, 16, 24, 32));

TEST(DrawDibPointSampling, OnePixelDestinationTakesTheFirstSourcePixel) {
  RecordingCanvas dc = PrinterCanvas();  // every depth takes the direct path there
  dc.SetStretchDIBitsResult(GDI_ERROR);
  TDibImage dib = MakeDib(6, 5, 24);
  // With a destination of one pixel, the divisor of the edge-to-edge mapping, size minus 1, would
  // be 0. The expected result is the rectangle's own corner, column 2 and stored row 3.
  DrawDib(dc, 0, 0, 1, 1, dib, 2, 3, 4, 2, false, SRCCOPY, true, nullptr);
  const auto drawn = dc.CallsOf(Kind::SetDIBitsToDevice);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].Dib->Pixel(0, 0), PixelValue(2, 3, 24));
}

}  // namespace
}  // namespace zw
