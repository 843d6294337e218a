#!/usr/bin/env python3
"""Writes an icon file's picture as PNGs of the sizes a desktop's icon theme wants.

usage: tools/icon_pngs.py ICON.ico NAME OUTDIR SIZE...

For each SIZE, OUTDIR/SIZExSIZE/apps/NAME.png: the icon's image of that size, or else the
largest one whose size divides it, enlarged by whole pixels (so that pixel art stays sharp), or
else the largest one, enlarged to the nearest pixel. The icon's transparent pixels (its AND
mask) stay transparent. Images with 1, 4 or 8 bits of palette or 32 bits a pixel are read; only
the standard library is used.
"""
import os
import struct
import sys
import zlib


def images(data):
    """{size: rows of (r, g, b, a)} of the square images of an .ico file."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    found = {}
    for i in range(count):
        w, h, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n":
            raise ValueError("a PNG image inside the icon is not read here")
        header, width, height2, _, bits = struct.unpack_from("<IiiHH", data, offset)
        if width != w or height2 != 2 * h or bits not in (1, 4, 8, 32) or w != h:
            raise ValueError("an image of the icon is not one this reads")
        at = offset + header
        palette = []
        if bits <= 8:
            for k in range(1 << bits):
                b, g, r, _ = data[at + 4 * k:at + 4 * k + 4]
                palette.append((r, g, b))
            at += 4 * (1 << bits)
        stride = (w * bits + 31) // 32 * 4
        mask_at = at + stride * h
        mask_stride = (w + 31) // 32 * 4
        rows = []
        for y in range(h - 1, -1, -1):  # bottom row first
            row = []
            for x in range(w):
                if bits == 32:
                    b, g, r, a = data[at + y * stride + 4 * x:at + y * stride + 4 * x + 4]
                    row.append((r, g, b, a))
                    continue
                bit = x * bits
                byte = data[at + y * stride + bit // 8]
                index = (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1)
                clear = data[mask_at + y * mask_stride + x // 8] >> (7 - x % 8) & 1
                row.append(palette[index] + ((0,) if clear else (255,)))
            rows.append(row)
        found[w] = rows
    return found


def scaled(rows, size):
    n = len(rows)
    return [[rows[y * n // size][x * n // size] for x in range(size)] for y in range(size)]


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__.split("\n\n")[1])
    icon, name, out, sizes = argv[1], argv[2], argv[3], [int(s) for s in argv[4:]]
    with open(icon, "rb") as f:
        pictures = images(f.read())
    for size in sizes:
        exact = [s for s in pictures if size % s == 0]
        source = max(exact) if exact else max(pictures)
        folder = os.path.join(out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png(scaled(pictures[source], size)))


if __name__ == "__main__":
    main(sys.argv)
