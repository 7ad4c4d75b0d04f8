// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/CpuFeatures.h"

#include <algorithm>
#include <atomic>

namespace zw {

namespace {

SimdLevel Detect() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
  if (__builtin_cpu_supports("ssse3")) return SimdLevel::Ssse3;
  return SimdLevel::Sse2;  // part of every x86-64 processor
#elif defined(__SSE2__)
  return SimdLevel::Sse2;
#else
  return SimdLevel::Scalar;
#endif
}

// The level in force; starts as the detected one. Relaxed: it only changes in tests, between
// draws.
std::atomic<SimdLevel>& Active() {
  static std::atomic<SimdLevel> level{DetectedSimdLevel()};
  return level;
}

}  // namespace

SimdLevel DetectedSimdLevel() {
  static const SimdLevel detected = Detect();
  return detected;
}

SimdLevel ActiveSimdLevel() { return Active().load(std::memory_order_relaxed); }

ScopedSimdLevel::ScopedSimdLevel(SimdLevel cap) : previous_(ActiveSimdLevel()) {
  Active().store(std::min(cap, DetectedSimdLevel()), std::memory_order_relaxed);
}

ScopedSimdLevel::~ScopedSimdLevel() { Active().store(previous_, std::memory_order_relaxed); }

}  // namespace zw
