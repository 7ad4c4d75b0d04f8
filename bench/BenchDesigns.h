// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designs the benchmarks compose, shared so that they time the same page.

#include <cstdint>

#include "codec/DibImage.h"
#include "document/PaperDesign.h"

namespace zw::bench {

// A 24-bit picture whose pixels all differ from their neighbours, so no conversion can
// take a shortcut over runs of one colour.
inline TDibImage Picture(int w, int h) {
  TDibImage dib = newdib(w, h, 24, nullptr, 0);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t(y) * dib.BytesPerLine;
    for (int x = 0; x < w; ++x) {
      row[3 * x] = std::uint8_t(x * 7 + y);
      row[3 * x + 1] = std::uint8_t(x ^ y);
      row[3 * x + 2] = std::uint8_t(200 + (x + y) % 56);
    }
  }
  return dib;
}

// New's design with a 1600 × 1200 texture and the lines combined with it by exclusive-or:
// the slowest page to compose. No logo unless a benchmark adds one.
struct TextureDesign {
  TPaperDesign Design = NewDesign();
  TDibImage Texture = Picture(1600, 1200);
  TDibImage Logo;
  TextureDesign() { Design.LineMerge = TLineMerge::lmCombine; }
};

// The texture design with a 300 × 300 logo and a free text: the merged page as printed.
struct MergedPageDesign : TextureDesign {
  MergedPageDesign() {
    Logo = Picture(300, 300);
    Design.Edit1 = "Zeilwerk – persönliches Briefpapier";
  }
};

// The page of a ruling with New's settings (a dot grid of 5 mm, graph paper of 1 mm with a
// major line every 10th, Lineatur 1, Seyès of 8 mm, staves of 2 mm, an isometric grid of
// 5 mm), its margin lines and no pictures. `variant` 1 makes it denser: a dot grid of 1 mm,
// Seyès of 1 mm, dots on the isometric corners. RulingKind::Classic is checkered paper of
// 1 mm.
inline TPaperDesign RulingDesign(RulingKind kind, int variant = 0) {
  TPaperDesign d = NewDesign();
  d.Ruling.Kind = kind;
  if (kind == RulingKind::Classic) {
    d.PaperType = TPaperType::ptCheckered;
    d.CaretSpaceHED = 1;
    d.CaretSpaceVED = 1;
  }
  if (variant == 1) {
    d.Ruling.DotSpacing = 1;
    d.Ruling.DotDiameter = 1;
    d.Ruling.SeyesSquare = 1;
    d.Ruling.IsoDots = true;
  }
  return d;
}

}  // namespace zw::bench
