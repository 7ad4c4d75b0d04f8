// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The letterhead and the lines on raster pages: the text blocks stand inside the top and
// bottom margins, and every paper type and ruling keeps its lines (and the margin lines) a
// gap away from the blocks at the head and at the foot, unless told to draw through them.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "document/Ruling.h"
#include "qt/PageRenderer.h"
#include "render/ComposePage.h"
#include "render/PageScale.h"

namespace zw {
namespace {

constexpr int kDpi = 150;
constexpr int kWidth = 1240;  // A4 at 150 dpi
constexpr int kHeight = 1754;
constexpr TColor kLine = Rgb(0, 0, 220);

int Px(double mm) { return int(mm * kDpi / 25.39995); }
int PointPx(int pt) { return pt * kDpi / 72; }

// Lines, dots and bands are blue; the texts are black and their edges grey.
bool IsMark(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }
bool IsInk(QRgb p) { return !IsMark(p) && qGray(p) < 128; }

struct Rows {
  int First = -1;
  int Last = -1;
  bool Any() const { return First >= 0; }
};

// The first and last row in [top, bottom) holding a pixel `is` takes.
template <class Is>
Rows RowsOf(const QImage& page, Is is, int top = 0, int bottom = kHeight) {
  Rows rows;
  for (int y = top; y < bottom; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    if (!std::any_of(line, line + page.width(), is)) continue;
    if (!rows.Any()) rows.First = y;
    rows.Last = y;
  }
  return rows;
}

TextBlock Block(const std::string& text, TextPosition position, int size, Real distance = 0) {
  TextBlock b;
  b.Text = text;
  b.Position = position;
  b.DistanceMm = distance;
  b.Align = TextAlign::Center;
  b.FontName = "Liberation Serif";
  b.FontSize = size;
  return b;
}

// A letterhead: a name and address at the head and a line below them placed from the top;
// a line at the foot and one above it placed from the bottom. The lowest block at the head
// and the highest at the foot are the ones placed at a distance.
std::vector<TextBlock> Letterhead() {
  return {Block("Anna Kowalska\nHauptstraße 12\n10115 Berlin", TextPosition::Head, 16),
          Block("Telefon 030 1234567", TextPosition::FromTop, 10, 45),
          Block("IBAN DE00 0000 0000", TextPosition::Foot, 9),
          Block("Bankverbindung", TextPosition::FromBottom, 9, 22)};
}

struct Case {
  const char* name;
  TPaperType paper;
  RulingKind kind;
  bool dots;  // the isometric grid's dots
  // Slanted lines, which the painter draws between their ends: cut elsewhere, they may
  // take their pixels a pixel aside.
  bool slanted = false;
  void (*tweak)(TPaperDesign&) = nullptr;
};

TPaperDesign Ruled(const Case& c) {
  TPaperDesign d = NewDesign();
  d.PaperType = c.paper;
  d.Ruling.Kind = c.kind;
  d.Ruling.IsoDots = c.dots;
  d.LineColorCombo = kLine;
  d.BorderLineColorCombo = kLine;
  d.Ruling.GraphMajorColor = kLine;
  d.Ruling.SeyesThinColor = kLine;
  d.Ruling.SchoolBandColor = kLine;
  d.Edit1.clear();
  d.TextBlocks = Letterhead();
  if (c.tweak != nullptr) c.tweak(d);
  return d;
}

// How far apart the rows of horizontal lines or dots may lie: a line or row left out next
// to the blocks may take that much more room.
double PitchMm(const TPaperDesign& d) {
  const RulingSettings& r = d.Ruling;
  switch (r.Kind) {
    case RulingKind::Classic:
      if (d.PaperType == TPaperType::ptLined) return double(d.LineSpaceEd);
      if (d.PaperType == TPaperType::ptCheckered) return double(d.CaretSpaceVED);
      return 0;
    case RulingKind::DotGrid:
      return double(r.DotSpacing);
    case RulingKind::GraphPaper:
      return double(r.GraphSpacing);
    case RulingKind::School:
      return double(SchoolRowPitch(r));
    case RulingKind::Seyes:
      return double(r.SeyesSquare / 4);
    case RulingKind::MusicStaves:
      return double(StaffPitch(r));
    case RulingKind::Isometric:
      return IsoRowHeight(r);
  }
  return 0;
}

QImage Render(const TPaperDesign& d, int w = kWidth, int h = kHeight, int dpi = kDpi) {
  const TPageScale scale = PrinterPageScale(PrinterPage{w, h, dpi, dpi}, {});
  return RenderPageToImage(scale, d, {}, {}).convertToFormat(QImage::Format_RGB32);
}

const Case kCases[] = {
    {"lined", TPaperType::ptLined, RulingKind::Classic, false},
    {"checkered", TPaperType::ptCheckered, RulingKind::Classic, false},
    {"no lines, margin lines alone", TPaperType::ptNoLines, RulingKind::Classic, false},
    {"dot grid", TPaperType::ptLined, RulingKind::DotGrid, false},
    {"graph paper", TPaperType::ptLined, RulingKind::GraphPaper, false},
    {"school", TPaperType::ptLined, RulingKind::School, false},
    // A row's first mark is then its band, below the row's top.
    {"school without ascender lines", TPaperType::ptLined, RulingKind::School, false, false,
     [](TPaperDesign& d) { d.Ruling.SchoolAscenderLine = false; }},
    {"Seyes", TPaperType::ptLined, RulingKind::Seyes, false},
    {"music staves", TPaperType::ptLined, RulingKind::MusicStaves, false},
    {"isometric lines", TPaperType::ptLined, RulingKind::Isometric, false, true},
    {"isometric dots", TPaperType::ptLined, RulingKind::Isometric, true},
};

// Whether every mark of `a` has a mark of `b` at most `reach` pixels away.
bool MarksNear(const QImage& a, const QImage& b, int reach) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (!IsMark(a.pixel(x, y))) continue;
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy)
        for (int dx = -reach; dx <= reach && !near; ++dx)
          near = b.valid(x + dx, y + dy) && IsMark(b.pixel(x + dx, y + dy));
      if (!near) return false;
    }
  }
  return true;
}

