#!/usr/bin/env python3
"""Draws the six programs' icons and writes them as multi-size .ico files.

    gen_icons.py OUT_DIR     writes OUT_DIR/<program>.ico for every program
    gen_icons.py             writes them where they are committed: <program>/<program>.ico

Standard library only. Every icon is a coloured tile with one picture on it, described below as polygons in a
256 x 256 design grid and rasterised here with exact horizontal and 8-fold (small sizes 16-fold) vertical
anti-aliasing, so the output depends on nothing but this file: the committed icons are checked against it byte
for byte. Sizes up to 64 are 32-bit bitmaps with an AND mask (what every Windows reads); 256 is PNG, as Windows
Vista and later expect for that size.
"""

import math
import os
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
GRID = 256.0


# --- geometry -------------------------------------------------------------------------------------------------

def q(v):
    # Vertices on a 1/4096 grid: the last bits of sin/cos can differ between C libraries; this keeps them out.
    return round(v * 4096.0) / 4096.0


def poly(points):
    return [(q(x), q(y)) for x, y in points]


def ellipse(cx, cy, rx, ry, angle=0.0, steps=72):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for i in range(steps):
        t = 2.0 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return poly(pts)


def circle(cx, cy, r, steps=72):
    return ellipse(cx, cy, r, r, 0.0, steps)


def rounded_rect(x0, y0, x1, y1, r, steps=12):
    pts = []
    corners = ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180))
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90.0 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def quad_curve(p0, p1, p2, steps=24):
    """Points of a quadratic Bezier curve from p0 to p2, without p0."""
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def stroke(points, width):
    """A polyline of the given width with round joins and ends, as polygons to fill together."""
    shapes = []
    h = width / 2.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy)
        if n == 0:
            continue
        nx, ny = -dy / n * h, dx / n * h
        shapes.append(poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    for x, y in points:
        shapes.append(circle(x, y, h, 24))
    return shapes


def tapered(points, w0, w1):
    """A polyline whose width goes from w0 to w1 (a nib, a reed), as one polygon."""
    left, right = [], []
    total = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(points, points[1:]))
    run = 0.0
    for i, (x, y) in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy) or 1.0
        if i > 0:
            run += math.hypot(x - points[i - 1][0], y - points[i - 1][1])
        h = (w0 + (w1 - w0) * (run / total if total else 0.0)) / 2.0
        left.append((x - dy / n * h, y + dx / n * h))
        right.append((x + dy / n * h, y - dx / n * h))
    return poly(left + right[::-1])


# --- rasteriser -----------------------------------------------------------------------------------------------

def signed_area(pts):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1])) / 2.0


class Layer:
    """Polygons filled in one colour: their union (nonzero winding, each polygon turned the same way), or with
    evenodd=True the parts covered an odd number of times (rings). colour is (r, g, b, a) in 0..1, or two such
    colours for a vertical gradient from the top of the icon to the bottom. min_size drops fine detail from the
    smallest icons; clip keeps the layer inside the tile."""

    def __init__(self, shapes, colour, evenodd=False, min_size=0, clip=False):
        if shapes and isinstance(shapes[0], tuple):
            shapes = [shapes]
        self.shapes = [s if evenodd or signed_area(s) >= 0 else s[::-1] for s in shapes]
        self.colour = colour
        self.evenodd = evenodd
        self.min_size = min_size
        self.clip = clip


def coverage(layer_shapes, evenodd, size):
    """Coverage of each pixel (0..1), row by row, for an icon of size x size pixels."""
    scale = size / GRID
    edges = []
    for pts in layer_shapes:
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if y0 == y1:
                continue
            direction = 1 if y1 > y0 else -1
            if y0 > y1:
                x0, y0, x1, y1 = x1, y1, x0, y0
            edges.append((y0 * scale, y1 * scale, x0 * scale, (x1 - x0) / (y1 - y0), direction))
    sub = 16 if size <= 32 else 8
    rows = []
    for py in range(size):
        acc = [0.0] * (size + 2)  # partial pixels at their own index
        runs = [0.0] * (size + 2)  # whole-pixel runs, as a difference array
        for j in range(sub):
            y = py + (j + 0.5) / sub
            crossings = sorted((x0 + (y - y0) * slope, d)
                               for y0, y1, x0, slope, d in edges if y0 <= y < y1)
            winding = 0
            start = 0.0
            for x, d in crossings:
                before = winding
                winding = winding + 1 if evenodd else winding + d
                inside_before = (before % 2 == 1) if evenodd else before != 0
                inside_after = (winding % 2 == 1) if evenodd else winding != 0
                if not inside_before and inside_after:
                    start = x
                elif inside_before and not inside_after:
                    add_span(acc, runs, start, x, size, 1.0 / sub)
        row, running = [], 0.0
        for px in range(size):
            running += runs[px]
            row.append(min(acc[px] + running, 1.0))
        rows.append(row)
    return rows


