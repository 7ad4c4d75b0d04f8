// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The letterhead's text blocks composed on raster pages: where their ink lands, measured on the
// page, against the margins and distances in millimetres and Qt's own font metrics.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <optional>
#include <string>

#include "qt/PageRenderer.h"
#include "render/PageScale.h"

namespace zw {
namespace {

constexpr int kDpi = 150;
constexpr int kWidth = 1240;  // A4 at 150 dpi
constexpr int kHeight = 1754;
constexpr int kSize = 24;  // points: an em of 50 pixels
constexpr double kEm = kSize * kDpi / 72.0;

int Px(double mm) { return int(std::lround(mm * kDpi / 25.4)); }

struct Ink {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom inclusive
  double CentreX() const { return (Left + Right) / 2.0; }
};

// The box around every dark pixel of the rows [top, bottom).
std::optional<Ink> InkOf(const QImage& page, int top = 0, int bottom = kHeight) {
  std::optional<Ink> ink;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) >= 128) continue;
      if (!ink) ink = Ink{x, y, x, y};
      ink->Left = std::min(ink->Left, x);
      ink->Right = std::max(ink->Right, x);
      ink->Top = std::min(ink->Top, y);
      ink->Bottom = std::max(ink->Bottom, y);
    }
  }
  return ink;
}

// A blank page with 25 mm margins at the sides, none at the top and the bottom (so that the
// head and the foot start at the page's edges), and no lines, so that all ink is the blocks'.
TPaperDesign Blank() {
  TPaperDesign d = NewDesign();
  d.BorderTopEd = 0;
  d.BorderBottomEd = 0;
  d.PaperType = TPaperType::ptNoLines;
  d.LeftBorderLineCheck = false;
  d.RightBorderLineCheck = false;
  d.LeftBorderEd = 2.5L;
  d.RightBorderEd = 2.5L;
  d.Edit1.clear();
  return d;
}

TextBlock Block(const std::string& text, TextPosition position = TextPosition::Head,
                TextAlign align = TextAlign::Left, Real distance = 0) {
  TextBlock b;
  b.Text = text;
  b.Position = position;
  b.Align = align;
  b.DistanceMm = distance;
  b.FontName = "Liberation Sans";
  b.FontSize = kSize;
  return b;
}

QImage Render(const TPaperDesign& d, const TDibImage& logo = {}) {
  const TPageScale scale = PrinterPageScale(PrinterPage{kWidth, kHeight, kDpi, kDpi}, {});
  return RenderPageToImage(scale, d, logo, {}).convertToFormat(QImage::Format_RGB32);
}

QImage RenderBlocks(std::initializer_list<TextBlock> blocks) {
  TPaperDesign d = Blank();
  d.TextBlocks = blocks;
  return Render(d);
}

const int kLeft = Px(25);
const int kRight = kWidth - Px(25);

TEST(TextBlockPixels, AlignmentBetweenTheMargins) {
  // "H" has no overhang: its ink starts a side bearing (under a tenth of an em) in.
  const auto left = InkOf(RenderBlocks({Block("HHHH")}));
  ASSERT_TRUE(left);
  EXPECT_GE(left->Left, kLeft - 1);
  EXPECT_LE(left->Left, kLeft + kEm / 10);

  const auto right = InkOf(RenderBlocks({Block("HHHH", TextPosition::Head, TextAlign::Right)}));
  ASSERT_TRUE(right);
  EXPECT_LE(right->Right, kRight);
  EXPECT_GE(right->Right, kRight - kEm / 10);

  const auto centre = InkOf(RenderBlocks({Block("HHHH", TextPosition::Head, TextAlign::Center)}));
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->CentreX(), (kLeft + kRight) / 2.0, 2.0);
  // The same width wherever it stands.
  EXPECT_EQ(centre->Right - centre->Left, left->Right - left->Left);
}