// The rows of `page` in [top, bottom) more than half of whose pixels are marks: the rows of
// horizontal lines and bands.
std::vector<int> WideRows(const QImage& page, int top, int bottom) {
  std::vector<int> rows;
  for (int y = top; y < bottom; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    if (std::count_if(line, line + page.width(), IsMark) > page.width() / 2) rows.push_back(y);
  }
  return rows;
}

TEST(LetterheadClearance, EveryRulingLeavesTheBlocksClear) {
  const int gap = Px(kTextBlockLineGapMm);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const TPaperDesign d = Ruled(c);
    const QImage page = Render(d);
    // The blocks' ink: the head's in the upper half, the foot's in the lower.
    const Rows head = RowsOf(page, IsInk, 0, kHeight / 2);
    const Rows foot = RowsOf(page, IsInk, kHeight / 2, kHeight);
    ASSERT_TRUE(head.Any() && foot.Any());
    // The distance blocks are the lowest and the highest: 45 mm from the top, 22 mm from the
    // bottom.
    ASSERT_GT(head.Last, Px(45));
    ASSERT_LT(foot.First, kHeight - Px(22));

    const Rows marks = RowsOf(page, IsMark);
    ASSERT_TRUE(marks.Any());
    // A box reaches at least a row past its ink, so the first mark lies more than the gap
    // below the ink; the lines go on right after it, within a pitch and the text's descent.
    EXPECT_GT(marks.First - head.Last, gap);
    EXPECT_GT(foot.First - marks.Last, gap);
    if (c.paper == TPaperType::ptNoLines) {
      // Margin lines alone end exactly the gap from the boxes: the lowest block at the head
      // is one line from 45 mm down, the highest at the foot one line ending 22 mm up.
      QFont font(QStringLiteral("Liberation Serif"));
      font.setPixelSize(PointPx(10));
      const int headBottom = Px(45) + QFontMetrics(font).height();
      font.setPixelSize(PointPx(9));
      const int footTop = kHeight - Px(22) - QFontMetrics(font).height();
      EXPECT_EQ(marks.First, headBottom + gap);
      EXPECT_EQ(marks.Last, footTop - gap - 1);
    }
    const int slack = Px(PitchMm(d) + 4);
    EXPECT_LT(marks.First, head.Last + gap + slack);
    EXPECT_GT(marks.Last, foot.First - gap - slack);

    // Drawn through the blocks, the lines cross the rows of both; between the blocks they
    // are the same lines, in the same places.
    TPaperDesign through = d;
    through.LinesThroughTextBlocks = true;
    const QImage crossed = Render(through);
    EXPECT_TRUE(RowsOf(crossed, IsMark, head.First, head.Last + 1).Any());
    EXPECT_TRUE(RowsOf(crossed, IsMark, foot.First, foot.Last + 1).Any());
    EXPECT_LE(RowsOf(crossed, IsMark).First, head.First);
    // From the first mark below the head to the last above the foot, no line or row is left
    // out.
    EXPECT_EQ(WideRows(page, marks.First, marks.Last + 1),
              WideRows(crossed, marks.First, marks.Last + 1));
    const int from = head.Last + gap + slack;
    const int to = foot.First - gap - slack;
    ASSERT_LT(from, to);
    const QImage between = page.copy(0, from, kWidth, to - from);
    const QImage crossedBetween = crossed.copy(0, from, kWidth, to - from);
    if (c.slanted) {
      EXPECT_TRUE(MarksNear(between, crossedBetween, 1));
      EXPECT_TRUE(MarksNear(crossedBetween, between, 1));
    } else {
      EXPECT_EQ(between, crossedBetween);
    }
  }
}

