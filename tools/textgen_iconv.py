"""glibc iconv through ctypes, and the code-page maps the text generators share.

The generators ask the C library directly rather than the iconv program because
they need one answer per byte sequence: the program skips or stops at bad input.
"""
import ctypes
import ctypes.util

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                        ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
_FAILED = ctypes.c_size_t(-1).value

# Our name, glibc's name, in the order the tables are written.
CODEPAGES = [("Gbk", "CP936"), ("Big5", "CP950"), ("ShiftJis", "CP932")]

# Two-byte codes the tables cover: lead bytes 0x81..0xFE, trail bytes 0x40..0xFE.
LEAD_FIRST, LEAD_LAST = 0x81, 0xFE
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFE


class Converter:
    def __init__(self, to_code, from_code):
        self._cd = _libc.iconv_open(to_code.encode(), from_code.encode())
        if self._cd == _FAILED:
            raise RuntimeError(f"iconv lacks {from_code} -> {to_code}")

    def __call__(self, data):
        """The whole of `data` converted, or None when any of it does not convert."""
        _libc.iconv(self._cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        inptr, inleft = ctypes.c_char_p(ctypes.addressof(inbuf)), ctypes.c_size_t(len(data))
        outptr, outleft = ctypes.c_char_p(ctypes.addressof(outbuf)), ctypes.c_size_t(64)
        result = _libc.iconv(self._cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr),
                             ctypes.byref(outleft))
        if result == _FAILED or inleft.value:
            return None
        return outbuf.raw[:64 - outleft.value]


class Codepage:
    """One code page as iconv sees it: decode maps and the encoder's choices.

    Codes are integers: a single byte as itself, a pair as lead * 256 + trail.
    """

    def __init__(self, glibc_name):
        decode = Converter("UTF-32LE", glibc_name)
        encode = Converter(glibc_name, "UTF-32LE")

        def one_char(raw):
            return int.from_bytes(raw, "little") if raw is not None and len(raw) == 4 else None

        self.single = {b: one_char(decode(bytes([b]))) for b in range(0x80, 0x100)}
        self.single = {b: u for b, u in self.single.items() if u is not None}
        self.double = {}
        for lead in range(LEAD_FIRST, LEAD_LAST + 1):
            if lead in self.single:
                continue
            for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
                u = one_char(decode(bytes([lead, trail])))
                if u is not None:
                    self.double[lead * 256 + trail] = u
        # What a decoder sees first for each character: singles, then pairs in code order.
        self.first_code = {}
        for code, u in sorted(self.single.items()) + sorted(self.double.items()):
            self.first_code.setdefault(u, code)
        # The encoder's own choice for every character it can write back unchanged.
        self.encoded = {}
        for u in range(0x80, 0x10000):
            if 0xD800 <= u <= 0xDFFF:
                continue
            raw = encode(u.to_bytes(4, "little"))
            if raw is None or len(raw) > 2:
                continue
            code = int.from_bytes(raw, "big")
            if self.decode_code(code) == u:
                self.encoded[u] = code

    def decode_code(self, code):
        return self.single.get(code) if code < 0x100 else self.double.get(code)


def load_codepages():
    return {name: Codepage(glibc) for name, glibc in CODEPAGES}
