// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/SheetExport.h"

namespace zw {

// The sheet as SVG: as large as the sheet in millimetres (the view box in millimetres too),
// white, with the page composed at the sheet's resolution in its place, as vectors the way it
// prints. A page whose lines merge with a texture (which SVG cannot combine) is one embedded
// image of the page composed at that resolution. `progress` hears how far it is and is asked
// to cancel.
ExportResult SheetSvg(const ExportSheet& sheet, const CalibrationSource& calibration,
                      const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                      const PrintProgress* progress = nullptr);

}  // namespace zw
