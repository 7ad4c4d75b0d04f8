# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks where the one coloured box of a printed page lies on the rasterised sheet.

  check_box.py square|picture PAGE.ppm AREA_W AREA_H RES AREA_LEFT AREA_TOP DPI

square:  the calibration test print, a silver square with a black outline, 100 mm wide and
         high at the top-left corner of the printable area (truncated at the printer's
         resolution: 100 / 25.39995 * RES).
picture: a 1000 x 500 red picture placed on the whole printable area with its proportions
         kept and centred: AREA_W wide, 500 * AREA_W // 1000 high.
Sizes and positions are compared after scaling to DPI, within two pixels.
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6", "not a binary PPM"
    w, h = int(parts[1]), int(parts[2])
    return w, h, parts[4][: w * h * 3]


def bbox(w, h, px, keep):
    left, top, right, bottom = w, h, -1, -1
    for y in range(h):
        row = px[y * w * 3 : (y + 1) * w * 3]
        for x in range(w):
            if keep(row[3 * x], row[3 * x + 1], row[3 * x + 2]):
                left, right = min(left, x), max(right, x)
                top, bottom = min(top, y), max(bottom, y)
    return left, top, right + 1, bottom + 1


def main():
    kind, path = sys.argv[1], sys.argv[2]
    aw, ah, res, ox, oy, dpi = (int(v) for v in sys.argv[3:9])
    w, h, px = read_ppm(path)
    if kind == "square":
        side = int(100 / 25.39995 * res)
        want = (ox, oy, ox + side, oy + side)
        got = bbox(w, h, px, lambda r, g, b: r < 250 or g < 250 or b < 250)
    else:
        ph = 500 * aw // 1000
        y = oy + (ah - ph) // 2
        want = (ox, y, ox + aw, y + ph)
        got = bbox(w, h, px, lambda r, g, b: r > 200 and g < 60 and b < 60)
    want = tuple(v * dpi // res for v in want)
    print(f"{kind}: box at {got}, expected {want} (pixels at {dpi} dpi)")
    if any(abs(a - b) > 2 for a, b in zip(got, want)):
        print("FAIL: the box is not where the print puts it")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
