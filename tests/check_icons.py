#!/usr/bin/env python3
"""The committed program icons are what Windows can load: every size the programs ask for, each entry where the
directory says, 32-bit bitmaps whose AND mask matches their alpha (what a system without alpha draws), PNG only
at 256, and no two programs with the same picture.

    check_icons.py ROOT    exit status 1 and a line per fault when an icon is wrong
"""

import os
import struct
import sys
import zlib

PROGRAMS = ("quillmere", "rosterkin", "bellwort", "tessaline", "limnery", "tidewatch")
SIZES = [16, 20, 24, 32, 40, 48, 64, 256]


def check_bitmap(data, size, faults, where):
    header = struct.unpack_from("<IiiHHI", data, 0)
    if header != (40, size, size * 2, 1, 32, 0):
        faults.append(f"{where}: bitmap header {header}, expected 40-byte, {size}x{size * 2}, 32-bit, uncompressed")
        return
    stride = ((size + 31) // 32) * 4
    if len(data) != 40 + size * size * 4 + stride * size:
        faults.append(f"{where}: {len(data)} bytes, expected {40 + size * size * 4 + stride * size}")
        return
    mask = 40 + size * size * 4
    for row in range(size):  # bottom row first, in both the colours and the mask
        for x in range(size):
            alpha = data[40 + (row * size + x) * 4 + 3]
            transparent = (data[mask + row * stride + x // 8] >> (7 - x % 8)) & 1
            if transparent != (alpha < 128):
                faults.append(f"{where}: mask and alpha disagree at ({x}, {size - 1 - row})")
                return


def check_png(data, faults, where):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        faults.append(f"{where}: not a PNG")
        return
    width, height, depth, colour = struct.unpack_from(">IIBB", data, 16)
    if (width, height, depth, colour) != (256, 256, 8, 6):
        faults.append(f"{where}: PNG {width}x{height} depth {depth} colour type {colour}, expected 256x256 RGBA")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack_from(">I", data, pos + 8 + length)[0]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            faults.append(f"{where}: bad CRC in {kind!r}")
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
    if len(zlib.decompress(idat)) != 256 * (256 * 4 + 1):
        faults.append(f"{where}: the image data is not 256 rows of 256 RGBA pixels")


def check(path, faults):
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        faults.append(f"{path}: not an icon file")
        return
    sizes = []
    for i in range(count):
        w, h, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        size = w or 256
        where = f"{path} [{size}]"
        sizes.append(size)
        if h != w or colours != 0 or planes != 1 or bits != 32:
            faults.append(f"{where}: directory entry {w}x{h}, {colours} colours, {planes} planes, {bits} bits")
        if offset + length > len(data):
            faults.append(f"{where}: runs past the end of the file")
            continue
        entry = data[offset:offset + length]
        if size == 256:
            check_png(entry, faults, where)
        else:
            check_bitmap(entry, size, faults, where)
    if sizes != SIZES:
        faults.append(f"{path}: sizes {sizes}, expected {SIZES}")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults, pictures = [], {}
    for name in PROGRAMS:
        path = os.path.join(root, name, name + ".ico")
        if not os.path.exists(path):
            faults.append(f"{path}: missing")
            continue
        check(path, faults)
        with open(path, "rb") as f:
            pictures.setdefault(f.read(), []).append(name)
    faults += [f"the same icon for {', '.join(names)}" for names in pictures.values() if len(names) > 1]
    for fault in faults:
        print(fault)
    print(f"icons: {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
