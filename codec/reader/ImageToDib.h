// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <functional>

#include "codec/DibImage.h"

namespace zw {

// Turns a decoded picture into a bitmap record. `indexedDepth` (1, 4, 8 or 0) is the depth the
// file stores its colour indices at: Qt hands 4-bit pictures over as 8-bit, and they are
// packed back. `rows` is told how many rows are done, now and then. Empty record when the
// bitmap cannot be made. Handed over (moved in), a 32-bit picture is converted in place, so
// that reading holds at most what ReadingPeakBytes counts.
TDibImage ImageToDib(QImage image, int indexedDepth,
                     const std::function<void(int done, int total)>& rows = {});

}  // namespace zw
