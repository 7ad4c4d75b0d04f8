#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the committed design files the command-line tests convert and show.

Each file is laid out field by field here, independently of the program's writer.
"""
import struct
import sys
import zlib
from pathlib import Path


def short(text: bytes) -> bytes:
    assert len(text) <= 255
    return bytes([len(text)]) + text


def design(f: dict, with_caret_v: bool = True) -> bytes:
    b = struct.pack('<BdBBdIddBBdBBId', f['paper'], f['lineSpace'], f['withoutFirst'],
                    f['withoutLast'], f['caretH'], f['lineColor'], f['lineWidth'],
                    f['leftBorder'], f['leftLine'], f['noLeftFill'], f['rightBorder'],
                    f['rightLine'], f['noRightFill'], f['borderColor'], f['rrWidth'])
    b += short(f['logo'])
    b += struct.pack('<BddddBdd', f['corner'], f['posX'], f['posY'], f['breit'], f['hoch'],
                     f['sverh'], f['borderTop'], f['borderBottom'])
    b += short(f['texture'])
    b += struct.pack('<ddBBBBB', f['breit2'], f['hoch2'], f['sverh2'], f['gray'], f['lighten'],
                     f['merge'], f['strong'])
    b += short(f['text'])
    b += short(f['fontName'])
    b += struct.pack('<IBiB', f['fontColor'], f['charset'], f['fontSize'], f['pitch'])
    if with_caret_v:
        b += struct.pack('<d', f['caretV'])
    return b


def extension(records, version: int = 1, checksum_xor: int = 0) -> bytes:
    """The extension block after the classic fields: marker, version, payload length, the
    records (type, value length, value), CRC-32 of everything before it."""
    payload = b''.join(struct.pack('<HI', t, len(v)) + v for t, v in records)
    head = b'ZWKEXT\x00\x01' + struct.pack('<HI', version, len(payload)) + payload
    return head + struct.pack('<I', zlib.crc32(head) ^ checksum_xor)


FULL = dict(paper=0, lineSpace=7.25, withoutFirst=0, withoutLast=1, caretH=4.5,
            lineColor=0x00123456, lineWidth=0.5, leftBorder=3.5, leftLine=0, noLeftFill=1,
            rightBorder=1.75, rightLine=1, noRightFill=0, borderColor=0x8000000F, rrWidth=2.25,
            logo=b'/pictures/logo.png', corner=3, posX=0.25, posY=12.5, breit=3.75, hoch=4.5,
            sverh=0, borderTop=0.75, borderBottom=99.5, texture=b'Gr\xfcn.jpg', breit2=10000.0,
            hoch2=1.0, sverh2=0, gray=1, lighten=0, merge=2, strong=1,
            text=b'Gr\xfc\xdfe \x96 5 \x80', fontName=b'Liberation Serif', fontColor=0x000000FF,
            charset=238, fontSize=14, pitch=2, caretV=6.75)

EMPTY = dict(FULL, logo=b'', texture=b'', text=b'', fontName=b'')

# A dot grid of 5 mm with dots of 0.75 pt; the classic fields hold the nearest classic design,
# checkered paper of 5 mm.
RULING = dict(EMPTY, paper=0, caretH=5.0, caretV=5.0)
DOT_GRID = [(0x0010, struct.pack('<dd', 5.0, 0.75))]

out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
(out / 'golden-full.zwk').write_bytes(design(FULL))
(out / 'golden-empty.zwk').write_bytes(design(EMPTY))
(out / 'golden-no-caret-v.zwk').write_bytes(design(EMPTY, with_caret_v=False))
(out / 'golden-ruling.zwk').write_bytes(design(RULING) + extension(DOT_GRID))
(out / 'golden-ruling-damaged.zwk').write_bytes(design(RULING) +
                                                extension(DOT_GRID, checksum_xor=1))
(out / 'golden-ruling-v2.zwk').write_bytes(design(RULING) + extension(DOT_GRID, version=2))
