#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures from the example designs in docs/examples/: the main window
# with the letter design on the print tab (under Xvfb), a printed page of it and a page of
# each ruling in docs/examples/rulings/ (zeilwerk-cli render).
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

# One page of each ruling, the top left quarter of an A4 sheet at 100 dpi.
for json in "$ex"/rulings/*.json; do
  name=$(basename "$json" .json)
  "$bin/zeilwerk-cli" convert "$json" "$ex/rulings/$name.zwk"
  "$bin/zeilwerk-cli" render "$ex/rulings/$name.zwk" --dpi 100 --paper A4 \
    --calibration /dev/null -o "$out/ruling-$name.png"
  convert "$out/ruling-$name.png" -crop 413x584+0+0 +repage -bordercolor '#b0b0b0' -border 1 \
    "$out/ruling-$name.png"
done

# The window, under a real X server.
tmp=$(mktemp -d)
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/zw_screenshots" "$tmp" "$ex/letter.zwk" >/dev/null
cp "$tmp/tab6.png" "$out/main-window.png"
cp "$tmp/tab1.png" "$out/main-window-settings.png"
rm -rf "$tmp"
echo "pictures written to $out"
