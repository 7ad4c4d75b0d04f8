// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace zw {

// Qt's PDF writer writes every page anew: its content stream, its resources and the objects
// they refer to, even when a page draws exactly what the page before it drew (the copies of a
// vector page). Gives objects of `pdf`, as Qt's writer makes one, that are byte for byte the
// same (once their references are) one object that every user refers to, so an identical page
// content is stored once and each copy's page refers to it. Pages, the page tree, the
// catalogue and annotations stay objects of their own. The objects are numbered afresh in
// their order and the cross-reference table is written anew. False, and `pdf` unchanged, when
// nothing is the same or the file is not laid out as Qt's writer lays it out (one
// cross-reference table, every object where it says).
bool ShareIdenticalObjects(QByteArray& pdf);

}  // namespace zw
