// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every design a program holds satisfies, however damaged the file it came from.

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/FieldLimits.h"

namespace zw::test {

inline void ExpectRealInRange(const RealFieldSpec& spec, Real v) {
  SCOPED_TRACE(std::string(spec.Name));
  ASSERT_TRUE(std::isfinite(v));
  EXPECT_GE(v, spec.Min);
  EXPECT_LE(v, spec.Max);
  EXPECT_EQ(SetRealField(spec, v), v) << "not two decimals";
}

inline void ExpectInRange(const TPaperDesign& d) {
  for (const DesignField& field : DesignFields()) {
    if (const auto* real = std::get_if<RealField>(&field))
      ExpectRealInRange(real->Limits, real->Path(d));
  }
  EXPECT_LE(unsigned(d.PaperType), 2u);
  EXPECT_LE(unsigned(d.LogoCorner), 3u);
  EXPECT_LE(unsigned(d.LineMerge), 2u);
  EXPECT_LE(unsigned(d.Font.Pitch), 2u);
  // The sizes the font dialog offers.
  EXPECT_GE(d.Font.Size, 1);
  EXPECT_LE(d.Font.Size, 1638);
  // 255 characters, kept whole as UTF-8 when Windows-1252 lacks them.
  EXPECT_LE(d.Edit1.size(), 255u * 4);
  EXPECT_LE(d.Font.Name.size(), 255u * 4);
}

}  // namespace zw::test
