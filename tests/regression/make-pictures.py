#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the two small pictures the regression designs use besides docs/examples:
an 8-bit palette BMP and an 8-bit-per-channel RGBA PNG with graded transparency.
They are committed; run this only to make them again (the output is always the same)."""

import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "designs")


def palette_bmp(path, width=48, height=36):
    # 16 palette entries in a 256-entry table; the unused entries stay black.
    palette = bytearray(256 * 4)
    for i in range(16):
        b, g, r = (i * 16) & 255, (255 - i * 12) & 255, (i * 37) & 255
        palette[i * 4 : i * 4 + 4] = bytes((b, g, r, 0))
    stride = (width + 3) & ~3
    rows = bytearray()
    for y in range(height):  # bottom-up, as a positive height says
        row = bytes(((x // 6) + (y // 6) * 3) % 16 for x in range(width))
        rows += row + bytes(stride - width)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + rows)


def chunk(name, body):
    return struct.pack(">I", len(body)) + name + body + struct.pack(">I", zlib.crc32(name + body))


def alpha_png(path, width=64, height=40):
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            r, g, b = (x * 4) & 255, (y * 6) & 255, 160
            # Alpha falls from left to right, and a clear hole sits in the middle.
            a = 255 - (x * 255) // (width - 1)
            if 24 <= x < 40 and 12 <= y < 28:
                a = 0
            raw += bytes((r, g, b, a))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    idat = zlib.compress(bytes(raw), 9)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat)
    with open(path, "wb") as f:
        f.write(data + chunk(b"IEND", b""))


if __name__ == "__main__":
    palette_bmp(os.path.join(HERE, "palette8.bmp"))
    alpha_png(os.path.join(HERE, "alpha32.png"))