def add_span(acc, runs, a, b, size, weight):
    a = max(a, 0.0)
    b = min(b, float(size))
    if b <= a:
        return
    first, last = int(a), int(math.ceil(b)) - 1
    if first == last:
        acc[first] += (b - a) * weight
        return
    acc[first] += (first + 1 - a) * weight
    runs[first + 1] += weight
    runs[last] -= weight
    acc[last] += (b - last) * weight


def render(layers, size):
    """Premultiplied RGBA floats, rows top first."""
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    tile_cover = None
    for layer in layers:
        if size < layer.min_size:
            continue
        cover = coverage(layer.shapes, layer.evenodd, size)
        if layer.clip:
            tile_cover = tile_cover or coverage(layers[0].shapes, False, size)
            cover = [[c * t for c, t in zip(row, trow)] for row, trow in zip(cover, tile_cover)]
        for py in range(size):
            colour = layer.colour
            if isinstance(colour[0], tuple):
                t = (py + 0.5) / size
                colour = tuple(a + (b - a) * t for a, b in zip(colour[0], colour[1]))
            r, g, b, a = colour
            row = cover[py]
            base = py * size
            for px in range(size):
                c = row[px] * a
                if c <= 0.0:
                    continue
                p = pixels[base + px]
                keep = 1.0 - c
                p[0] = r * c + p[0] * keep
                p[1] = g * c + p[1] * keep
                p[2] = b * c + p[2] * keep
                p[3] = c + p[3] * keep
    return pixels


def to_bytes(pixels):
    """Straight-alpha 8-bit RGBA."""
    out = []
    for r, g, b, a in pixels:
        if a <= 0.0:
            out.append((0, 0, 0, 0))
            continue
        out.append(tuple(min(255, int(v * 255.0 + 0.5)) for v in (r / a, g / a, b / a, a)))
    return out


# --- file formats ---------------------------------------------------------------------------------------------

