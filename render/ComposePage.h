// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/DeviceContext.h"
#include "codec/DibImage.h"
#include "document/PaperDesign.h"
#include "render/PageScale.h"

namespace zw {

// Draws one page of `design` on `dc`: the white page, the texture tiles, the line pattern,
// the margin lines, the logo in its corner, the free text at the foot, the text blocks
// (TextBlocks.h) and, when the design asks for it, the check ruler over everything
// (MillimetreRuler.h). Unless the design draws its lines through the text blocks, the line
// pattern and the margin lines keep within the rows from kTextBlockLineGapMm below the
// lowest block at the head (at the head or a distance from the top) to that gap above the
// highest block at the foot (at the foot or a distance from the bottom); vertical lines
// there end with the first and last row of lines or dots. The same drawing serves the
// preview (screen scale) and every printed copy (printer scale). A picture whose Bits are
// null, or whose width or height is not positive, is left out. The canvas keeps the pen, pen
// mode and font the last step set.
void ComposePage(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& design,
                 const TDibImage& logo, const TDibImage& texture);

// How far the lines keep from the text blocks they leave clear: no line touches a descender
// or a capital even on a printer a little off its calibration, and little more than a part
// of one line is lost.
inline constexpr double kTextBlockLineGapMm = 2;

// The most lines one line loop draws. A spacing far below anything the fields can hold would
// otherwise keep a loop busy for ages; no real page comes near it.
inline constexpr int kMaxLinesPerLoop = 100000;

}  // namespace zw
