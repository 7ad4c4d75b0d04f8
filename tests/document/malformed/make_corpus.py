#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the malformed design files the reader is tested on (see MalformedCorpusTest.cpp)."""
import struct
import zlib
from pathlib import Path

NAN = float('nan')
INF = float('inf')


def short(text: bytes, claimed=None) -> bytes:
    return bytes([len(text) if claimed is None else claimed]) + text


def design(paper=1, reals=None, logo=b'', corner=0, texture=b'', merge=0, text=b'',
           font=b'Arial', size=9, pitch=0, caret_v=5.0):
    r = reals or {}
    g = lambda k, d: r.get(k, d)
    b = struct.pack('<BdBBdIddBBdBBId', paper, g('lineSpace', 9), 1, 1, g('caretH', 5),
                    0xC0C0C0, g('lineWidth', 0.75), g('left', 2.5), 1, 0, g('right', 2.5), 1, 0,
                    0x808080, g('rr', 1.5))
    b += logo if isinstance(logo, bytes) and logo[:1] == b'\xff' else short(logo)
    b += struct.pack('<BddddBdd', corner, g('posX', 0.5), g('posY', 0.5), g('breit', 1.5),
                     g('hoch', 1.5), 1, g('top', 0.5), g('bottom', 0.5))
    b += short(texture)
    b += struct.pack('<ddBBBBB', g('breit2', 5), g('hoch2', 5), 1, 1, 1, merge, 0)
    b += short(text) + short(font)
    b += struct.pack('<IBiB', 0x80000008, 0, size, pitch)
    if caret_v is not None:
        b += struct.pack('<d', caret_v)
    return b


MARKER = b'ZWKEXT\x00\x01'
FREE_TEXT = 3  # the record keeping the free text whole (DesignFileRecordTypes.h)


def record(kind: int, value: bytes, claimed=None) -> bytes:
    return struct.pack('<HI', kind, len(value) if claimed is None else claimed) + value


def block(records: bytes, version=1, claimed=None, crc=None) -> bytes:
    b = MARKER + struct.pack('<HI', version, len(records) if claimed is None else claimed)
    b += records
    return b + struct.pack('<I', zlib.crc32(b) if crc is None else crc)


ALL_REALS = ['lineSpace', 'caretH', 'lineWidth', 'left', 'right', 'rr', 'posX', 'posY', 'breit',
             'hoch', 'top', 'bottom', 'breit2', 'hoch2']
valid = design()
classic_lukasz = design(text=b'?ukasz')
text_record = record(FREE_TEXT, 'Łukasz'.encode())
no_v = design(font=b'', caret_v=None)
files = {
    'empty.zwk': b'',
    'one-byte.zwk': b'\x01',
    'cut-in-first-block.zwk': valid[:40],
    'cut-before-pitch.zwk': no_v[:147],
    'logo-length-past-end.zwk': valid[:63] + b'\xff' + b'a' * 100,
    'font-name-length-past-end.zwk': no_v[:137] + b'\xc8' + b'F' * 30,
    'all-ff-short.zwk': b'\xff' * 300,
    'all-ff-long.zwk': b'\xff' * 1300,
    'all-zero.zwk': b'\x00' * 156,
    'nan-reals.zwk': design(reals={k: NAN for k in ALL_REALS}, caret_v=NAN),
    'infinite-reals.zwk': design(reals={k: (INF if i % 2 else -INF) for i, k in
                                        enumerate(ALL_REALS)}, caret_v=-INF),
    'huge-reals.zwk': design(reals={k: 1e308 for k in ALL_REALS}, caret_v=-1e308),
    'bad-codes.zwk': design(paper=7, corner=9, merge=5, pitch=9, size=-5),
    'huge-font-size.zwk': design(size=2**31 - 1),
    'invalid-logo-name.zwk': design(logo=b'C:\\a<b.bmp'),
    'invalid-texture-name.zwk': design(texture=b'x|y.png'),
    'nul-in-name.zwk': design(logo=b'logo\x00.png'),
    'ends-inside-optional.zwk': design(caret_v=None) + b'\x00\x00\x00',
    'trailing-bytes.zwk': valid + b'\xab' * 1000,
    'undefined-cp1252-bytes.zwk': design(text=b'\x81\x8d\x8f\x90\x9d', font=b'\x80\xff'),
    # The extension block: each damage opens the classic fields with a warning.
    'extension-bad-checksum.zwk': classic_lukasz + block(text_record, crc=0x12345678),
    'extension-length-past-end.zwk': classic_lukasz + block(text_record, claimed=5000),
    'extension-huge-length.zwk': classic_lukasz + block(text_record, claimed=0xFFFFFFFF),
    'extension-cut-marker.zwk': classic_lukasz + MARKER[:5],
    'extension-cut-block.zwk': classic_lukasz + block(text_record)[:20],
    'extension-record-overrun.zwk': classic_lukasz + block(record(FREE_TEXT, 'Łukasz'.encode(), 300)),
    'extension-invalid-utf8.zwk': classic_lukasz + block(record(FREE_TEXT, b'\xc5ukasz')),
    'extension-newer-version.zwk': classic_lukasz + block(text_record, version=2),
    # Whole blocks: unknown records are skipped, a text changed without the block stays.
    'extension-unknown-records.zwk': classic_lukasz + block(record(0x7777, b'\x00' * 40) + text_record +
                                                    record(0xFFFF, b'')),
    'extension-stale-text.zwk': design(text=b'Marek') + block(text_record),
}
here = Path(__file__).parent
for name, data in files.items():
    (here / name).write_bytes(data)
