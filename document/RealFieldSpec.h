// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "document/Units.h"

namespace zw {

// Range, step and decimals of one real spin field.
struct RealFieldSpec {
  std::string_view Name;
  Real Min;
  Real Max;
  Real Step = 0.1L;
  int Decimals = 2;
};

}  // namespace zw
