#!/usr/bin/env python3
"""Draws the start-up picture and stores it as the program's SPLASH01 bitmap resource.

The picture is a 410 x 160 bitmap with 8 bits per pixel and a 256-colour palette. Like
a bitmap resource it is stored without the 14-byte file header of a .bmp file; the
program puts the header back when it loads the picture. The copyright line is not part
of the picture: the splash window draws it over the top-left corner.

Usage: scripts/make-splash.py [--bmp FILE]   (--bmp also writes a complete .bmp to look at)
Only the Python standard library is needed.
"""
import argparse
import pathlib
import struct

WIDTH, HEIGHT = 410, 160
RESOURCE = pathlib.Path(__file__).resolve().parent.parent / "src/app/resources/SPLASH01.dib"

# A 5 x 7 pixel font holding the letters of the product name.
GLYPHS = {
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "b": ["10000", "10000", "10110", "11001", "10001", "10001", "11110"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10001", "01111"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "s": ["00000", "00000", "01111", "10000", "01110", "00001", "11110"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    "v": ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    " ": ["00000"] * 7,
}

TOP_LEFT = (16, 40, 76)  # deep navy
BOTTOM_RIGHT = (42, 127, 158)  # sea blue
TEXT = (255, 255, 255)
TEXT_DIM = (170, 200, 220)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def background(x, y):
    t = 0.7 * x / (WIDTH - 1) + 0.3 * y / (HEIGHT - 1)
    return mix(TOP_LEFT, BOTTOM_RIGHT, t)


def palette():
    """160 background shades, 48 shadow shades and 48 text shades."""
    colours = [mix(TOP_LEFT, BOTTOM_RIGHT, i / 159) for i in range(160)]
    colours += [tuple(c * 0.45 for c in mix(TOP_LEFT, BOTTOM_RIGHT, i / 47)) for i in range(48)]
    colours += [mix(TEXT_DIM, TEXT, i / 47) for i in range(48)]
    return [tuple(int(round(c)) for c in colour) for colour in colours]


def text_mask(text, left, top, scale):
    """The pixels covered by text drawn with the block font at the given scale."""
    covered = set()
    for n, char in enumerate(text):
        rows = GLYPHS[char]
        for row, bits in enumerate(rows):
            for col, bit in enumerate(bits):
                if bit == "1":
                    x0 = left + (n * 6 + col) * scale
                    y0 = top + row * scale
                    covered.update((x0 + dx, y0 + dy) for dx in range(scale) for dy in range(scale))
    return covered


def draw():
    image = [[background(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    lines = [("Qvordex", 30, 46, 6, TEXT), ("Database Client", 32, 104, 3, TEXT_DIM)]
    for text, left, top, scale, colour in lines:
        mask = text_mask(text, left, top, scale)
        for x, y in mask:  # shadow
            sx, sy = x + max(2, scale // 2), y + max(2, scale // 2)
            if (sx, sy) not in mask and 0 <= sx < WIDTH and 0 <= sy < HEIGHT:
                image[sy][sx] = tuple(c * 0.45 for c in image[sy][sx])
        for x, y in mask:
            image[y][x] = colour
    for x in range(30, WIDTH - 30):  # a thin rule between the two lines
        y = 96
        image[y][x] = mix(image[y][x], TEXT_DIM, 0.6 * (1 - abs(x - WIDTH / 2) / (WIDTH / 2 - 30)))
    return image


def quantise(image, colours):
    cache = {}

    def nearest(colour):
        key = tuple(int(round(c)) for c in colour)
        if key not in cache:
            cache[key] = min(range(len(colours)),
                             key=lambda i: sum((colours[i][k] - key[k]) ** 2 for k in range(3)))
        return cache[key]

    return [[nearest(colour) for colour in row] for row in image]


def bitmap_file(indices, colours):
    stride = (WIDTH + 3) & ~3
    pixels = b"".join(bytes(row) + b"\0" * (stride - WIDTH) for row in reversed(indices))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bmp", type=pathlib.Path, help="also write the complete .bmp here")
    args = parser.parse_args()
    colours = palette()
    data = bitmap_file(quantise(draw(), colours), colours)
    RESOURCE.parent.mkdir(parents=True, exist_ok=True)
    RESOURCE.write_bytes(data[14:])
    if args.bmp:
        args.bmp.write_bytes(data)


if __name__ == "__main__":
    main()
