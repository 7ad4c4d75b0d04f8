// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "codec/DibImage.h"

namespace zw::test {

// A 24-bit picture of `w` × `h` whose left half is `left` and right half `right`, so a test
// can tell where each side of it landed and whether it was mirrored.
TDibImage TwoColourPicture(int w, int h, QRgb left, QRgb right);

}  // namespace zw::test
