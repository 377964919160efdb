#!/usr/bin/env python3
"""Draws the Rollvane logo: a weather vane whose arrow ends in a tick, white on a dark-blue tile.

Pure Python (zlib + struct) so that it needs nothing beyond the standard library.
Usage: draw_logo.py OUTPUT.png [SIZE]
"""
import math
import struct
import sys
import zlib

BRAND = (0x1E, 0x3A, 0x8A)
ACCENT = (0x10, 0xB9, 0x81)
WHITE = (0xFF, 0xFF, 0xFF)


def rounded_square_alpha(x, y, size, radius):
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    d = math.hypot(x - cx, y - cy)
    return max(0.0, min(1.0, radius - d + 0.5)) if d > radius - 1 else 1.0


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - (ax + t * vx), py - (ay + t * vy))


def coverage(distance, half_width):
    return max(0.0, min(1.0, half_width - distance + 0.5))


def blend(under, over, alpha):
    return tuple(round(u + (o - u) * alpha) for u, o in zip(under, over))


def pixel(x, y, s):
    tile = rounded_square_alpha(x + 0.5, y + 0.5, s, 0.22 * s)
    if tile <= 0:
        return (0, 0, 0, 0)
    colour = BRAND
    u, v = (x + 0.5) / s, (y + 0.5) / s
    w = 0.045
    # The mast and the compass cross of the vane.
    mast = segment_distance(u, v, 0.5, 0.30, 0.5, 0.84)
    base = segment_distance(u, v, 0.34, 0.84, 0.66, 0.84)
    colour = blend(colour, WHITE, max(coverage(mast * s, w * s * 0.6), coverage(base * s, w * s * 0.6)))
    # The arrow: a shaft with a tail fin, pointing right, ending in a tick.
    shaft = segment_distance(u, v, 0.20, 0.30, 0.62, 0.30)
    fin_a = segment_distance(u, v, 0.20, 0.30, 0.14, 0.20)
    fin_b = segment_distance(u, v, 0.20, 0.30, 0.14, 0.40)
    colour = blend(colour, WHITE, max(coverage(d * s, w * s * 0.55) for d in (shaft, fin_a, fin_b)))
    tick_a = segment_distance(u, v, 0.60, 0.30, 0.68, 0.40)
    tick_b = segment_distance(u, v, 0.68, 0.40, 0.86, 0.16)
    colour = blend(colour, ACCENT, max(coverage(tick_a * s, w * s), coverage(tick_b * s, w * s)))
    return colour + (round(255 * tile),)


def write_png(path, size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel(x, y, size))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


if __name__ == "__main__":
    write_png(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 256)
