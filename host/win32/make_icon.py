#!/usr/bin/env python3
"""Builds the program icon app_icon.ico from the app's logo (assets/images/logo.png, 8-bit RGBA).
The logo is stored as it is for the 256-pixel image and scaled down by area averaging, with premultiplied
alpha, for the smaller ones. Only the standard library is used, so no image package is needed.

    host/win32/make_icon.py [logo.png] [app_icon.ico]"""
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 256)
HERE = os.path.dirname(os.path.abspath(__file__))


def read_png(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    position, idat, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("the logo must be a non-interlaced 8-bit RGBA PNG")
    raw = zlib.decompress(idat)
    stride, pixels, previous = width * 4, [], bytearray(width * 4)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - corner))
                predictor = (left, up, corner)[distances.index(min(distances))]
                line[i] = (line[i] + predictor) & 0xFF
        pixels.append(line)
        previous = line
    return width, height, pixels


def weights(source, target):
    """For each target index, the (source index, share) pairs of its span."""
    scale = source / target
    result = []
    for index in range(target):
        begin, end = index * scale, (index + 1) * scale
        spans, position = [], int(begin)
        while position < end and position < source:
            overlap = min(end, position + 1) - max(begin, position)
            if overlap > 0:
                spans.append((position, overlap / scale))
            position += 1
        result.append(spans)
    return result


def scale_down(width, height, pixels, size):
    columns, rows = weights(width, size), weights(height, size)
    out = bytearray()
    for row_spans in rows:
        for column_spans in columns:
            red = green = blue = alpha = 0.0
            for y, wy in row_spans:
                line = pixels[y]
                for x, wx in column_spans:
                    share = wx * wy
                    a = line[x * 4 + 3] * share
                    red += line[x * 4] * a
                    green += line[x * 4 + 1] * a
                    blue += line[x * 4 + 2] * a
                    alpha += a
            if alpha > 0:
                out += bytes((round(red / alpha), round(green / alpha), round(blue / alpha), round(alpha)))
            else:
                out += bytes(4)
    return out


def png(size, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    stride = size * 4
    raw = b"".join(b"\x00" + rgba[row * stride:(row + 1) * stride] for row in range(size))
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


def main():
    logo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "images", "logo.png")
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "app_icon.ico")
    width, height, pixels = read_png(logo)
    images = []
    for size in SIZES:
        if size == width == height:
            with open(logo, "rb") as file:
                images.append((size, file.read()))
        else:
            images.append((size, png(size, scale_down(width, height, pixels, size))))
    with open(target, "wb") as out:
        out.write(ico(images))


if __name__ == "__main__":
    main()
