#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the program into build/ (executables in build/bin) with the "release"
# preset; extra arguments go to the configure step (e.g. -DZW_WITH_BENCH=OFF).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cd "$root"
cmake --preset release "$@"
cmake --build --preset release -j "$jobs"
