#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (the "fuzz" preset) and runs each on its corpus.
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Seeds come from fuzz/corpus/<name>/ and the malformed corpora; new inputs go to a scratch
# corpus under build-fuzz/, crashes to build-fuzz/crashes/. Exit status non-zero on a crash.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
shift || true
dir="$root/build-fuzz"
jobs=$(nproc 2>/dev/null || echo 2)
cd "$root"
cmake --preset fuzz >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzzer.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
# Only the fuzz targets and what they link, not the windows.
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$dir/crashes"
status=0
for t in "${targets[@]}"; do
  name=${t%_fuzzer}
  scratch="$dir/corpus/$name"
  mkdir -p "$scratch"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  echo "== $t for ${seconds}s"
  if ! "$dir/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$dir/crashes/$name-" -print_final_stats=1 "$scratch" "${seeds[@]}" \
        2>"$dir/$name.log"; then
    echo "!! $t found a crash; see $dir/crashes/ and $dir/$name.log"
    tail -40 "$dir/$name.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$dir/$name.log" || true
done
exit $status
