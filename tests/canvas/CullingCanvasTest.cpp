#include "viewer/ClippedCanvas.h"

#include <gtest/gtest.h>

#include "canvas/RecordingCanvas.h"
#include "image/DrawDib.h"

namespace zw {
namespace {

using Kind = RecordingCanvas::CallKind;

// A 24-bit picture zoomed tenfold is drawn row by row; only rows within the clip reach the
// device, and those exactly as without the clip.
TEST(ClippedCanvasTest, LeavesOutRowsOutsideTheClip) {
  TDibImage dib = newdib(4, 3, 24, nullptr, 0);
  ASSERT_TRUE(HasPicture(dib));

  RecordingCanvas plain = RecordingCanvas::Screen();
  DrawDib(plain, 0, 0, 40, 30, dib, 0, 0, 4, 3, true, SRCCOPY, false, nullptr);
  ASSERT_EQ(plain.Count(Kind::SetDIBitsToDevice), 30u);

  RecordingCanvas target = RecordingCanvas::Screen();
  ClippedCanvas clipped(target, 5, 12, 20, 17);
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

TEST(ClippedCanvasTest, RowsBesideTheClipAreLeftOutToo) {
  TDibImage dib = newdib(4, 3, 24, nullptr, 0);
  ASSERT_TRUE(HasPicture(dib));
  RecordingCanvas target = RecordingCanvas::Screen();
  ClippedCanvas clipped(target, 100, 0, 200, 100);
  DrawDib(clipped, 0, 0, 40, 30, dib, 0, 0, 4, 3, true, SRCCOPY, false, nullptr);
  EXPECT_EQ(target.Count(Kind::SetDIBitsToDevice), 0u);
  DrawDib(clipped, 99, 0, 40, 30, dib, 0, 0, 4, 3, true, SRCCOPY, false, nullptr);
  EXPECT_EQ(target.Count(Kind::SetDIBitsToDevice), 30u);
  deldib(dib);
}

}  // namespace
}  // namespace zw
