// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "base/Result.h"
#include "codec/reader/DibError.h"

namespace zw {

// An SVG as the decoder may read it: nothing outside the file is reachable from it.
struct ContainedSvg {
  QByteArray Text;                 // the document, unpacked from gzip; rewritten only when
                                   // something had to go
  std::int64_t EmbeddedBytes = 0;  // what the decoder allocates for the pictures it embeds
};

// Unpacks a gzip-packed SVG (held to `maxBytes`) and takes out every picture element that
// does not hold its picture as base64 `data:` (a file, a web address): the decoder would read
// it from wherever it names. Embedded pictures are counted before anything decodes them; one
// whose size cannot be told before decoding, or that is itself an SVG, is taken out too.
// TooLarge when the document or its pictures pass `maxBytes`; Damaged for gzip that does not
// unpack.
Result<ContainedSvg, DibErrc> ContainSvg(const QByteArray& bytes, std::int64_t maxBytes);

}  // namespace zw
