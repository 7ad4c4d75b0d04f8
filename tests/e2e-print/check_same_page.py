#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that a printed page shows the composed page.

  check_same_page.py PRINTED.pgm EXPECTED.pgm DX DY

Both pictures are rasterised at the same resolution; EXPECTED shows the printable area alone,
PRINTED the whole sheet, whose printable area starts DX, DY pixels in. Every marked pixel
(darker than 240) of either must have a marked pixel of the other within one pixel, and the
page must show something.
"""
import sys

from check_lines import read_pgm


def marks(path, area=None):
    width, height, px = read_pgm(path)
    x0, y0, w, h = area if area else (0, 0, width, height)
    return {(x, y) for y in range(h) for x in range(w) if px[(y0 + y) * width + x0 + x] < 240}


def unmatched(a, b):
    return [p for p in a if not any((p[0] + dx, p[1] + dy) in b
                                    for dx in (-1, 0, 1) for dy in (-1, 0, 1))]


def main():
    printed, expected, dx, dy = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    ew, eh, _ = read_pgm(expected)
    want = marks(expected)
    got = marks(printed, (dx, dy, ew, eh))
    if len(want) < 1000:
        sys.exit(f"the composition marks only {len(want)} pixels; nothing to compare")
    missing = unmatched(want, got)
    extra = unmatched(got, want)
    print(f"{len(want)} marked pixels composed, {len(got)} printed, "
          f"{len(missing)} missing, {len(extra)} extra")
    if missing or extra:
        sys.exit("the printed page differs from the composed page")


if __name__ == "__main__":
    main()