def bmp_entry(rgba, size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    body = bytearray()
    for py in range(size - 1, -1, -1):  # bottom row first
        for r, g, b, a in rgba[py * size:(py + 1) * size]:
            body += bytes((b, g, r, a))
    stride = ((size + 31) // 32) * 4
    for py in range(size - 1, -1, -1):
        row = bytearray(stride)
        for px in range(size):
            if rgba[py * size + px][3] < 128:  # transparent where there is no alpha channel
                row[px // 8] |= 0x80 >> (px % 8)
        body += row
    return header + bytes(body)


def png_entry(rgba, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    for py in range(size):
        raw.append(0)
        for pixel in rgba[py * size:(py + 1) * size]:
            raw += bytes(pixel)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ico(layers):
    images = []
    for size in SIZES:
        rgba = to_bytes(render(layers, size))
        images.append((size, png_entry(rgba, size) if size >= 256 else bmp_entry(rgba, size)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


# --- the pictures ---------------------------------------------------------------------------------------------

def rgb(hex_colour, alpha=1.0):
    v = int(hex_colour.lstrip("#"), 16)
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha)


def tile(dark, top, bottom):
    """The rounded tile every icon stands on: a dark rim and a gradient face. Its first layer is the clip shape."""
    return [Layer(rounded_rect(8, 8, 248, 248, 44), rgb(dark)),
            Layer(rounded_rect(16, 16, 240, 240, 37), (rgb(top), rgb(bottom)))]


def quillmere():
    # A quill: a white feather across the tile, its shaft, and a dark nib over a drop of ink.
    tip, base = (214, 34), (92, 178)
    vane = [tip] + quad_curve(tip, (102, 58), base) + quad_curve(base, (200, 160), tip)
    notches = [poly([(150, 84), (132, 78), (140, 96)]), poly([(176, 130), (190, 142), (170, 140)])]
    return tile("#0E2A52", "#2F6DB5", "#1B477F") + [
        Layer(ellipse(60, 214, 30, 14), rgb("#0B1830"), min_size=24),
        Layer(poly(vane), rgb("#F6F2E4")),
        Layer(notches, rgb("#2A5F9E"), min_size=40),
        Layer(stroke([(206, 44), (150, 110), (94, 176)], 7), rgb("#B9A57A"), min_size=24),
        Layer(tapered([(100, 170), (74, 198), (50, 224)], 18, 4), rgb("#15151A")),
    ]


def rosterkin():
    # A roster: an unrolled scroll with lines of names, a bullet before each.
    lines = []
    for i, y in enumerate((98, 124, 150, 176)):
        lines += stroke([(104, y), (172 - (i % 2) * 22, y)], 9)
    bullets = [circle(84, y, 7) for y in (98, 124, 150, 176)]
    return tile("#4A160C", "#B2492C", "#7A2A18") + [
        Layer(poly([(62, 60), (194, 60), (194, 196), (62, 196)]), rgb("#F5E6BC")),
        Layer(rounded_rect(46, 38, 210, 74, 18), rgb("#DDBE7A")),
        Layer(rounded_rect(46, 182, 210, 218, 18), rgb("#DDBE7A")),
        Layer([circle(50, 56, 12), circle(206, 56, 12), circle(50, 200, 12), circle(206, 200, 12)], rgb("#A8823F"),
              min_size=32),
        Layer(lines, rgb("#5A3B22"), min_size=20),
        Layer(bullets, rgb("#B2492C"), min_size=32),
    ]


def bellwort():
    # A bell-shaped flower hanging from an arching stem, with a leaf.
    stem = [(58, 226)] + quad_curve((58, 226), (70, 40), (138, 58)) + quad_curve((138, 58), (160, 66), (152, 100))
    bell = [(138, 94), (166, 94)] + quad_curve((166, 94), (196, 130), (200, 196)) + [
        (184, 184), (168, 204), (152, 186), (136, 204), (120, 184), (104, 196)] + quad_curve(
            (104, 196), (108, 130), (138, 94))
    return tile("#16401A", "#4E9C3E", "#2C6A2A") + [
        Layer(stroke(stem, 11), rgb("#D4ECA4")),
        Layer(ellipse(92, 168, 34, 14, -50), rgb("#9AD56B"), min_size=24),
        Layer(poly(bell), rgb("#F8D648")),
        Layer(poly([(140, 100), (150, 100)] + quad_curve((150, 100), (158, 150), (152, 190)) +
                   quad_curve((152, 190), (136, 150), (140, 100))), rgb("#E0A920"), min_size=40),
        Layer(circle(152, 212, 8), rgb("#F8D648"), min_size=32),
    ]


def tessaline():
    # A tessellation: seven hexagons in three colours.
    r = 34.0
    step = r * math.sqrt(3.0) + 6.0
    centres = [(128.0, 128.0)] + [(128.0 + step * math.cos(math.radians(30 + 60 * k)),
                                   128.0 + step * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
    colours = ["#F4C44E", "#EA6C5C", "#5CCBEA"]
    groups = {c: [] for c in colours}
    for i, (cx, cy) in enumerate(centres):
        hexagon = poly([(cx + r * math.cos(math.radians(60 * k)), cy + r * math.sin(math.radians(60 * k)))
                        for k in range(6)])
        groups[colours[0] if i == 0 else colours[1 + i % 2]].append(hexagon)
    return tile("#24103E", "#7043B0", "#45257A") + [Layer(shapes, rgb(c)) for c, shapes in groups.items()]


def limnery():
    # A pond under a pale sky: the water, rings of ripples, and reeds on the bank.
    ripples = [ellipse(150, 170, rx, rx * 0.36) for rx in (58, 50, 30, 22)]
    reeds = [tapered([(62, 196), (58, 140), (54, 86)], 9, 4), tapered([(82, 194), (84, 130), (90, 74)], 9, 4),
             tapered([(44, 200), (36, 150), (28, 116)], 8, 3)]
    return tile("#0F3C52", "#9ED8EE", "#4FA3C8") + [
        Layer(ellipse(136, 174, 112, 52), rgb("#1D5E8A"), clip=True),
        Layer(ripples, rgb("#8FD6F2"), evenodd=True, min_size=24),
        Layer(reeds, rgb("#2F6424")),
        Layer([ellipse(56, 104, 8, 20, -4), ellipse(88, 90, 8, 20, 6)], rgb("#6A3E1C"), min_size=24),
    ]


def tidewatch():
    # A watchtower over the waves: a striped tower, its lit lantern and beams, and two rows of waves.
    def wave(top, amplitude, phase):
        pts = [(0, 256)]
        for i in range(33):
            x = i * 8
            pts.append((x, top + amplitude * math.sin(math.radians(x * 2.8 + phase))))
        pts.append((256, 256))
        return poly(pts)

    tower = poly([(102, 204), (154, 204), (144, 88), (112, 88)])
    bands = [poly([(108, 130), (148, 130), (146, 108), (110, 108)]),
             poly([(104, 180), (152, 180), (150, 154), (106, 154)])]
    beams = [poly([(116, 74), (20, 40), (20, 100)]), poly([(140, 74), (236, 40), (236, 100)])]
    return tile("#0A1A33", "#28508A", "#142C52") + [
        Layer(beams, rgb("#FFE27A", 0.35), min_size=32, clip=True),
        Layer(tower, rgb("#F2F2F2")),
        Layer(bands, rgb("#D8433A"), min_size=20),
        Layer(poly([(110, 62), (146, 62), (146, 88), (110, 88)]), rgb("#FFD84A")),
        Layer(poly([(100, 64), (128, 36), (156, 64)]), rgb("#D8433A")),
        Layer(wave(190, 9, 0), rgb("#3FA7D6"), clip=True),
        Layer(wave(214, 8, 120), rgb("#1E74B0"), clip=True),
    ]


PROGRAMS = {
    "quillmere": quillmere,
    "rosterkin": rosterkin,
    "bellwort": bellwort,
    "tessaline": tessaline,
    "limnery": limnery,
    "tidewatch": tidewatch,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(sys.argv) > 2:
        sys.exit("usage: gen_icons.py [OUT_DIR]")
    for name, draw in PROGRAMS.items():
        folder = sys.argv[1] if len(sys.argv) == 2 else os.path.join(root, name)
        path = os.path.join(folder, name + ".ico")
        with open(path, "wb") as f:
            f.write(ico(draw()))
        print(path)


if __name__ == "__main__":
    main()
