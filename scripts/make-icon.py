#!/usr/bin/env python3
"""Draws the program's icon (a cart disc on a lavender tile) as a 256x256 PNG.

Standard library only; the result is committed, so builds need no Python.
Usage: scripts/make-icon.py src/app/resources/qxclient.png
"""
import math
import struct
import sys
import zlib

SIZE = 256


def pixel(x, y):
    cx = cy = SIZE / 2
    # Rounded tile with a vertical lavender gradient.
    r = 40
    dx = max(abs(x - cx) - (SIZE / 2 - r), 0)
    dy = max(abs(y - cy) - (SIZE / 2 - r), 0)
    if math.hypot(dx, dy) > r - 2:
        return (0, 0, 0, 0)
    t = y / SIZE
    bg = (int(150 - 60 * t), int(120 - 50 * t), int(210 - 40 * t))
    d = math.hypot(x - cx, y - cy)
    # The disc: a white ring, a dark label and a spindle hole.
    if 96 <= d <= 104 or 40 <= d <= 46:
        return (255, 255, 255, 255)
    if d < 40 and d > 14:
        return (250, 200, 90, 255)
    if d < 96 and int(d) % 12 == 0:
        return (bg[0] + 25, bg[1] + 25, bg[2] + 25, 255)
    return bg + (255,)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