TEST(TextBlockPixels, PositionsFromTheEdges) {
  const auto head = InkOf(RenderBlocks({Block("HHHH")}));
  ASSERT_TRUE(head);
  // The capitals' top lies below the line's top by the font's ascent less its cap height.
  EXPECT_GE(head->Top, 0);
  EXPECT_LT(head->Top, kEm * 0.4);

  const auto at50 =
      InkOf(RenderBlocks({Block("HHHH", TextPosition::FromTop, TextAlign::Left, 50)}));
  const auto at70 =
      InkOf(RenderBlocks({Block("HHHH", TextPosition::FromTop, TextAlign::Left, 70)}));
  ASSERT_TRUE(at50 && at70);
  EXPECT_NEAR(at50->Top - head->Top, Px(50), 1);
  EXPECT_NEAR(at70->Top - at50->Top, Px(20), 1);

  // At the foot and from the bottom the block's bottom (its descent below the baseline of
  // capitals) sits on the edge, or the distance above it.
  const auto foot = InkOf(RenderBlocks({Block("HHHH", TextPosition::Foot)}));
  const auto from30 =
      InkOf(RenderBlocks({Block("HHHH", TextPosition::FromBottom, TextAlign::Left, 30)}));
  ASSERT_TRUE(foot && from30);
  EXPECT_LT(foot->Bottom, kHeight);
  EXPECT_GT(foot->Bottom, kHeight - kEm * 0.4);
  EXPECT_NEAR(foot->Bottom - from30->Bottom, Px(30), 1);
}

TEST(TextBlockPixels, LinesFollowTheLineSpacing) {
  // Two lines of capitals: the gap between their tops is the font's line height times the
  // spacing.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(int(std::lround(kEm)));
  const int lineHeight = QFontMetrics(font).height();
  for (const double spacing : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(spacing);
    TextBlock b = Block("H\nH");
    b.LineSpacing = Real(spacing);
    const QImage page = RenderBlocks({b});
    const auto first = InkOf(page, 0, int(kEm));
    const auto second = InkOf(page, int(kEm), kHeight);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(second->Top - first->Top, lineHeight * spacing, 1.0);
  }
  // An empty line keeps its room.
  const QImage gap = RenderBlocks({Block("H\n\nH")});
  const auto first = InkOf(gap, 0, int(kEm));
  const auto third = InkOf(gap, int(kEm), kHeight);
  ASSERT_TRUE(first && third);
  EXPECT_NEAR(third->Top - first->Top, 2 * lineHeight, 1.0);
}

TDibImage BlackLogo() {
  TDibImage dib = newdib(8, 8, 24, nullptr, 0);
  for (int y = 0; y < 8; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t(y) * dib.BytesPerLine;
    for (int x = 0; x < 24; ++x) row[x] = 0;
  }
  return dib;
}

TEST(TextBlockPixels, HeadAndFootKeepClearOfTheLogo) {
  TPaperDesign d = Blank();
  d.LogoCorner = TLogoCorner::lcTopLeft;
  d.PosXEd = 2;  // 20 mm in: under the text's first letters
  d.PosYEd = 0.5L;
  d.BreitEd = 4;
  d.HochEd = 2;
  d.SVerhCheck = false;
  TDibImage logo = BlackLogo();
  const auto logoOnly = InkOf(Render(d, logo));
  ASSERT_TRUE(logoOnly);

  d.TextBlocks = {Block("HHHH")};
  const QImage below = Render(d, logo);
  const auto text = InkOf(below, logoOnly->Bottom + 1, kHeight);
  ASSERT_TRUE(text);
  EXPECT_GT(text->Top, logoOnly->Bottom);
  EXPECT_LT(text->Top, logoOnly->Bottom + kEm * 0.4);

  // Beside the logo the head is free: right-aligned text stays at the top.
  d.TextBlocks = {Block("HHHH", TextPosition::Head, TextAlign::Right)};
  const QImage besidePage = Render(d, logo);
  const auto rightText = InkOf(besidePage.copy(logoOnly->Right + 1, 0, kWidth, kHeight));
  ASSERT_TRUE(rightText);
  EXPECT_LT(rightText->Top, kEm * 0.4);

  // Placed from the top, the text stands where the user put it, over the logo too.
  d.TextBlocks = {Block("HHHH", TextPosition::FromTop, TextAlign::Left, 0)};
  const QImage over = Render(d, logo);
  // Its capitals begin above the logo's top (5 mm down), not below the logo.
  const auto aboveLogo = InkOf(over, 0, logoOnly->Top);
  ASSERT_TRUE(aboveLogo);
  EXPECT_LT(aboveLogo->Top, kEm * 0.4);

  // The logo in a bottom corner pushes a foot block up.
  d.LogoCorner = TLogoCorner::lcBottomLeft;
  d.TextBlocks = {};
  const auto bottomLogo = InkOf(Render(d, logo));
  ASSERT_TRUE(bottomLogo);
  d.TextBlocks = {Block("HHHH", TextPosition::Foot)};
  const auto footText = InkOf(Render(d, logo), 0, bottomLogo->Top);
  ASSERT_TRUE(footText);
  EXPECT_LT(footText->Bottom, bottomLogo->Top);
  EXPECT_GT(footText->Bottom, bottomLogo->Top - kEm * 0.4);
  deldib(logo);
}

