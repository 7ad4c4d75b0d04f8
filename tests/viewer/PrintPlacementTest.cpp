// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/PrintPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zw {
namespace {

// The example picture and the portrait printable page.
constexpr int kPicW = 1000;
constexpr int kPicH = 500;
constexpr int kPageW = 4760;
constexpr int kPageH = 6779;

PlacementOptions Full(bool keep, bool centred) {
  PlacementOptions o;
  o.UseFull = true;
  o.KeepProportions = keep;
  o.Centred = centred;
  return o;
}

PlacementOptions Percent(int width, int height, bool centred, bool keep = true) {
  PlacementOptions o;
  o.UseFull = false;
  o.WidthPercent = width;
  o.HeightPercent = height;
  o.KeepProportions = keep;
  o.Centred = centred;
  return o;
}

struct PlacementCase {
  const char* name;
  int pageW, pageH, x0, y0, picW, picH;
  PlacementOptions options;
  PlacementRect expected;
};

TEST(PrintPlacementTest, PlacesThePictureOnThePage) {
  const PlacementCase cases[] = {
      {"whole page, proportions kept, centred",
       kPageW,
       kPageH,
       0,
       0,
       kPicW,
       kPicH,
       Full(true, true),
       {0, 2199, 4760, 2380}},
      {"whole page, stretched",
       kPageW,
       kPageH,
       0,
       0,
       kPicW,
       kPicH,
       Full(false, true),
       {0, 0, 4760, 6779}},
      {"whole page, kept, top-left",
       kPageW,
       kPageH,
       0,
       0,
       kPicW,
       kPicH,
       Full(true, false),
       {0, 0, 4760, 2380}},
      // Too high for the page: the height fills it, the width follows by truncation.
      {"whole page, tall picture",
       kPageW,
       kPageH,
       0,
       0,
       500,
       1500,
       Full(true, true),
       {1250, 0, 2259, 6779}},
      // 6779 × 50 ÷ 100 = 3389.5 goes to the even 3390.
      {"50 % × 50 %, centred",
       kPageW,
       kPageH,
       0,
       0,
       kPicW,
       kPicH,
       Percent(50, 50, true),
       {1190, 1694, 2380, 3390}},
      {"50 % × 50 %, top-left",
       kPageW,
       kPageH,
       0,
       0,
       kPicW,
       kPicH,
       Percent(50, 50, false),
       {0, 0, 2380, 3390}},
      // 4761 × 50 ÷ 100 = 2380.5 goes down to the even 2380.
      {"half rounds down to even",
       4761,
       6779,
       0,
       0,
       kPicW,
       kPicH,
       Percent(50, 50, false),
       {0, 0, 2380, 3390}},
      // Keeping proportions does not act on the percentages themselves.
      {"percentages ignore proportions",
       kPageW,
       kPageH,
       0,
       0,
       kPicW,
       kPicH,
       Percent(50, 50, false, false),
       {0, 0, 2380, 3390}},
      // The preview's page box: the page origin shifts everything.
      {"preview box, whole page",
       133,
       190,
       28,
       0,
       kPicW,
       kPicH,
       Full(true, true),
       {28, 62, 133, 66}},
      {"preview box, top-left",
       133,
       190,
       28,
       0,
       kPicW,
       kPicH,
       Percent(50, 17, false),
       {28, 0, 66, 32}},
      // A field being typed can read 0: an empty rectangle in the middle.
      {"percentage 0", kPageW, kPageH, 0, 0, kPicW, kPicH, Percent(0, 0, true), {2380, 3389, 0, 0}},
      // H × PW = 2^20 × 4096 = 2^32 would wrap to 0 in 32 bits and make the picture 0 high;
      // the exact product sees that it is too high for the page.
      {"tall strip, no wrap-around",
       4096,
       kPageH,
       0,
       0,
       1000,
       1 << 20,
       Full(true, false),
       {0, 0, 6, 6779}},
      {"picture without area", kPageW, kPageH, 5, 7, 0, 500, Full(true, true), {5, 7, 0, 0}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlacementRect r = PlacePicture(c.pageW, c.pageH, c.x0, c.y0, c.picW, c.picH, c.options);
    EXPECT_EQ(r.X, c.expected.X);
    EXPECT_EQ(r.Y, c.expected.Y);
    EXPECT_EQ(r.Width, c.expected.Width);
    EXPECT_EQ(r.Height, c.expected.Height);
  }
}

TEST(PrintPlacementTest, PreviewPageBoxFitsTheLongerSide) {
  struct Case {
    int pageW, pageH;
    PlacementRect expected;
  } cases[] = {
      {4760, 6779, {28, 0, 133, 190}},  // portrait
      {6779, 4760, {0, 28, 190, 133}},  // landscape
      {1000, 1000, {0, 0, 190, 190}},   // square counts as portrait
      {0, 0, {95, 95, 0, 0}},           // no page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pageW) + " x " + std::to_string(c.pageH));
    EXPECT_EQ(PreviewPageBox(c.pageW, c.pageH, 190, 190), c.expected);
  }
}

TEST(PrintPlacementTest, RoundHalfEven) {
  const struct {
    double v;
    int expected;
  } cases[] = {{3389.5, 3390}, {2380.5, 2380}, {0.5, 0},  {1.5, 2},
               {-0.5, 0},      {-1.5, -2},     {2.49, 2}, {1e12, 2147483647}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(RoundHalfEven(c.v), c.expected);
  }
}

TEST(PrintPlacementTest, CouplingsKeepTheProportions) {
  // 50 % wide → 17.55 % high; 17 % high → 48.42 % wide.
  EXPECT_EQ(CoupleWidthToHeight(kPicW, kPicH, kPageW, kPageH, 50), (WidthToHeight{17, {}}));
  EXPECT_EQ(CoupleHeightToWidth(kPicW, kPicH, kPageW, kPageH, 17), (HeightToWidth{48, {}}));
  EXPECT_EQ(CoupleWidthToHeight(kPicW, kPicH, kPageW, kPageH, 48), (WidthToHeight{16, {}}));

  // 500 × 1500 on the landscape page: 100 % wide would be 427.2 % high; the height stops at
  // 100 and the width is derived back to 23.41 %.
  EXPECT_EQ(CoupleWidthToHeight(500, 1500, 6779, 4760, 100), (WidthToHeight{100, 23}));
  // 100 % high would be 284.8 % wide; the width stops at 100, the height goes back to 35.1 %.
  EXPECT_EQ(CoupleHeightToWidth(kPicW, kPicH, kPageW, kPageH, 100), (HeightToWidth{100, 35}));

  // A field typed down to 0 gives a height below 1: it is clamped to 1 and the width derived
  // back from it (2.85 %).
  EXPECT_EQ(CoupleWidthToHeight(kPicW, kPicH, kPageW, kPageH, 0), (WidthToHeight{1, 2}));
  // A huge typed width is no overflow: both sides end at their limits.
  EXPECT_EQ(CoupleWidthToHeight(kPicW, kPicH, kPageW, kPageH, 2147483647),
            (WidthToHeight{100, 100}));
  // No page (no usable printer): no proportion, the field goes to its minimum.
  EXPECT_EQ(CoupleWidthToHeight(kPicW, kPicH, 0, 0, 50), (WidthToHeight{1, {}}));
  EXPECT_EQ(CoupleHeightToWidth(kPicW, kPicH, 0, 0, 50), (HeightToWidth{1, {}}));
}

TEST(PrintPlacementTest, RestoredPercent) {
  const struct {
    std::optional<std::string> stored;
    std::optional<int> expected;
  } cases[] = {
      {std::nullopt, std::nullopt},  // nothing stored: the field keeps its value
      {"50", 50},
      {"17", 17},
      {"abc", 1},  // not a number reads as 0, clamped to 1
      {"", 1},
      {"12x", 1},
      {"0", 1},
      {"-5", 1},
      {"150", 100},
      {"99999999999999999999", 100},
      {"+42", 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<missing>"));
    EXPECT_EQ(RestoredPercent(c.stored), c.expected);
  }
}

// The dialog's two fields with their change handlers: a change that alters a field runs its
// coupling unless a coupling is already running.
class PercentFields {
 public:
  PercentFields(int picW, int picH, int pageW, int pageH)
      : picW_(picW), picH_(picH), pageW_(pageW), pageH_(pageH) {}

  void SetWidth(int v) {
    if (v == width) return;
    width = v;
    WidthChanged();
  }
  void SetHeight(int v) {
    if (v == height) return;
    height = v;
    HeightChanged();
  }
  void WidthChanged() {
    if (busy_) return;
    busy_ = true;
    const WidthToHeight r = CoupleWidthToHeight(picW_, picH_, pageW_, pageH_, width);
    SetHeight(r.Height);
    if (r.Width) SetWidth(*r.Width);
    busy_ = false;
  }
  void HeightChanged() {
    if (busy_) return;
    busy_ = true;
    const HeightToWidth r = CoupleHeightToWidth(picW_, picH_, pageW_, pageH_, height);
    SetWidth(r.Width);
    if (r.Height) SetHeight(*r.Height);
    busy_ = false;
  }

  // Opening: the width restored, then the height, then the opening coupling.
  void Open(const std::optional<std::string>& storedWidth,
            const std::optional<std::string>& storedHeight) {
    if (auto w = RestoredPercent(storedWidth)) SetWidth(*w);
    if (auto h = RestoredPercent(storedHeight)) SetHeight(*h);
    WidthChanged();
  }

  int width = 50;
  int height = 50;

 private:
  int picW_, picH_, pageW_, pageH_;
  bool busy_ = false;
};

TEST(PrintPlacementTest, OpeningRestoresThroughTheCouplings) {
  const struct {
    const char* name;
    std::optional<std::string> storedWidth, storedHeight;
    int width, height;
  } cases[] = {
      {"first use", std::nullopt, std::nullopt, 50, 17},
      // The restored height 17 derives the width 48, and the opening coupling the height 16.
      {"stored 50 / 17", "50", "17", 48, 16},
      {"stored 48 / 16", "48", "16", 48, 16},
      // A broken width restores as 1; 1 % wide is 0.35 % high, so the height becomes 1 and
      // the width is derived back to 2 (2.85 %). The stored height 1 changes nothing, and
      // the opening coupling ends the same way.
      {"width not a number", "abc", "1", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PercentFields fields(kPicW, kPicH, kPageW, kPageH);
    fields.Open(c.storedWidth, c.storedHeight);
    EXPECT_EQ(fields.width, c.width);
    EXPECT_EQ(fields.height, c.height);
  }
}

}  // namespace
}  // namespace zw
