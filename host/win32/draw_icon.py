#!/usr/bin/env python3
"""Draws the program icon, app_icon.ico: a dark-blue rounded square with a white check whose long
stroke ends in a weather-vane arrow. Only the standard library is used; every size is drawn from the
same shapes with 4x4 supersampling and stored as PNG inside the icon file."""
import math
import struct
import sys
import zlib

BLUE = (0x1E, 0x3A, 0x8A)
WHITE = (0xFF, 0xFF, 0xFF)
SIZES = (16, 24, 32, 48, 64, 256)
SAMPLES = 4

# Shapes in a unit square, y pointing down.
CORNER = 0.22
CHECK = [(0.22, 0.55), (0.42, 0.74), (0.70, 0.34)]
STROKE = 0.11
ARROW_TIP = (0.80, 0.20)
ARROW_HALF_WIDTH = 0.13


def in_rounded_square(x, y):
    cx = min(max(x, CORNER), 1 - CORNER)
    cy = min(max(y, CORNER), 1 - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER ** 2 and 0 <= x <= 1 and 0 <= y <= 1


def near_segment(x, y, a, b, half_width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2


def in_triangle(x, y, p1, p2, p3):
    def side(a, b):
        return (x - b[0]) * (a[1] - b[1]) - (a[0] - b[0]) * (y - b[1])

    d1, d2, d3 = side(p1, p2), side(p2, p3), side(p3, p1)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def arrow_head():
    (sx, sy), (tx, ty) = CHECK[2], ARROW_TIP
    length = math.hypot(tx - sx, ty - sy)
    ux, uy = (tx - sx) / length, (ty - sy) / length
    base = (tx - ux * 0.2, ty - uy * 0.2)
    nx, ny = -uy, ux
    left = (base[0] + nx * ARROW_HALF_WIDTH, base[1] + ny * ARROW_HALF_WIDTH)
    right = (base[0] - nx * ARROW_HALF_WIDTH, base[1] - ny * ARROW_HALF_WIDTH)
    return ARROW_TIP, left, right, base


def in_mark(x, y, head):
    tip, left, right, base = head
    return (near_segment(x, y, CHECK[0], CHECK[1], STROKE / 2)
            or near_segment(x, y, CHECK[1], base, STROKE / 2)
            or in_triangle(x, y, tip, left, right))


def render(size):
    head = arrow_head()
    rows = []
    for row in range(size):
        line = bytearray([0])  # PNG filter type "none"
        for column in range(size):
            square = mark = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / size
                    y = (row + (sy + 0.5) / SAMPLES) / size
                    if in_rounded_square(x, y):
                        square += 1
                        if in_mark(x, y, head):
                            mark += 1
            total = SAMPLES * SAMPLES
            if square == 0:
                line += bytes(4)
                continue
            share = mark / square
            colour = [round(BLUE[i] * (1 - share) + WHITE[i] * share) for i in range(3)]
            line += bytes(colour + [round(255 * square / total)])
        rows.append(bytes(line))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def ico(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        dimension = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dimension, dimension, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return directory + entries + data


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "app_icon.ico"
    with open(target, "wb") as out:
        out.write(ico([(size, render(size)) for size in SIZES]))
