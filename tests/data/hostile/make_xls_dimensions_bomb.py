#!/usr/bin/env python3
"""Writes xls_dimensions_bomb.xls: a legacy workbook of a few kilobytes whose
three sheets each declare (DIMENSIONS) a grid of 65,536 rows x 255 columns and
hold no cell. A reader that allocates the declared grids asks for ~50 million
cell slots. Run from this folder; the output is committed beside it."""
import struct

def record(rid, data):
    return struct.pack('<HH', rid, len(data)) + data

def bof(kind):
    return record(0x0809, struct.pack('<HHHHII', 0x0600, kind, 0x0DBB, 1996, 0, 0x06))

SHEETS = 3
names = [f'Plan{k + 1}' for k in range(SHEETS)]

def globals_part(offsets):
    out = bof(0x0005)
    for name, at in zip(names, offsets):
        out += record(0x0085, struct.pack('<IHBB', at, 0, len(name), 0) + name.encode('latin-1'))
    return out + record(0x000A, b'')

def sheet_part():
    dims = struct.pack('<IIHHH', 0, 65536, 0, 255, 0)
    return bof(0x0010) + record(0x0200, dims) + record(0x000A, b'')

head = globals_part([0] * SHEETS)
offsets = [len(head) + k * len(sheet_part()) for k in range(SHEETS)]
stream = globals_part(offsets) + b''.join(sheet_part() for _ in range(SHEETS))
# Past the mini-stream cutoff, so that the stream lives in regular sectors.
stream += b'\0' * (4096 - len(stream)) if len(stream) < 4096 else b''

SECTOR = 512
ENDCHAIN, FREE, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
n_stream = (len(stream) + SECTOR - 1) // SECTOR
stream += b'\0' * (n_stream * SECTOR - len(stream))
fat = [FATSECT, ENDCHAIN] + [3 + k for k in range(n_stream - 1)] + [ENDCHAIN]
fat += [FREE] * (SECTOR // 4 - len(fat))

def entry(name, kind, child, start, size):
    raw = name.encode('utf-16-le') + b'\0\0'
    return (raw.ljust(64, b'\0') + struct.pack('<HBB', len(raw), kind, 1)
            + struct.pack('<III', FREE, FREE, child) + b'\0' * 16 + struct.pack('<I', 0)
            + b'\0' * 16 + struct.pack('<IQ', start, size))

directory = entry('Root Entry', 5, 1, ENDCHAIN, 0) + entry('Workbook', 2, FREE, 2, n_stream * SECTOR)
directory = directory.ljust(SECTOR, b'\0')

header = (b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 16
          + struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + b'\0' * 6
          + struct.pack('<IIIIIIIII', 0, 1, 1, 0, 4096, ENDCHAIN, 0, ENDCHAIN, 0)
          + struct.pack('<I', 0) + struct.pack('<I', FREE) * 108)
assert len(header) == SECTOR
with open('xls_dimensions_bomb.xls', 'wb') as f:
    f.write(header + struct.pack(f'<{SECTOR // 4}I', *fat) + directory + stream)
