// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zw {

// The vector instruction sets the pixel loops may use, in increasing order. Each level
// includes the ones below it.
enum class SimdLevel { Scalar = 0, Sse2 = 1, Ssse3 = 2, Avx2 = 3 };

// What this processor offers, detected once.
SimdLevel DetectedSimdLevel();

// The level the pixel loops use: the detected one, unless a test has capped it lower.
SimdLevel ActiveSimdLevel();

inline bool UsesSimd(SimdLevel level) { return ActiveSimdLevel() >= level; }

// For tests: while it lives, the pixel loops use at most `cap` (never more than the
// processor offers), so each vector path can be compared with the ones below it.
class ScopedSimdLevel {
 public:
  explicit ScopedSimdLevel(SimdLevel cap);
  ~ScopedSimdLevel();
  ScopedSimdLevel(const ScopedSimdLevel&) = delete;
  ScopedSimdLevel& operator=(const ScopedSimdLevel&) = delete;
  ScopedSimdLevel(ScopedSimdLevel&&) = delete;
  ScopedSimdLevel& operator=(ScopedSimdLevel&&) = delete;

  // The level in force, which is lower than `cap` on a processor without it.
  static SimdLevel Level() { return ActiveSimdLevel(); }

 private:
  SimdLevel previous_;
};

}  // namespace zw
