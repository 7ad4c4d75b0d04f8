#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Qt-free core and its tests for 64-bit Windows with mingw-w64 (the "windows-core"
# preset, in build-windows/) and runs them under wine64; a failing test fails the run. Without
# mingw-w64 or wine64 (tools/deps.sh installs both) it says so and skips.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cd "$root"

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "windows: mingw-w64 is not installed (g++-mingw-w64-x86-64): the Windows tests are skipped"
  exit 0
fi
# Debian's wine64 package keeps its loader outside PATH; the wine package puts one on it.
wine=$(command -v wine64 || true)
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
if [ -z "$wine" ]; then
  echo "windows: wine64 is not installed (wine64): the Windows tests are skipped"
  exit 0
fi
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver64

start=$(date +%s)
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake --preset windows-core "${launcher[@]}" >/dev/null
cmake --build --preset windows-core -j "$jobs"
built=$(date +%s)

# Wine's C: drive and registry: made once in the build folder, never the user's ~/.wine. No
# window is needed, so none may open on a desktop.
export WINEPREFIX="$root/build-windows/wine"
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
status=0
if ! "$wine" wineboot --init >/dev/null 2>&1; then
  echo "windows: wine could not set up $WINEPREFIX"
  status=1
elif ! ctest --preset windows-core -j "$jobs"; then
  status=1
fi
"$wineserver" -k 2>/dev/null || true  # this prefix's server only
echo "windows: built in $((built - start)) s, tested under wine in $(($(date +%s) - built)) s"
exit $status
