#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy over the Qt-free core (and the headers it includes) with the project's
# .clang-tidy; any finding fails the run. Reads build/compile_commands.json, which
# tools/build.sh writes. Files run in parallel, one clang-tidy per core.
#   tools/test-tidy.sh [FILE...]   (default: every .cpp of the core folders)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
db="$root/build"
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$db/compile_commands.json" ]; then
  echo "no $db/compile_commands.json: run tools/build.sh first" >&2
  exit 1
fi
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
if [ -z "$tidy" ]; then
  echo "clang-tidy is not installed (tools/deps.sh installs it)" >&2
  exit 1
fi
cd "$root"
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  for dir in document canvas codec image render calibration viewer; do
    files+=("$dir"/*.cpp)  # codec/reader, the Qt half, is a folder of its own
  done
fi
start=$(date +%s)
status=0
# The per-file count of suppressed warnings from system headers is left out.
set +e
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" "$tidy" -p "$db" --quiet --warnings-as-errors='*' 2>&1 |
  grep -v '^[0-9]* warnings\? generated\.$'
codes=("${PIPESTATUS[@]}")
set -e
[ "${codes[1]}" -eq 0 ] || status=1
echo "clang-tidy: ${#files[@]} files in $(($(date +%s) - start)) s"
if [ $status -ne 0 ]; then
  echo "clang-tidy found problems in the core (see above)"
fi
exit $status
