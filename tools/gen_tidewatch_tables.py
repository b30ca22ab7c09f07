#!/usr/bin/env python3
"""Writes Tidewatch's five code-page tables into data/tidewatch/ (or DIR):

  BIG2GBK.TBL        Big5 -> GBK       94 rows (leads A1..FE) of 63 + 94 entries
  GBK2BIG.TBL        GBK -> Big5       126 rows (leads 81..FE) of 63 + 127 entries
  GBK2JIS.tbl        GBK -> Shift-JIS  as GBK2BIG.TBL
  JIS2GBK.tbl        Shift-JIS -> GBK  60 rows (leads 81..9F, E0..FC) of 63 + 125 entries
  JIS2GBK-Addon.tbl  Shift-JIS -> GBK  rows F0, FA and FB, laid out as in JIS2GBK.tbl

Each entry is the target character's two bytes, lead byte first; a row covers
trail bytes 40..7E, then 80 (A1 for Big5 sources) up to the source's last trail
byte. A character is carried over by way of Unicode, as glibc's iconv maps
CP950, CP936 and CP932. A source character without a two-byte counterpart is
0 0, never a substitute: Tidewatch builds a missing table as the reverse of its
partner, and a substitute would claim a character it does not stand for.

The Japanese edition writes its own characters (the game's user-defined row F0
and the rows after it, F0..F9) in CP932's user-defined area. Windows maps them
into Unicode's private use area in order: F040..F07E, F080..F0FC are U+E000..
U+E0BB, F140 is U+E0BC, and so on up to F9FC = U+E757. GBK has no private use
area of its own, but GBK's user-defined rows hold the same characters in the
same order as GB18030 (the superset Windows' code page 936 follows there):
U+E000..U+E05D are AAA1..AAFE, U+E05E..U+E0BB are ABA1..ABFE, and so on. So
row F0 becomes AAA1..AAFE and ABA1..ABFE, and rows F1..F9 continue the same
way; glibc's CP932 and GB18030 converters agree with Windows on both steps.
Rows FA and FB (the IBM extensions) go through Unicode like the rest: those
GBK lacks are 0. GBK -> Shift-JIS takes the same two paths back.

The addon holds rows F0, FA and FB once more, exactly as the main file has
them: the game's table loader reads it after JIS2GBK.tbl and lets it replace
those rows.

Usage: tools/gen_tidewatch_tables.py [DIR]
"""
import os
import sys

sys.dont_write_bytecode = True
from textgen_iconv import Converter, load_codepages  # noqa: E402

PRIVATE_USE = range(0xE000, 0xF900)


def trails(first_high, last):
    """The trail bytes of one row: 40..7E, then first_high..last."""
    return list(range(0x40, 0x7F)) + list(range(first_high, last + 1))


class Sets:
    """The three character sets, each way, with GBK's user-defined rows through GB18030."""

    def __init__(self):
        pages = load_codepages()
        self.gbk, self.big5, self.sjis = pages["Gbk"], pages["Big5"], pages["ShiftJis"]
        self._gb18030_decode = Converter("UTF-32LE", "GB18030")
        self._gb18030_encode = Converter("GB18030", "UTF-32LE")

    def decode_gbk(self, code):
        u = self.gbk.double.get(code)
        if u is not None:
            return u
        raw = self._gb18030_decode(code.to_bytes(2, "big"))
        if raw is None or len(raw) != 4:
            return None
        u = int.from_bytes(raw, "little")
        return u if u in PRIVATE_USE else None

    def encode_gbk(self, u):
        code = self.gbk.encoded.get(u)
        if code is not None:
            return code if code > 0xFF else None
        if u not in PRIVATE_USE:
            return None
        raw = self._gb18030_encode(u.to_bytes(4, "little"))
        return int.from_bytes(raw, "big") if raw is not None and len(raw) == 2 else None

    @staticmethod
    def two_byte(page, u):
        code = page.encoded.get(u) if u is not None else None
        return code if code is not None and code > 0xFF else None


def entry(code):
    return bytes(2) if code is None else code.to_bytes(2, "big")


def table(leads, row_trails, convert):
    out = bytearray()
    for lead in leads:
        for trail in row_trails:
            out += entry(convert(lead * 256 + trail))
    return bytes(out)


def build(sets):
    big5_to_gbk = lambda c: sets.encode_gbk(sets.big5.double.get(c)) if c in sets.big5.double else None  # noqa: E731
    gbk_to_big5 = lambda c: sets.two_byte(sets.big5, sets.decode_gbk(c))  # noqa: E731
    gbk_to_sjis = lambda c: sets.two_byte(sets.sjis, sets.decode_gbk(c))  # noqa: E731

    def sjis_to_gbk(c):
        u = sets.sjis.double.get(c)
        return sets.encode_gbk(u) if u is not None else None

    gbk_leads = range(0x81, 0xFF)
    gbk_trails = trails(0x80, 0xFE)
    sjis_trails = trails(0x80, 0xFC)
    return {
        "BIG2GBK.TBL": table(range(0xA1, 0xFF), trails(0xA1, 0xFE), big5_to_gbk),
        "GBK2BIG.TBL": table(gbk_leads, gbk_trails, gbk_to_big5),
        "GBK2JIS.tbl": table(gbk_leads, gbk_trails, gbk_to_sjis),
        "JIS2GBK.tbl": table(list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)), sjis_trails, sjis_to_gbk),
        "JIS2GBK-Addon.tbl": table([0xF0, 0xFA, 0xFB], sjis_trails, sjis_to_gbk),
    }


EXPECTED_SIZES = {"BIG2GBK.TBL": 29516, "GBK2BIG.TBL": 47880, "GBK2JIS.tbl": 47880, "JIS2GBK.tbl": 22560,
                  "JIS2GBK-Addon.tbl": 1128}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "tidewatch")
    os.makedirs(out_dir, exist_ok=True)
    sets = Sets()
    # Row F0 as the comment above says, checked here so that a changed converter cannot slip through.
    f040 = sets.sjis.double.get(0xF040)
    if f040 != 0xE000 or sets.encode_gbk(0xE000) != 0xAAA1 or sets.encode_gbk(0xE0BB) != 0xABFE:
        sys.exit("the converters no longer map row F0 through the private use area to GBK AAA1..ABFE")
    for name, data in build(sets).items():
        if len(data) != EXPECTED_SIZES[name]:
            sys.exit(f"{name}: {len(data)} bytes, expected {EXPECTED_SIZES[name]}")
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
