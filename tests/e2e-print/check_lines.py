#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares where the lines of a printed page lie with where the composition puts them.

  check_lines.py PRINTED.pgm EXPECTED.pgm DX DY

Both pictures are rasterised at the same resolution; EXPECTED shows the printable area
alone, PRINTED the whole sheet, whose printable area starts DX, DY pixels in. The first
horizontal lines (rows not white across a quarter of the width) and the vertical lines
(columns not white down half the height) must lie at the same places, give or take a pixel.
"""
import sys


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P5" or int(fields[3]) > 255:
        sys.exit(f"{path}: not an 8-bit PGM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height]
    return width, height, pixels


def starts(flags):
    """Indices where a run of True begins."""
    return [i for i, f in enumerate(flags) if f and (i == 0 or not flags[i - 1])]


def lines(path, area=None):
    width, height, px = read_pgm(path)
    x0, y0, w, h = area if area else (0, 0, width, height)
    dark = [[px[(y0 + y) * width + x0 + x] < 240 for x in range(w)] for y in range(h)]
    rows = starts([sum(r) > w // 4 for r in dark])
    cols = starts([sum(dark[y][x] for y in range(h)) > h // 2 for x in range(w)])
    return rows, cols


def main():
    printed, expected, dx, dy = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    ew, eh, _ = read_pgm(expected)
    want_rows, want_cols = lines(expected)
    got_rows, got_cols = lines(printed, (dx, dy, ew, eh))
    print(f"composition: rows {want_rows[:5]} columns {want_cols}")
    print(f"printed:     rows {got_rows[:5]} columns {got_cols}")
    if len(want_rows) < 3:
        sys.exit("the composition shows fewer than three lines; nothing to compare")
    ok = len(got_rows) == len(want_rows) and len(got_cols) == len(want_cols)
    ok = ok and all(abs(a - b) <= 1 for a, b in zip(got_rows, want_rows))
    ok = ok and all(abs(a - b) <= 1 for a, b in zip(got_cols, want_cols))
    if not ok:
        sys.exit("the printed lines do not lie where the composition puts them")
    print(f"{len(want_rows)} horizontal and {len(want_cols)} vertical lines in place")


if __name__ == "__main__":
    main()
