#!/usr/bin/env python3
"""Moves a PE file's header (signature, file header, optional header, section table) further into the
header page, after the stand-in is linked.

The game keeps its build's dwords at image offsets 0x80 (the header dword) and 0x110-0x123 (the link time
stamp, at 0x110, 0x118 or 0x120 by build), where MinGW's linker puts the PE signature. The stand-in writes
those dwords there at start, so its own header must lie past them: from NEW_OFFSET (0x200) on. The header
page has room for it when the file alignment (and so SizeOfHeaders) is 0x1000. The bytes the header leaves
behind are zeroed, and so must the code cave at 0xC00-0xC62 be, which the game's patches write to.

Usage: move_pe_header.py EXE
"""
import struct
import sys

NEW_OFFSET = 0x200
FIRST_GAME_BYTE, LAST_GAME_BYTE = 0x80, 0x124   # the build dwords
CAVE, CAVE_END = 0xC00, 0xC63


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = bytearray(f.read())
    old = struct.unpack_from("<I", data, 0x3C)[0]
    if data[old:old + 4] != b"PE\0\0":
        sys.exit(f"{path}: no PE signature at {old:#x}")
    sections = struct.unpack_from("<H", data, old + 6)[0]
    optional_size = struct.unpack_from("<H", data, old + 20)[0]
    size = 4 + 20 + optional_size + 40 * sections
    size_of_headers = struct.unpack_from("<I", data, old + 24 + 60)[0]
    if old != NEW_OFFSET:
        if NEW_OFFSET + size > min(size_of_headers, CAVE):
            sys.exit(f"{path}: the header ({size} bytes) does not fit between {NEW_OFFSET:#x} and the code cave")
        header = bytes(data[old:old + size])
        data[old:old + size] = bytes(size)
        data[NEW_OFFSET:NEW_OFFSET + size] = header
        struct.pack_into("<I", data, 0x3C, NEW_OFFSET)
    if any(data[FIRST_GAME_BYTE:LAST_GAME_BYTE]) or any(data[CAVE:CAVE_END]):
        sys.exit(f"{path}: the bytes of the build dwords or the code cave are not free")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
