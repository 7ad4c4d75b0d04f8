// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zw {

// Real values of the design are extended-precision reals, as their spin fields give them.
using Real = long double;

// Millimetres per inch as the program counts them: a double, and not 25.4.
inline constexpr double kMmPerInch = 25.39995;

}  // namespace zw
