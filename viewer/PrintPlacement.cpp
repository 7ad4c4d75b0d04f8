// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/PrintPlacement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zw {

namespace {

int Saturate(std::int64_t v) {
  return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

// A derived percentage as its field takes it: truncated toward zero, limited to 1 … 100.
int TruncatedPercent(double v) {
  if (!(v >= kMinPrintPercent)) return kMinPrintPercent;  // also NaN
  if (v >= kMaxPrintPercent) return kMaxPrintPercent;
  return int(std::trunc(v));
}

// a × percent ÷ b × c ÷ d: the first product exact, the rest in extended precision from left
// to right, the result rounded to a double.
double Proportion(int a, int percent, int b, int c, int d) {
  // A picture or page without area has no proportion; the field then goes to its minimum.
  if (b == 0 || d == 0) return std::numeric_limits<double>::quiet_NaN();
  long double v = static_cast<long double>(std::int64_t(a) * percent);
  v = v / b;
  v = v * c;
  v = v / d;
  return static_cast<double>(v);
}

bool OutOfRange(double v) { return v > kMaxPrintPercent || v < kMinPrintPercent; }

bool HasArea(int w, int h) { return w > 0 && h > 0; }

}  // namespace

int RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  double r = std::floor(v);
  const double diff = v - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(r);
}

PlacementRect PlacePicture(int pageWidth, int pageHeight, int x0, int y0, int picWidth,
                           int picHeight, const PlacementOptions& options) {
  if (!HasArea(pageWidth, pageHeight) || !HasArea(picWidth, picHeight)) return {x0, y0, 0, 0};

  int w = pageWidth;
  int h = pageHeight;
  if (options.UseFull) {
    if (options.KeepProportions) {
      const std::int64_t t = std::int64_t(picHeight) * pageWidth / picWidth;
      if (t > pageHeight) {
        // Too high for the page: the height fills it and the width follows (it is then
        // below the page width, so it fits an int).
        w = int(std::int64_t(picWidth) * pageHeight / picHeight);
        h = pageHeight;
      } else {
        h = int(t);
      }
    }
  } else {
    w = RoundHalfEven(double(std::int64_t(pageWidth) * options.WidthPercent) / 100.0);
    h = RoundHalfEven(double(std::int64_t(pageHeight) * options.HeightPercent) / 100.0);
  }

  int x = x0;
  int y = y0;
  if (options.Centred) {
    x = Saturate(x0 + (std::int64_t(pageWidth) - w) / 2);
    y = Saturate(y0 + (std::int64_t(pageHeight) - h) / 2);
  }
  return {x, y, w, h};
}

PlacementRect PreviewPageBox(int pageWidth, int pageHeight, int boxWidth, int boxHeight) {
  if (!HasArea(pageWidth, pageHeight)) return {boxWidth / 2, boxHeight / 2, 0, 0};
  int pw = 0;
  int ph = 0;
  if (pageHeight < pageWidth) {  // landscape
    pw = boxWidth;
    ph = int(std::int64_t(pageHeight) * pw / pageWidth);
  } else {
    ph = boxHeight;
    pw = int(std::int64_t(pageWidth) * ph / pageHeight);
  }
  return {(boxWidth - pw) / 2, (boxHeight - ph) / 2, pw, ph};
}

WidthToHeight CoupleWidthToHeight(int picWidth, int picHeight, int pageWidth, int pageHeight,
                                  int widthPercent) {
  const double x = Proportion(picHeight, widthPercent, picWidth, pageWidth, pageHeight);
  WidthToHeight result;
  result.Height = TruncatedPercent(x);
  if (OutOfRange(x)) {
    result.Width =
        TruncatedPercent(Proportion(picWidth, result.Height, picHeight, pageHeight, pageWidth));
  }
  return result;
}

HeightToWidth CoupleHeightToWidth(int picWidth, int picHeight, int pageWidth, int pageHeight,
                                  int heightPercent) {
  const double y = Proportion(picWidth, heightPercent, picHeight, pageHeight, pageWidth);
  HeightToWidth result;
  result.Width = TruncatedPercent(y);
  if (OutOfRange(y)) {
    result.Height =
        TruncatedPercent(Proportion(picHeight, result.Width, picWidth, pageWidth, pageHeight));
  }
  return result;
}

std::optional<int> RestoredPercent(const std::optional<std::string>& stored) {
  if (!stored) return std::nullopt;
  const std::string& s = *stored;
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t digitsStart = i;
  std::int64_t value = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    // Anything beyond the range is limited anyway; stop growing long before overflow.
    value = std::min<std::int64_t>(value * 10 + (s[i] - '0'), 1'000'000);
  }
  if (i == digitsStart || i != s.size()) value = 0;  // not a whole number
  if (negative) value = -value;
  return int(std::clamp<std::int64_t>(value, kMinPrintPercent, kMaxPrintPercent));
}

}  // namespace zw
