#!/usr/bin/env python3
"""Draws the program's icon (a cart disc on a lavender tile) as a square PNG.

Standard library only; the results are committed, so builds need no Python.
Usage: scripts/make-icon.py src/app/resources/qxclient.png [SIZE]
       (SIZE defaults to 256; smaller sizes are averaged from the 256 drawing)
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


def scaled(x, y, size):
    """The pixel of a size x size icon: the mean of the drawing's pixels it covers,
    weighted by their opacity so that the tile's edge does not darken."""
    if size == SIZE:
        return pixel(x, y)
    step = SIZE / size
    samples = 4
    total = [0.0, 0.0, 0.0, 0.0]
    for j in range(samples):
        for i in range(samples):
            p = pixel(int((x + (i + 0.5) / samples) * step), int((y + (j + 0.5) / samples) * step))
            for c in range(3):
                total[c] += p[c] * p[3]
            total[3] += p[3]
    if total[3] == 0:
        return (0, 0, 0, 0)
    return tuple(round(total[c] / total[3]) for c in range(3)) + (round(total[3] / samples**2),)


def main(path, size=SIZE):
    rows = b"".join(
        b"\0" + b"".join(bytes(scaled(x, y, size)) for x in range(size)) for y in range(size))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else SIZE)
