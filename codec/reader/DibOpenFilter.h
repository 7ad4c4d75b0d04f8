// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zw {

// The file-dialog filter of the picture formats OpenDib reads on this system: description and
// pattern pairs between vertical bars ("Alle Bilder|*.bmp;*.png|Windows-Bitmap|*.bmp;*.dib|…"),
// the first entry covering every format. Zero-terminated, owned by the library, valid for the
// whole run.
const char* GetDIBOpenFilter();

}  // namespace zw
