// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DesignExtensions.h"

namespace zw {

// The sheet the design is printed on (PageSetup.h); no record and no JSON key for the
// printer's page. A record that does not have exactly its length, or names no paper, is
// damaged. JSON: "Page": {"Paper": a name of PaperSizeName, "Orientation": "Portrait" or
// "Landscape", and for a custom sheet its width and height in portrait}; "Paper" is needed,
// the size is known only for a custom sheet, the orientation for any but the printer's, and
// keys not given keep their values.
const ExtensionPart& PagePart();

}  // namespace zw
