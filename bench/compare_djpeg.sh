#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Times libjpeg-turbo's djpeg on the benchmark's 24-megapixel JPEG, for comparison with
# BM_OpenDibJpeg. Usage: bench/compare_djpeg.sh [build-dir] [runs]
set -eu
build=${1:-build}
runs=${2:-5}
photo=/tmp/zeilwerk-bench-24mp.jpg
export QT_QPA_PLATFORM=offscreen

# The benchmark writes the photo when it is missing, and reports OpenDib's time.
"$build/bin/bench_opendib" --benchmark_filter='OpenDibJpeg|QImageReaderJpeg' \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true |
  grep -E 'median' | sed 's/^/    /'

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --runs "$runs" "djpeg -outfile /dev/null $photo"
  exit 0
fi
best=
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  djpeg -outfile /dev/null "$photo"
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  i=$((i + 1))
done
echo "    djpeg (best of $runs): ${best} ms"
