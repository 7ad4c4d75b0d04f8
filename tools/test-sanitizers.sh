#!/usr/bin/env bash
# Builds the Qt-free core and its tests a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them; any finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir="$root/build-asan"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZW_SANITIZE=address,undefined -DZW_WITH_QT=OFF -DZW_WITH_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$dir" && ctest --output-on-failure -j "$jobs"