// Without blocks at one edge the lines run there as on a page without blocks.
TEST(LetterheadClearance, OnlyTheSideWithBlocksIsCleared) {
  TPaperDesign d = Ruled(kCases[1]);  // checkered: lines and columns to both edges
  TPaperDesign plain = d;
  plain.TextBlocks.clear();
  const QImage none = Render(plain);

  d.TextBlocks = {Letterhead()[0]};  // at the head alone
  const QImage headOnly = Render(d);
  const Rows head = RowsOf(headOnly, IsInk);
  ASSERT_TRUE(head.Any());
  EXPECT_GT(RowsOf(headOnly, IsMark).First - head.Last, Px(kTextBlockLineGapMm));
  const int below = head.Last + Px(kTextBlockLineGapMm + PitchMm(d) + 1);
  EXPECT_EQ(headOnly.copy(0, below, kWidth, kHeight - below),
            none.copy(0, below, kWidth, kHeight - below));

  d.TextBlocks = {Letterhead()[2]};  // at the foot alone
  const QImage footOnly = Render(d);
  const Rows foot = RowsOf(footOnly, IsInk);
  ASSERT_TRUE(foot.Any());
  EXPECT_GT(foot.First - RowsOf(footOnly, IsMark).Last, Px(kTextBlockLineGapMm));
  const int above = foot.First - Px(kTextBlockLineGapMm + PitchMm(d) + 1);
  EXPECT_EQ(footOnly.copy(0, 0, kWidth, above), none.copy(0, 0, kWidth, above));
}

// On a printer's page at 600 dpi the blocks at the head start at the top margin's row and
// those at the foot end above the bottom margin's, whatever the margins; a block placed from
// the top still stands where it was put.
TEST(LetterheadClearance, HeadAndFootStandWithinTheMargins) {
  constexpr int kDpi600 = 600;
  constexpr int kW = 4960;  // A4 at 600 dpi
  constexpr int kH = 7016;
  const auto px = [](double mm) { return int(mm * kDpi600 / 25.39995); };
  const int em = 16 * kDpi600 / 72;
  for (const Real marginCm : {Real(0.5), Real(1.5)}) {
    SCOPED_TRACE(double(marginCm));
    TPaperDesign d = NewDesign();
    d.PaperType = TPaperType::ptNoLines;
    d.Edit1.clear();
    d.BorderTopEd = marginCm;
    d.BorderBottomEd = marginCm;
    d.TextBlocks = {Block("Anna Kowalska", TextPosition::Head, 16),
                    Block("Anna Kowalska", TextPosition::Foot, 16)};
    const QImage page = Render(d, kW, kH, kDpi600);
    const int top = px(double(marginCm) * 10);
    const int bottom = kH - px(double(marginCm) * 10);
    const Rows head = RowsOf(page, IsInk, 0, kH / 2);
    const Rows foot = RowsOf(page, IsInk, kH / 2, kH);
    ASSERT_TRUE(head.Any() && foot.Any());
    EXPECT_GE(head.First, top);
    EXPECT_LT(head.First, top + em / 2);  // the capitals' top, within the font's ascent
    EXPECT_LT(foot.Last, bottom);
    EXPECT_GT(foot.Last, bottom - em / 2);
  }
  TPaperDesign d = NewDesign();
  d.PaperType = TPaperType::ptNoLines;
  d.Edit1.clear();
  d.TextBlocks = {Block("Anna Kowalska", TextPosition::FromTop, 16, 1)};
  const Rows fromTop = RowsOf(Render(d, kW, kH, kDpi600), IsInk, 0, kH / 2);
  ASSERT_TRUE(fromTop.Any());
  EXPECT_LT(fromTop.First, px(5));  // 1 mm down, above the 5 mm margin
}

}  // namespace
}  // namespace zw
