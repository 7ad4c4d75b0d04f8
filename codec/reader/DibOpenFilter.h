// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zw {

// The file-dialog filter of the picture formats OpenDib reads on this system (the installed
// rows of PictureFormats.h): description and pattern pairs between vertical bars
// ("Alle Bilder|*.bmp;*.png|Windows-Bitmap|*.bmp;*.dib|…|Alle Bilddateien|*.bmp;*.png|Alle
// Dateien|*"). The first entry and "Alle Bilddateien" cover every format, one entry per format
// lies between them, "Alle Dateien" comes last. Zero-terminated, owned by the library, valid
// for the whole run.
const char* GetDIBOpenFilter();

}  // namespace zw
