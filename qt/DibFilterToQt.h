// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zw {

// Turns a filter of description and pattern pairs between vertical bars
// ("Windows-Bitmap|*.bmp;*.dib|PNG-Bild|*.png") into a Qt file-dialog filter
// ("Windows-Bitmap (*.bmp *.dib);;PNG-Bild (*.png)"), each description translated in the
// context "DibOpenFilter". A trailing description without patterns is dropped.
QString DibFilterToQt(const char* filter);

}  // namespace zw
