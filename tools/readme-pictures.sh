#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures from the example design in docs/examples/: the main window
# with that design on the print tab (under Xvfb) and a printed page (zeilwerk-cli render).
# Run after ./run --build-only.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin="$root/build/bin"
ex="$root/docs/examples"
out="$root/docs/images"
mkdir -p "$out"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/zeilwerk-runtime.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"

# The example pictures: a round monogram logo and a soft paper-fibre texture.
if [ ! -f "$ex/logo.png" ]; then
  convert -size 240x240 xc:none -fill '#7A2E2E' -draw 'circle 120,120 120,8' \
    -fill '#F0CAA6' -draw 'circle 120,120 120,24' \
    -fill '#7A2E2E' -font Liberation-Serif-Bold -pointsize 120 -gravity center \
    -annotate +0+6 'Z' -background white -flatten "$ex/logo.png"
fi
if [ ! -f "$ex/texture.png" ]; then
  # Mirrored into a 2 × 2 block, so the tiles meet without seams.
  convert -size 160x120 -seed 7 plasma:'#f6ecd9'-'#e4cfa8' -blur 0x2 \
    \( +clone -flop \) +append \( +clone -flip \) -append -depth 8 "$ex/texture.png"
fi
"$bin/zeilwerk-cli" convert "$ex/letter.json" "$ex/letter.zwk"

# The printed page, uncalibrated (an empty calibration file keeps every default), at a
# screen-friendly resolution.
"$bin/zeilwerk-cli" render "$ex/letter.zwk" --dpi 100 --paper A4 --calibration /dev/null \
  -o "$out/page.png"

# The window, under a real X server.
tmp=$(mktemp -d)
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/zw_screenshots" "$tmp" "$ex/letter.zwk" >/dev/null
cp "$tmp/tab6.png" "$out/main-window.png"
cp "$tmp/tab1.png" "$out/main-window-settings.png"
rm -rf "$tmp"
echo "pictures written to $out"
