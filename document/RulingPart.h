// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DesignExtensions.h"

namespace zw {

// The design's ruling (Ruling.h). Its record, one type per kind, holds the kind's settings in
// the order of their rows in the ruling field table; a design holds at most one. The record
// read takes the kind and its settings, limited as the fields hold them; the other kinds'
// settings stay. JSON: "Ruling": {"Kind": its name, then the kind's settings under their
// names}; only that kind's settings are known inside it, limited as the fields hold them.
const ExtensionPart& RulingPart();

}  // namespace zw