// Blocks at the head or the foot make room for each other and for the classic free text;
// side by side (one left, one right) they share a line.
TEST(TextBlockPixels, HeadAndFootBlocksDoNotOverlap) {
  const QImage page = RenderBlocks({Block("HHHH"), Block("HHHH")});
  const auto first = InkOf(page, 0, int(kEm));
  const auto second = InkOf(page, int(kEm), kHeight);
  ASSERT_TRUE(first && second);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(int(std::lround(kEm)));
  EXPECT_NEAR(second->Top - first->Top, QFontMetrics(font).height(), 1);

  const QImage sideBySide =
      RenderBlocks({Block("HH"), Block("HH", TextPosition::Head, TextAlign::Right)});
  const auto leftInk = InkOf(sideBySide.copy(0, 0, kWidth / 2, kHeight));
  const auto rightInk = InkOf(sideBySide.copy(kWidth / 2, 0, kWidth / 2, kHeight));
  ASSERT_TRUE(leftInk && rightInk);
  EXPECT_EQ(leftInk->Top, rightInk->Top);

  // The classic free text keeps the bottom line; a foot block stands on top of it.
  TPaperDesign d = Blank();
  d.Edit1 = "HHHH";
  d.Font.Name = "Liberation Sans";
  d.Font.Size = kSize;
  const auto classic = InkOf(Render(d));
  d.TextBlocks = {Block("HHHH", TextPosition::Foot)};
  const QImage both = Render(d);
  ASSERT_TRUE(classic);
  EXPECT_EQ(InkOf(both, classic->Top - 2, kHeight)->Top, classic->Top);
  const auto foot = InkOf(both, 0, classic->Top - 2);
  ASSERT_TRUE(foot);
  EXPECT_NEAR(classic->Top - foot->Top, QFontMetrics(font).height(), 1);
}

// Polish, Greek and Cyrillic in a face that may lack them: every character is drawn with a
// real glyph (two different words differ), never a box for a missing one.
TEST(TextBlockPixels, AnyScriptIsDrawn) {
  const struct {
    const char* a;
    const char* b;
  } words[] = {{"ŁŁŁŁ", "ŹŹŹŹ"}, {"ΩΩΩΩ", "ΨΨΨΨ"}, {"ЖЖЖЖ", "ЩЩЩЩ"}};
  for (const auto& w : words) {
    SCOPED_TRACE(w.a);
    TextBlock a = Block(w.a);
    TextBlock b = Block(w.b);
    a.FontName = b.FontName = "Arial";  // no such face here: fontconfig's stand-in draws it
    const QImage pa = RenderBlocks({a});
    const QImage pb = RenderBlocks({b});
    ASSERT_TRUE(InkOf(pa));
    EXPECT_NE(pa, pb);
  }
}

}  // namespace
}  // namespace zw
