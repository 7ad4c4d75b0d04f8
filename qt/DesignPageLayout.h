// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>

#include "document/PageSetup.h"

class QPrinter;

namespace zw {

// The sheet of a design's paper, with Qt's id of the standard size where it is one; an
// invalid size for the printer's page.
QPageSize DesignPageSize(const PageSettings& page);

// The page a design prints on.
struct DesignPage {
  QPageLayout Layout;
  bool Supported = true;  // the printer takes the paper
};

// The page of the design's paper and orientation on `printer`: the layout the printer has for
// it, with its own margins for that paper, and whether it takes the paper. The printer is
// left as it was. With the printer's page (every classic design): the printer's own layout.
// The one place that decides the page of a design: preview, print and render ask it.
DesignPage DesignPageLayout(QPrinter& printer, const PageSettings& page);

// Whether a queue offering `supported` (and custom sizes from `minimum` to `maximum`, where
// `custom`) takes a sheet of `wanted`, in either orientation.
bool QueueTakesPaper(const QPageSize& wanted, const QList<QPageSize>& supported, bool custom,
                     const QPageSize& minimum, const QPageSize& maximum);

}  // namespace zw
