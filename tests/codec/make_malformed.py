#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the malformed picture corpus (tests/codec/malformed/). Every file must read as no
picture. Valid pictures to cut short come from ImageMagick's convert."""
import os
import random
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "malformed")


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def convert(ext, *args):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "p." + ext)
        subprocess.run(["convert", "-size", "64x48", "plasma:fractal", *args, path], check=True)
        with open(path, "rb") as f:
            return f.read()


def bmp(width, height, bits, body=b"", compression=0, clr_used=0, off_bits=None, palette=b""):
    off = 14 + 40 + len(palette) if off_bits is None else off_bits
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(body), 2835,
                       2835, clr_used, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(palette) + len(body), 0, 0, off)
    return head + info + palette + body


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def main():
    os.makedirs(OUT, exist_ok=True)
    random.seed(20240611)
    png = convert("png")
    jpg = convert("jpg")
    gif = convert("gif")
    tif = convert("tif", "-compress", "none")
    webp = convert("webp")
    good_bmp = convert("bmp", "-type", "TrueColor")

    write("empty.png", b"")
    write("empty.bmp", b"")
    write("truncated.png", png[: len(png) // 2])
    write("truncated-header.png", png[:20])
    write("truncated.jpg", jpg[: len(jpg) // 2])
    write("truncated-header.jpg", jpg[:30])
    write("truncated.bmp", good_bmp[: len(good_bmp) // 2])
    write("truncated.gif", gif[: len(gif) // 2])
    write("truncated.tif", tif[: len(tif) // 3])
    write("truncated.webp", webp[: len(webp) // 2])
    write("garbage.png", bytes(random.randrange(256) for _ in range(512)))
    write("garbage.jpg", bytes(random.randrange(256) for _ in range(512)))
    write("garbage.tga", bytes(random.randrange(256) for _ in range(512)))
    write("text.bmp", b"Dies ist kein Bild.\n")
    write("huge-100000x100000.bmp", bmp(100000, 100000, 24, b"\0" * 64))
    write("huge-65535x65535.bmp", bmp(65535, 65535, 8, b"\0" * 64, palette=b"\0" * 1024))
    write("zero-width.bmp", bmp(0, 10, 24, b"\0" * 64))
    write("negative-width.bmp", bmp(-10, 10, 24, b"\0" * 400))
    write("bad-depth.bmp", bmp(4, 4, 7, b"\0" * 64))
    write("palette-count-huge.bmp", bmp(4, 4, 8, b"\0" * 16, clr_used=0x7FFFFFFF))
    write("pixels-past-end.bmp", bmp(4, 4, 24, b"\0" * 48, off_bits=0x7FFFFFF0))
    # RLE8 whose runs and delta escapes point far outside the picture.
    write("rle8-overrun.bmp", bmp(4, 4, 8, bytes([255, 1, 0, 2, 200, 200, 255, 1, 0, 1]),
                                  compression=1, palette=b"\0" * 1024))
    write("rle4-overrun.bmp", bmp(4, 4, 4, bytes([255, 0x11, 0, 2, 200, 200, 0, 1]),
                                  compression=2, palette=b"\0" * 64))
    ihdr = struct.pack(">IIBBBBB", 100000, 100000, 8, 2, 0, 0, 0)
    write("huge-100000x100000.png", b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) +
          png_chunk(b"IDAT", zlib.compress(b"\0" * 64)) + png_chunk(b"IEND", b""))
    # A JPEG whose frame header claims 65000 × 65000.
    sof = jpg.find(b"\xff\xc0")
    if sof < 0:
        sof = jpg.find(b"\xff\xc2")
    big = bytearray(jpg)
    big[sof + 5:sof + 9] = struct.pack(">HH", 65000, 65000)
    write("huge-65000x65000.jpg", bytes(big))
    screen = bytearray(gif)
    screen[6:10] = struct.pack("<HH", 65535, 65535)
    first = screen.find(b"\x2c")
    screen[first + 5:first + 9] = struct.pack("<HH", 65535, 65535)
    write("huge-65535x65535.gif", bytes(screen))


if __name__ == "__main__":
    main()
