// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/DeviceContext.h"
#include "document/PaperDesign.h"
#include "render/LineBand.h"
#include "render/PageScale.h"

namespace zw {

// Where a ruling may draw across the page: the columns its lines run between (the margins
// where the fill rules keep them out, else the page's edges) and the left margin the
// isometric grid starts from, in millimetres from the left edge. Next to text blocks its
// lines keep within rows (LineBand.h): rulings of whole rows (school rulings, music staves)
// leave out a row that would not lie whole within Clear, and slanted lines end within Band,
// where the canvas keeps every other line.
struct RulingArea {
  int LeftLimit = 0;
  int RightLimit = 0;
  double LeftMarginMm = 0;
  LineBand Clear;
  LineBand Band;
};

// The spacing whose grid columns the margins move onto, as on checkered paper; 0 for a
// ruling whose margins stay where they are set.
Real RulingSnapSpacing(const RulingSettings& ruling);

// Draws the ruling of `design` (its Kind is not RulingKind::Classic) in the pen mode the canvas
// holds. Line positions follow docs/RULINGS.md.
void DrawRuling(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& design,
                const RulingArea& area);

}  // namespace zw
