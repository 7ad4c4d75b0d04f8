// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSizeF>

namespace zw {

// Qt's PDF writer states every page's size in whole points: an A4 sheet comes out 595 × 842
// or 596 × 842 points instead of 595.28 × 841.89, a strip of the sheet missing or added.
// Gives every page of `pdf`, as Qt's writer makes one, the box of the sheet `sheetMm`. The
// box keeps the top left corner the writer drew from, so every mark stays where it was on
// the sheet; it is rewritten in place at its old length, so the file's cross-reference table
// stays true. False (and `pdf` unchanged) when a page has no box of that form or its box is
// not this sheet's size rounded to whole points.
bool SetExactPageBoxes(QByteArray& pdf, QSizeF sheetMm);

}  // namespace zw
