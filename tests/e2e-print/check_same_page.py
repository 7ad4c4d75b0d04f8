#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that a printed page shows the composed page.

  check_same_page.py PRINTED.pgm EXPECTED.pgm DX DY

Both pictures are rasterised at the same resolution; EXPECTED shows the printable area alone,
PRINTED the whole sheet, whose printable area starts DX, DY pixels in. Every marked pixel
(darker than 240) of either must have a marked pixel of the other within two pixels, all but
one in a thousand within one (slanted lines rasterised after the print system placed the page
on the sheet may step a row or column apart), and the page must show something.
"""
import sys

from check_lines import read_pgm


def marks(path, area=None):
    width, height, px = read_pgm(path)
    x0, y0, w, h = area if area else (0, 0, width, height)
    return {(x, y) for y in range(h) for x in range(w) if px[(y0 + y) * width + x0 + x] < 240}


def unmatched(a, b, reach):
    steps = range(-reach, reach + 1)
    return [p for p in a if not any((p[0] + dx, p[1] + dy) in b for dx in steps for dy in steps)]


def main():
    printed, expected, dx, dy = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    ew, eh, _ = read_pgm(expected)
    want = marks(expected)
    got = marks(printed, (dx, dy, ew, eh))
    if len(want) < 1000:
        sys.exit(f"the composition marks only {len(want)} pixels; nothing to compare")
    missing = unmatched(want, got, 1)
    extra = unmatched(got, want, 1)
    print(f"{len(want)} marked pixels composed, {len(got)} printed, "
          f"{len(missing)} missing, {len(extra)} extra within a pixel")
    if unmatched(missing, got, 2) or unmatched(extra, want, 2):
        sys.exit("the printed page differs from the composed page by more than two pixels")
    if len(missing) + len(extra) > len(want) // 1000:
        sys.exit("the printed page differs from the composed page")


if __name__ == "__main__":
    main()
