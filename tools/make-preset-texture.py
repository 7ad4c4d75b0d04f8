#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes presets/briefkopf-textur.png, the letterhead preset's texture: a tile of warm
laid paper (fine fibres over soft grain) that repeats without a seam. Run once; the picture
is committed, so a build never depends on this script.

    tools/make-preset-texture.py [OUT]
"""
import random
import struct
import sys
import zlib

SIZE = 96


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "presets/briefkopf-textur.png"
    rnd = random.Random(1871)  # fixed: the same tile every run
    grain = [[rnd.uniform(-1, 1) for _ in range(SIZE)] for _ in range(SIZE)]
    # Soft grain: each pixel the mean of its wrapped 3 x 3 neighbourhood, so the tile repeats.
    shade = [[sum(grain[(y + dy) % SIZE][(x + dx) % SIZE] for dy in (-1, 0, 1)
                  for dx in (-1, 0, 1)) / 9 for x in range(SIZE)] for y in range(SIZE)]
    # Laid lines: a faint horizontal ripple every 6 rows.
    for y in range(SIZE):
        if y % 6 == 0:
            for x in range(SIZE):
                shade[y][x] -= 0.35
    # Fibres: short wrapped strokes, slightly darker.
    for _ in range(40):
        x, y = rnd.randrange(SIZE), rnd.randrange(SIZE)
        dx, dy = rnd.choice([(1, 0), (1, 1), (0, 1), (1, -1)])
        for step in range(rnd.randint(4, 12)):
            shade[(y + dy * step) % SIZE][(x + dx * step) % SIZE] -= 0.6
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            v = max(-1.0, min(1.0, shade[y][x]))
            row += [int(226 + 22 * v), int(214 + 22 * v), int(190 + 22 * v)]
        rows.append(row)
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
