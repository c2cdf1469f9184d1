#!/usr/bin/env python3
"""Counts the pixels of one colour family inside a box of a screenshot.

    png_pixels.py PNG LEFT TOP RIGHT BOTTOM COLOUR

COLOUR is one of the names below. The journeys check what the koala wears this way; a
small PNG reader of our own keeps them free of imaging packages.
"""
import struct
import sys
import zlib

# What tells a worn item from the koala's greys, the sky and the green hills.
COLOURS = {
    "gold": lambda r, g, b: r > 220 and 130 < g < 215 and b < 90,  # the crown
    "blue": lambda r, g, b: b > 200 and r < 150 and b - r > 90 and b - g > 40,  # the cap
}


def read_rows(path):
    """The rows of an 8-bit RGB or RGBA PNG, unfiltered, and its channel count."""
    data = open(path, "rb").read()
    pos, chunks = 8, []
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, _depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def count(path, left, top, right, bottom, colour):
    width, height, channels, rows = read_rows(path)
    wanted = COLOURS[colour]
    found = 0
    for y in range(max(0, top), min(height, bottom)):
        for x in range(max(0, left), min(width, right)):
            if wanted(*rows[y][x * channels:x * channels + 3]): found += 1
    return found


if __name__ == "__main__":
    if len(sys.argv) != 7 or sys.argv[6] not in COLOURS:
        sys.exit("usage: png_pixels.py PNG LEFT TOP RIGHT BOTTOM {%s}" % "|".join(COLOURS))
    print(count(sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]))
