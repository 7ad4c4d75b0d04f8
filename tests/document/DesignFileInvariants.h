#pragma once

// What every design a program holds satisfies, however damaged the file it came from.

#include <gtest/gtest.h>

#include <cmath>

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
  ExpectRealInRange(fields::LineSpaceEd, d.LineSpaceEd);
  ExpectRealInRange(fields::CaretSpaceHED, d.CaretSpaceHED);
  ExpectRealInRange(fields::CaretSpaceVED, d.CaretSpaceVED);
  ExpectRealInRange(fields::LineWidthEd, d.LineWidthEd);
  ExpectRealInRange(fields::LeftBorderEd, d.LeftBorderEd);
  ExpectRealInRange(fields::RightBorderEd, d.RightBorderEd);
  ExpectRealInRange(fields::RRLineWidthED, d.RRLineWidthED);
  ExpectRealInRange(fields::BorderTopEd, d.BorderTopEd);
  ExpectRealInRange(fields::BorderBottomEd, d.BorderBottomEd);
  ExpectRealInRange(fields::PosXEd, d.PosXEd);
  ExpectRealInRange(fields::PosYEd, d.PosYEd);
  ExpectRealInRange(fields::BreitEd, d.BreitEd);
  ExpectRealInRange(fields::HochEd, d.HochEd);
  ExpectRealInRange(fields::BreitEd2, d.BreitEd2);
  ExpectRealInRange(fields::HochEd2, d.HochEd2);
  EXPECT_LE(unsigned(d.PaperType), 2u);
  EXPECT_LE(unsigned(d.LogoCorner), 3u);
  EXPECT_LE(unsigned(d.LineMerge), 2u);
  EXPECT_LE(unsigned(d.Font.Pitch), 2u);
  EXPECT_GE(d.Font.Size, kMinDesignFontSize);
  EXPECT_LE(d.Font.Size, kMaxDesignFontSize);
  EXPECT_LE(d.Edit1.size(), 255u * 3);
  EXPECT_LE(d.Font.Name.size(), 255u * 3);
}

}  // namespace zw::test
