// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "codec/DibImage.h"
#include "document/PaperDesign.h"

namespace zw {

// Texture treatments, each in place. They work on the three colour bytes of 24-bit pixels; a
// 32-bit picture has the same bytes treated and keeps its alpha; 1-, 4-, 8- and 16-bit
// pictures are left as they are. Padding bytes at the end of a row are never touched.

// Replaces a 1-, 4- or 8-bit bitmap by a 24-bit one. 1 bit gives black and white whatever the
// palette says; 4 and 8 bits go through the bitmap's palette. Any other depth, or a bitmap
// that cannot be made, leaves the record as it is.
void DibTo24Bit(TDibImage& dib);

// Grey value (30·red + 59·green + 11·blue) div 100 into all three bytes.
void DibGrayScale(TDibImage& dib);

// Each colour byte c becomes 255 − (255 − c) div 4 (192..255).
void DibLighten(TDibImage& dib);

// Each colour byte c becomes 255 − (255 − c) div 8 (224..255).
void DibStrongLighten(TDibImage& dib);

// Grey and lightening (strong when `strong`) applied to the colour table of a 1-, 4- or 8-bit
// bitmap instead of its pixels: each pixel then shows what DibTo24Bit followed by the
// treatments would make of it (a 1-bit table becomes treated black and white, entries past
// the table treated black). The table is made full, so every index has its entry. Other
// depths are left as they are.
void TreatColourTable(TDibImage& dib, bool gray, bool lighten, bool strong);

// A 32-bit picture (blue, green, red, alpha) laid over white paper: each colour byte becomes
// (c·a + 255·(255 − a)) / 255, rounded, and the record a 24-bit one, in place. Other depths
// are left as they are.
void DibOverWhite(TDibImage& dib);

// The texture treatments as the texture field chooses them: a 32-bit picture first laid over
// the white paper it lies on (DibOverWhite), then the conversion to 24 bits when
// grey or lightening is on, then grey, then lightening (strong when `strong`). `strong` alone
// changes nothing. A 1-, 4- or 8-bit picture whose 24-bit copy would not fit beside it within
// `maxBytes`, or for which there is no memory, is treated through its colour table: the same
// pixels, never an untreated picture.
void PrepareTexture(TDibImage& dib, bool gray, bool lighten, bool strong,
                    std::int64_t maxBytes = kMaxDibBytes);
// The same with the treatments `design` chooses.
void PrepareTexture(TDibImage& dib, const TPaperDesign& design);

}  // namespace zw
