#!/usr/bin/python3
"""png-to-ico.py OUT.ico IN.png...: packs square PNG pictures (up to 256 x 256)
into one Windows icon file, each stored as the PNG itself."""
import struct
import sys


def size_of(png):
    if png[:8] != b'\x89PNG\r\n\x1a\n' or png[12:16] != b'IHDR':
        sys.exit('png-to-ico.py: not a PNG file')
    width, height = struct.unpack('>II', png[16:24])
    if width != height or not 0 < width <= 256:
        sys.exit('png-to-ico.py: not a square picture of 1 to 256 pixels')
    return width


pictures = [open(name, 'rb').read() for name in sys.argv[2:]]
header = struct.pack('<HHH', 0, 1, len(pictures))
entries, offset = b'', 6 + 16 * len(pictures)
for png in pictures:
    side = size_of(png) % 256  # 0 stands for 256
    entries += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
with open(sys.argv[1], 'wb') as out:
    out.write(header + entries + b''.join(pictures))
