// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ComposePage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "image/DrawDib.h"
#include "render/GridLines.h"
#include "render/LineBand.h"
#include "render/MillimetreRuler.h"
#include "render/Rulings.h"
#include "render/TextBlocks.h"

namespace zw {

namespace {

constexpr TColor kWhite = 0x00FFFFFF;

// A 32-bit integer product, wrapping as the page arithmetic always has.
std::int32_t Mul32(std::int32_t a, std::int32_t b) {
  return std::int32_t(std::uint32_t(std::int64_t(a) * std::int64_t(b)));
}

bool Drawable(const TDibImage& dib) {
  return HasPicture(dib) && dib.Info != nullptr && dib.Info->bmiHeader.biWidth > 0 &&
         dib.Info->bmiHeader.biHeight > 0;
}

// Fits w × h to the bitmap's proportions inside the box w × h (integer division).
void FitAspect(const TDibImage& dib, int& w, int& h) {
  const std::int32_t bw = dib.Info->bmiHeader.biWidth;
  const std::int32_t bh = dib.Info->bmiHeader.biHeight;
  const std::int32_t fittedHeight = Mul32(bh, w) / bw;
  if (fittedHeight <= h) {
    h = fittedHeight;
  } else {
    w = Mul32(bw, h) / bh;
  }
}

void DrawWhole(DeviceContext& dc, int x, int y, int w, int h, const TDibImage& dib) {
  DrawDib(dc, x, y, w, h, dib, 0, 0, dib.Info->bmiHeader.biWidth, dib.Info->bmiHeader.biHeight,
          /*halftone=*/false, SRCCOPY, /*useDibPalette=*/true, /*palette=*/nullptr);
}

using grid::Advance;
using grid::Advances;
using grid::HorizontalLine;
using grid::VerticalLine;

void DrawTexture(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& d,
                 const TDibImage& texture) {
  int tileWidth = HorzPixels(scale, d.BreitEd2 * 10);
  int tileHeight = HorzPixels(scale, d.HochEd2 * 10);
  if (d.SVerh2Check) FitAspect(texture, tileWidth, tileHeight);
  // A tile that truncates to nothing would never move the tiling on.
  if (tileWidth <= 0 || tileHeight <= 0) return;
  const std::int64_t w = scale.PageWidth;
  const std::int64_t h = scale.PageHeight;
  // Every tile is the same picture at the same size over the same white page. Where the
  // device can read its pixels back, a tile is therefore copied from one drawn before: the
  // first of the page, else the first of its own row (which shares its clipping in a band).
  for (std::int64_t y = 0; y < h; y += tileHeight) {
    for (std::int64_t x = 0; x < w; x += tileWidth) {
      if (y > 0 && dc.CopyPixels(0, 0, tileWidth, tileHeight, int(x), int(y))) continue;
      if (x > 0 && dc.CopyPixels(0, int(y), tileWidth, tileHeight, int(x), int(y))) continue;
      DrawWhole(dc, int(x), int(y), tileWidth, tileHeight, texture);
    }
  }
}

PenMode MergePenMode(TLineMerge merge) {
  switch (merge) {
    case TLineMerge::lmCombine:
      return PenMode::Xor;
    case TLineMerge::lmInvert:
      return PenMode::Not;
    case TLineMerge::lmNone:
      break;
  }
  return PenMode::Copy;
}

struct Margins {
  double Left = 0;   // mm from the left page edge
  double Right = 0;  // mm from the right edge, or from the left edge once snapped
  bool Snapped = false;
};

// Moves both margins onto the vertical grid lines of checkered paper that lie between them.
void SnapToGrid(const TPageScale& scale, Real s, int leftLimit, int rightLimit, Margins& m) {
  if (!Advances(s)) return;
  double p = double(-s / 2);
  int x = HorzPixels(scale, p);
  bool first = true;
  double newLeft = 0;
  double newRight = 0;
  bool haveRight = false;
  // The last grid line inside, should the look-ahead (in extended precision) and the stored
  // position disagree at the limit, or the loop stop at its cap.
  double lastInside = 0;
  for (int n = 0; x <= rightLimit && n < kMaxLinesPerLoop; ++n) {
    if (x >= leftLimit) {
      if (first) {
        newLeft = p;
        first = false;
      }
      lastInside = p;
      if (HorzPixels(scale, p + s) > rightLimit) {
        newRight = p;
        haveRight = true;
      }
    }
    p = Advance(p, s);
    x = HorzPixels(scale, p);
  }
  if (!first) {
    m.Left = newLeft;
    m.Right = haveRight ? newRight : lastInside;
    m.Snapped = true;
  }
}

void DrawLined(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& d, int leftLimit,
               int rightLimit) {
  const Real s = d.LineSpaceEd;
  if (!Advances(s)) return;
  double p = double(d.BorderTopEd * 10 + (-s / 2));
  if (d.WithoutFirstLineCheck) p = double(s * 2 + p);
  int y = VertPixels(scale, p);
  const int bottom = scale.PageHeight - VertPixels(scale, d.BorderBottomEd * 10);
  if (y >= bottom) return;
  for (int n = 0; n < kMaxLinesPerLoop; ++n) {
    if (d.WithoutLastLineCheck && VertPixels(scale, p + s) >= bottom) break;
    HorizontalLine(dc, leftLimit, rightLimit, y);
    p = Advance(p, s);
    y = VertPixels(scale, p);
    if (y >= bottom) break;
  }
}

void DrawCheckered(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& d, int leftLimit,
                   int rightLimit) {
  const int h = scale.PageHeight;
  const Real sv = d.CaretSpaceVED;
  grid::ForEachLine(
      double(-sv / 2), sv, [&](double p) { return VertPixels(scale, p); }, h,
      [&](int, double, int y) { HorizontalLine(dc, leftLimit, rightLimit, y); });
  const Real sh = d.CaretSpaceHED;
  grid::ForEachLine(
      double(-sh / 2), sh, [&](double p) { return HorzPixels(scale, p); }, rightLimit,
      [&](int, double, int x) {
        if (x > leftLimit) VerticalLine(dc, x, h);
      });
}

PixelBox LogoBox(const TPageScale& scale, const TPaperDesign& d, const TDibImage& logo) {
  const int dx = HorzPixels(scale, d.PosXEd * 10);
  const int dy = HorzPixels(scale, d.PosYEd * 10);
  int w = HorzPixels(scale, d.BreitEd * 10);
  int h = HorzPixels(scale, d.HochEd * 10);
  if (d.SVerhCheck) FitAspect(logo, w, h);
  const int pw = scale.PageWidth;
  const int ph = scale.PageHeight;
  int x = dx;
  int y = dy;
  switch (d.LogoCorner) {
    case TLogoCorner::lcTopRight:
      x = pw - dx - w;
      break;
    case TLogoCorner::lcBottomLeft:
      y = ph - dy - h;
      break;
    case TLogoCorner::lcBottomRight:
      x = pw - dx - w;
      y = ph - dy - h;
      break;
    case TLogoCorner::lcTopLeft:
      break;
  }
  return PixelBox{x, y, x + w, y + h};
}

void DrawLogo(DeviceContext& dc, const PixelBox& box, const TDibImage& logo) {
  DrawWhole(dc, box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top, logo);
}

void SetFreeTextFont(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& d) {
  CanvasFont font;
  font.Name = d.Font.Name;
  font.Style = d.Font.Style;
  font.Color = d.Font.Color;
  font.Charset = d.Font.Charset;
  font.Pitch = d.Font.Pitch;
  font.Height = -PointPixels(scale, d.Font.Size);
  dc.SetFont(font);
}

// The box of the classic free text, which the text blocks keep clear of.
PixelBox FreeTextBox(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& d,
                     double leftMargin) {
  SetFreeTextFont(dc, scale, d);
  const int x = HorzPixels(scale, leftMargin);
  const int y = scale.PageHeight - dc.TextHeight(d.Edit1);
  return PixelBox{x, y, x + dc.TextWidth(d.Edit1), scale.PageHeight};
}

void DrawFreeText(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& d,
                  double leftMargin) {
  dc.SetBkMode(BkMode::Transparent);
  const int x = HorzPixels(scale, leftMargin);
  SetFreeTextFont(dc, scale, d);
  const int y = scale.PageHeight - dc.TextHeight(d.Edit1);
  dc.TextOut(x, y, d.Edit1);
  dc.SetBkMode(BkMode::Opaque);
}

// The rows the lines keep within: from below the lowest block at the head to above the
// highest one at the foot, a gap away from each. Unlimited without blocks or when the lines
// run through them.
LineBand LinesBand(const TPageScale& scale, const TPaperDesign& d,
                   const std::vector<PlacedTextBlock>& blocks) {
  LineBand band;
  if (d.LinesThroughTextBlocks) return band;
  const int gap = VertPixels(scale, kTextBlockLineGapMm);
  for (const PlacedTextBlock& block : blocks) {
    if (block.AtHead())
      band.Top = std::max(band.Top, block.Box.Bottom + gap);
    else
      band.Bottom = std::min(band.Bottom, block.Box.Top - gap);
  }
  return band;
}

}  // namespace

void ComposePage(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& d,
                 const TDibImage& logo, const TDibImage& texture) {
  const int w = scale.PageWidth;
  const int h = scale.PageHeight;

  // The white page.
  dc.SetBrushColor(kWhite);
  dc.SetPenColor(kWhite);
  dc.SetPenMode(PenMode::Copy);
  dc.Rectangle(0, 0, w, h);

  // Texture tiles; only over a texture do the lines merge with what lies beneath.
  if (Drawable(texture)) {
    DrawTexture(dc, scale, d, texture);
    dc.SetPenMode(MergePenMode(d.LineMerge));
  }

  Margins m;
  m.Left = double(d.LeftBorderEd * 10 - scale.MarginOffsetMm);
  m.Right = double(d.RightBorderEd * 10 - scale.MarginOffsetMm);
  int leftLimit = HorzPixels(scale, m.Left);
  int rightLimit = w - HorzPixels(scale, m.Right);

  // Grids move the margins onto their columns; a ruling takes the place of the paper type.
  const bool ruled = d.Ruling.Kind != RulingKind::Classic;
  if (ruled) {
    if (const Real s = RulingSnapSpacing(d.Ruling); s != 0)
      SnapToGrid(scale, s, leftLimit, rightLimit, m);
  } else if (d.PaperType == TPaperType::ptCheckered) {
    SnapToGrid(scale, d.CaretSpaceHED, leftLimit, rightLimit, m);
  }

  const auto rightMarginX = [&] {
    return m.Snapped ? HorzPixels(scale, m.Right) : w - HorzPixels(scale, m.Right);
  };
  leftLimit = d.NoLeftBorderFillCheck ? HorzPixels(scale, m.Left) : 0;
  rightLimit = d.NoRightBorderFillCheck ? rightMarginX() : w;

  // The text blocks are laid out before the lines, which keep clear of them.
  const bool freeText = !d.Edit1.empty();
  const bool logoDrawn = Drawable(logo);
  const PixelBox logoBox = logoDrawn ? LogoBox(scale, d, logo) : PixelBox{};
  std::vector<PlacedTextBlock> blocks;
  if (!d.TextBlocks.empty()) {
    TextBlockArea area{HorzPixels(scale, m.Left),
                       rightMarginX(),
                       VertPixels(scale, d.BorderTopEd * 10),
                       h - VertPixels(scale, d.BorderBottomEd * 10),
                       h,
                       {}};
    if (logoDrawn) area.Taken.push_back(logoBox);
    if (freeText) area.Taken.push_back(FreeTextBox(dc, scale, d, m.Left));
    blocks = PlaceTextBlocks(dc, scale, d.TextBlocks, area);
  }

  // The line pattern, then the margin lines on every paper type, in the pen mode the texture
  // step chose.
  const LineBand clear = LinesBand(scale, d, blocks);
  const auto drawLines = [&](DeviceContext& lines, const LineBand& band) {
    lines.SetPenColor(d.LineColorCombo);
    lines.SetPenWidth(PointPixels(scale, d.LineWidthEd));
    if (ruled) {
      DrawRuling(lines, scale, d, RulingArea{leftLimit, rightLimit, m.Left, clear, band});
    } else {
      switch (d.PaperType) {
        case TPaperType::ptLined:
          DrawLined(lines, scale, d, leftLimit, rightLimit);
          break;
        case TPaperType::ptCheckered:
          DrawCheckered(lines, scale, d, leftLimit, rightLimit);
          break;
        case TPaperType::ptNoLines:
          break;
      }
    }
    if (d.LeftBorderLineCheck) {
      lines.SetPenColor(d.BorderLineColorCombo);
      lines.SetPenWidth(PointPixels(scale, d.RRLineWidthED));
      VerticalLine(lines, HorzPixels(scale, m.Left), h);
    }
    if (d.RightBorderLineCheck) {
      lines.SetPenColor(d.BorderLineColorCombo);
      lines.SetPenWidth(PointPixels(scale, d.RRLineWidthED));
      VerticalLine(lines, rightMarginX(), h);
    }
  };
  if (!clear.Limited()) {
    drawLines(dc, clear);
  } else {
    // Vertical lines (grid columns, margin lines) end where the first and the last row of
    // horizontal lines or dots kept clear of the blocks do, not a part of a square beyond.
    BandCanvas measure(dc, clear, BandCanvas::Pass::Measure);
    drawLines(measure, clear);
    const LineBand marked = measure.Marked();
    const LineBand open;
    LineBand band = clear;
    if (marked.Top < marked.Bottom) {
      if (band.Top != open.Top) band.Top = marked.Top;
      if (band.Bottom != open.Bottom) band.Bottom = marked.Bottom;
    }
    BandCanvas lines(dc, band, BandCanvas::Pass::Draw);
    drawLines(lines, band);
  }

  if (logoDrawn) DrawLogo(dc, logoBox, logo);
  if (freeText) DrawFreeText(dc, scale, d, m.Left);
  DrawTextBlocks(dc, scale, blocks);

  // The check ruler last, over everything: along the writing area's top edge (the top margin)
  // from its left edge (where the left margin line stands) to the right margin's column, and
  // down its left edge to the bottom margin.
  if (d.CheckRuler) {
    DrawMillimetreRuler(dc, scale,
                        MillimetreRulerArea{m.Left, double(d.BorderTopEd * 10), rightMarginX(),
                                            h - VertPixels(scale, d.BorderBottomEd * 10)});
  }
}

}  // namespace zw
