// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "document/DesignFields.h"
#include "document/PaperDesign.h"

namespace zw::test {

// Sets `field` of `design` to a valid value other than New's, whatever its kind, so that a
// field added to the table is changed, and so tested, too. Picture names lie in `pictureDir`.
void ChangeField(const DesignField& field, TPaperDesign& design,
                 const std::string& pictureDir = "/pictures");

// New's design with every field of the table changed (and so different from the start
// design too), naming the two pictures. The line spacing carries a third decimal, which the
// window's field rounds away.
TPaperDesign EveryFieldChangedDesign(const std::string& logo = "/nirgends/logo.bmp",
                                     const std::string& texture = "/nirgends/textur.bmp");

}  // namespace zw::test
