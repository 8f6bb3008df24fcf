#!/usr/bin/env python3
"""Drafts the large built-in fonts from stroke descriptions.

Every glyph is a few strokes on a design grid (baseline at y 0, capitals 100
high, x-height 70, descenders to -28). A stroke is a polyline whose corners
may be rounded; its ends are square and its joins round. Each size maps the
grid onto whole pixels (stems and bars snap to the pixel grid), rasterises
the strokes with a pen of that size's weight, and writes a glyph source and a
preview picture. The .font files are the fonts' source: this program only
drafted them, and hand edits in the .font files win over a new draft.

    python3 tools/font_design/draft_fonts.py OUT_DIR [NAME...]
"""

import math
import struct
import sys
import zlib

CAP, XH, DESC = 100, 70, -28


class Path:
    def __init__(self, points, closed=False, weight=1.0):
        self.points = [p if len(p) == 3 else (p[0], p[1], 0) for p in points]
        self.closed = closed
        self.weight = weight


class Dot:
    """A square pen mark, or a disk of `radius` design units beyond the pen."""

    def __init__(self, x, y, radius=0):
        self.x, self.y, self.radius = x, y, radius


def P(*points, closed=False, weight=1.0):
    return Path(points, closed, weight)


def mirror(glyph):
    width, prims = glyph
    out = []
    for prim in prims:
        if isinstance(prim, Path):
            out.append(Path([(width - x, y, r) for x, y, r in prim.points], prim.closed, prim.weight))
        else:
            out.append(Dot(width - prim.x, prim.y, prim.radius))
    return width, out


def stadium(x0, y0, x1, y1, r, weight=1.0):
    return P((x0, y0, r), (x0, y1, r), (x1, y1, r), (x1, y0, r), closed=True, weight=weight)


def glyphs():
    g = {}
    # Capitals.
    g["A"] = (64, [P((0, 0), (32, CAP), (64, 0)), P((11, 34), (53, 34))])
    g["B"] = (54, [P((0, 0), (0, CAP)), P((0, CAP), (48, CAP, 22), (48, 54, 22), (0, 54)),
                   P((0, 54), (54, 54, 24), (54, 0, 24), (0, 0))])
    c_path = P((60, 72), (60, CAP, 28), (0, CAP, 30), (0, 0, 30), (60, 0, 28), (60, 28))
    g["C"] = (60, [c_path])
    g["D"] = (60, [P((0, 0), (0, CAP), (60, CAP, 30), (60, 0, 30), closed=True)])
    g["E"] = (56, [P((56, CAP), (0, CAP), (0, 0), (56, 0)), P((0, 52), (48, 52))])
    g["F"] = (56, [P((56, CAP), (0, CAP), (0, 0)), P((0, 52), (48, 52))])
    g["G"] = (62, [P((62, 72), (62, CAP, 28), (0, CAP, 30), (0, 0, 30), (62, 0, 30), (62, 46), (34, 46))])
    g["H"] = (60, [P((0, 0), (0, CAP)), P((60, 0), (60, CAP)), P((0, 52), (60, 52))])
    g["I"] = (0, [P((0, 0), (0, CAP))])
    g["J"] = (50, [P((50, CAP), (50, 0, 26), (0, 0, 26), (0, 24))])
    g["K"] = (58, [P((0, 0), (0, CAP)), P((58, CAP), (0, 38)), P((20, 59), (60, 0))])
    g["L"] = (54, [P((0, CAP), (0, 0), (54, 0))])
    g["M"] = (72, [P((0, 0), (0, CAP), (36, 36), (72, CAP), (72, 0))])
    g["N"] = (60, [P((0, 0), (0, CAP), (60, 0), (60, CAP))])
    g["O"] = (64, [stadium(0, 0, 64, CAP, 30)])
    g["P"] = (56, [P((0, 0), (0, CAP), (56, CAP, 26), (56, 46, 26), (0, 46))])
    g["Q"] = (64, [stadium(0, 0, 64, CAP, 30), P((38, 22), (66, -10))])
    g["R"] = (58, [P((0, 0), (0, CAP), (56, CAP, 24), (56, 50, 24), (0, 50)), P((28, 50), (58, 0))])
    g["S"] = (58, [P((58, 84), (58, CAP, 14), (0, CAP, 26), (0, 52, 26), (58, 52, 26), (58, 0, 26),
                     (0, 0, 14), (0, 16))])
    g["T"] = (60, [P((0, CAP), (60, CAP)), P((30, CAP), (30, 0))])
    g["U"] = (60, [P((0, CAP), (0, 0, 28), (60, 0, 28), (60, CAP))])
    g["V"] = (64, [P((0, CAP), (32, 0), (64, CAP))])
    g["W"] = (88, [P((0, CAP), (22, 0), (44, 76), (66, 0), (88, CAP))])
    g["X"] = (60, [P((0, CAP), (60, 0)), P((0, 0), (60, CAP))])
    g["Y"] = (62, [P((0, CAP), (31, 48), (62, CAP)), P((31, 48), (31, 0))])
    g["Z"] = (58, [P((0, CAP), (58, CAP), (0, 0), (58, 0))])

    # Lower case.
    g["a"] = (50, [P((4, XH), (50, XH, 22), (50, 0)), P((50, 40), (0, 40, 16), (0, 0, 16), (50, 0))])
    g["b"] = (52, [P((0, CAP), (0, 0)), P((0, XH), (52, XH, 24), (52, 0, 24), (0, 0))])
    g["c"] = (50, [P((50, 54), (50, XH, 16), (0, XH, 24), (0, 0, 24), (50, 0, 16), (50, 16))])
    g["d"] = mirror(g["b"])
    g["e"] = (52, [P((0, 36), (52, 36), (52, XH, 22), (0, XH, 24), (0, 0, 24), (48, 0))])
    g["f"] = (38, [P((12, 0), (12, CAP, 16), (38, CAP)), P((0, XH), (36, XH))])
    g["g"] = (52, [P((52, XH), (0, XH, 24), (0, 0, 24), (52, 0)), P((52, XH), (52, DESC, 22), (4, DESC))])
    g["h"] = (52, [P((0, CAP), (0, 0)), P((0, XH), (52, XH, 26), (52, 0))])
    g["i"] = (0, [P((0, 0), (0, XH)), Dot(0, CAP)])
    g["j"] = (24, [P((24, XH), (24, DESC, 18), (0, DESC)), Dot(24, CAP)])
    g["k"] = (50, [P((0, CAP), (0, 0)), P((48, XH), (0, 26)), P((16, 41), (52, 0))])
    g["l"] = (14, [P((0, CAP), (0, 0, 12), (14, 0))])
    g["m"] = (76, [P((0, 0), (0, XH)), P((0, XH), (38, XH, 18), (38, 0)), P((38, XH), (76, XH, 18), (76, 0))])
    g["n"] = (52, [P((0, 0), (0, XH)), P((0, XH), (52, XH, 26), (52, 0))])
    g["o"] = (54, [stadium(0, 0, 54, XH, 24)])
    g["p"] = (52, [P((0, XH), (0, DESC)), P((0, XH), (52, XH, 24), (52, 0, 24), (0, 0))])
    g["q"] = mirror(g["p"])
    g["r"] = (38, [P((0, 0), (0, XH)), P((0, 46), (0, XH, 24), (38, XH))])
    g["s"] = (50, [P((50, 58), (50, XH, 10), (0, XH, 18), (0, 36, 18), (50, 36, 18), (50, 0, 18),
                     (0, 0, 10), (0, 12))])
    g["t"] = (36, [P((14, 92), (14, 0, 14), (36, 0)), P((0, XH), (36, XH))])
    g["u"] = mirror(g["n"])
    g["u"] = (52, [P((0, XH), (0, 0, 26), (52, 0)), P((52, XH), (52, 0))])
    g["v"] = (56, [P((0, XH), (28, 0), (56, XH))])
    g["w"] = (80, [P((0, XH), (20, 0), (40, 54), (60, 0), (80, XH))])
    g["x"] = (52, [P((0, XH), (52, 0)), P((0, 0), (52, XH))])
    g["y"] = (56, [P((0, XH), (30, 0)), P((56, XH), (22, DESC), (2, DESC))])
    g["z"] = (50, [P((0, XH), (50, XH), (0, 0), (50, 0))])

    # Digits: one width, so every digit has the same advance.
    dw = 56
    g["0"] = (dw, [stadium(0, 0, dw, CAP, 28)])
    g["1"] = (dw, [P((8, 78), (32, CAP), (32, 0)), P((10, 0), (54, 0))])
    g["2"] = (dw, [P((0, 80), (0, CAP, 18), (dw, CAP, 26), (dw, 60, 26), (0, 0), (dw, 0))])
    g["3"] = (dw, [P((0, CAP), (50, CAP, 22), (50, 54, 22), (16, 54)), P((16, 54), (dw, 54, 24), (dw, 0, 24), (0, 0))])
    g["4"] = (dw, [P((42, 0), (42, CAP), (0, 30), (dw, 30))])
    g["5"] = (dw, [P((54, CAP), (2, CAP), (0, 58), (dw, 58, 24), (dw, 0, 24), (0, 0))])
    g["6"] = (dw, [P((52, CAP), (0, CAP, 26), (0, 0, 26), (dw, 0, 24), (dw, 58, 24), (0, 58))])
    g["7"] = (dw, [P((0, CAP), (dw, CAP), (16, 0))])
    g["8"] = (dw, [stadium(4, 54, 52, CAP, 22), stadium(0, 0, dw, 54, 26)])
    g["9"] = (dw, [P((4, 0), (dw, 0, 26), (dw, CAP, 26), (0, CAP, 24), (0, 42, 24), (dw, 42))])

    # Punctuation.
    g["space"] = None
    g["!"] = (0, [P((0, CAP), (0, 28)), Dot(0, 0)])
    g['"'] = (30, [P((0, CAP), (0, 72)), P((30, CAP), (30, 72))])
    g["#"] = (66, [P((18, 94), (18, 6)), P((48, 94), (48, 6)), P((0, 68), (66, 68)), P((0, 32), (66, 32))])
    g["$"] = (54, [P((54, 80), (54, 92, 12), (0, 92, 22), (0, 50, 22), (54, 50, 22), (54, 8, 22), (0, 8, 12), (0, 20)),
                   P((27, 110), (27, 92)), P((27, 8), (27, -12))])
    g["%"] = (84, [stadium(0, 60, 28, CAP, 14), stadium(56, 0, 84, 40, 14), P((6, 0), (78, CAP))])
    g["&"] = (70, [P((70, 0), (14, 64), (14, CAP, 18), (50, CAP, 18), (50, 72, 12), (0, 36, 12), (0, 0, 24),
                     (40, 0, 20), (66, 32))])
    g["'"] = (0, [P((0, CAP), (0, 72))])
    g["("] = (26, [P((26, 112), (0, 82, 40), (0, 12, 40), (26, -18))])
    g[")"] = mirror(g["("])
    g["*"] = (56, [P((28, CAP), (28, 48)), P((4, 88), (52, 60)), P((4, 60), (52, 88))])
    g["+"] = (52, [P((0, 46), (52, 46)), P((26, 20), (26, 72))])
    g[","] = (8, [P((8, 6), (8, -6), (0, -20))])
    g["-"] = (36, [P((0, 46), (36, 46))])
    g["."] = (0, [Dot(0, 0)])
    g["/"] = (40, [P((0, -10), (40, 106))])
    g[":"] = (0, [Dot(0, 0), Dot(0, 60)])
    g[";"] = (8, [Dot(8, 60), P((8, 6), (8, -6), (0, -20))])
    g["<"] = (48, [P((48, 80), (0, 46), (48, 12))])
    g["="] = (52, [P((0, 62), (52, 62)), P((0, 30), (52, 30))])
    g[">"] = mirror(g["<"])
    g["?"] = (50, [P((0, 80), (0, CAP, 16), (50, CAP, 22), (50, 58, 20), (24, 58, 14), (24, 28)), Dot(24, 0)])
    g["@"] = (84, [stadium(22, 24, 54, 74, 14),
                   P((54, 74), (54, 24, 8), (84, 24, 12), (84, CAP, 32), (0, CAP, 32), (0, 0, 32), (70, 0))])
    g["["] = (22, [P((22, 112), (0, 112), (0, -18), (22, -18))])
    g["\\"] = mirror(g["/"])
    g["]"] = mirror(g["["])
    g["^"] = (48, [P((0, 60), (24, CAP), (48, 60))])
    g["_"] = (60, [P((0, -20), (60, -20))])
    g["`"] = (14, [P((0, 104), (14, 86))])
    g["{"] = (28, [P((28, 112), (14, 112, 12), (14, 54, 8), (0, 46)), P((0, 46), (14, 38, 8), (14, -18, 12), (28, -18))])
    g["|"] = (0, [P((0, 112), (0, -22))])
    g["}"] = mirror(g["{"])
    g["~"] = (56, [P((0, 34), (14, 58, 14), (42, 34, 14), (56, 58))])

    # Symbols for readings and menus.
    g["°"] = (34, [stadium(0, 60, 34, CAP, 17)])
    g["µ"] = (52, [P((0, XH), (0, DESC)), P((0, XH), (0, 0, 26), (52, 0)), P((52, XH), (52, 0))])
    g["±"] = (52, [P((0, 58), (52, 58)), P((26, 34), (26, 82)), P((0, 8), (52, 8))])
    g["€"] = (70, [P((70, 74), (70, CAP, 22), (14, CAP, 30), (14, 0, 30), (70, 0, 22), (70, 26)),
                   P((0, 64), (50, 64)), P((0, 36), (50, 36))])
    g["•"] = (30, [Dot(15, 46, 15)])
    g["…"] = (66, [Dot(0, 0), Dot(33, 0), Dot(66, 0)])
    g["←"] = (84, [P((0, 46), (84, 46)), P((32, 78), (0, 46), (32, 14))])
    g["→"] = mirror(g["←"])
    g["↑"] = (64, [P((32, 0), (32, CAP)), P((0, 68), (32, CAP), (64, 68))])
    g["↓"] = (64, [P((32, CAP), (32, 0)), P((0, 32), (32, 0), (64, 32))])
    # The missing-glyph box holds a light question mark where there is room.
    g["U+FFFD"] = (64, [P((0, 0), (0, CAP), (64, CAP), (64, 0), closed=True),
                        P((20, 70), (20, 80, 8), (44, 80, 10), (44, 58, 10), (32, 52, 6), (32, 38), weight=0.6),
                        P((32, 24), (32, 20), weight=0.6)])
    return g


ORDER = ["space"] + [chr(c) for c in range(0x21, 0x7F)] + ["°", "µ", "±", "€", "•", "…", "←", "↑", "→", "↓", "U+FFFD"]


class Size:
    """One size: `pen` is the stem width, `bar` the thickness of horizontals."""

    def __init__(self, name, height, ascent, cap, pen, bar, bearing, space, line_height, comment, square_pen=False):
        self.square_pen = square_pen
        self.name, self.height, self.ascent, self.cap = name, height, ascent, cap
        self.pen, self.bar, self.bearing, self.space, self.line_height = pen, bar, bearing, space, line_height
        self.comment = comment
        self.scale = (cap - bar) / CAP

    @staticmethod
    def snap(v, pen):
        offset = (pen / 2) % 1
        return round(v - offset) + offset

    def px(self, x):
        return self.snap(self.bearing + self.pen / 2 + x * self.scale, self.pen)

    def py(self, y):
        return self.snap(self.ascent - self.bar / 2 - y * self.scale, self.bar)


SIZES = [
    Size("sans16", 16, 13, 11, 2, 1, 1, 4, 18,
         "Rounded-square sans, 16 rows: capitals and digits 11 rows, stems 2 pixels, bars 1", square_pen=True),
    Size("sans24", 24, 19, 17, 3, 2, 1, 6, 27,
         "Rounded-square sans, 24 rows: capitals and digits 17 rows, stems 3 pixels, bars 2"),
    Size("sans40", 40, 33, 30, 5, 4, 2, 10, 45,
         "Rounded-square sans, 40 rows: capitals and digits 30 rows, stems 5 pixels, bars 4; for big readings"),
]


def corner_curve(a, v, c, r):
    """Points of a rounded corner at v between the segments from a and to c."""
    ux, uy = v[0] - a[0], v[1] - a[1]
    wx, wy = c[0] - v[0], c[1] - v[1]
    lu, lw = math.hypot(ux, uy), math.hypot(wx, wy)
    ux, uy, wx, wy = ux / lu, uy / lu, wx / lw, wy / lw
    p0 = (v[0] - r * ux, v[1] - r * uy)
    p3 = (v[0] + r * wx, v[1] + r * wy)
    k = 0.5523
    p1 = (p0[0] + k * r * ux, p0[1] + k * r * uy)
    p2 = (p3[0] - k * r * wx, p3[1] - k * r * wy)
    out = []
    steps = 16
    for i in range(steps + 1):
        t = i / steps
        m = 1 - t
        out.append((m ** 3 * p0[0] + 3 * m * m * t * p1[0] + 3 * m * t * t * p2[0] + t ** 3 * p3[0],
                    m ** 3 * p0[1] + 3 * m * m * t * p1[1] + 3 * m * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def flatten(path, size):
    pts = [(size.px(x), size.py(y), r * size.scale) for x, y, r in path.points]
    n = len(pts)
    if path.closed:
        ends = []
    else:
        ends = [pts[0], pts[-1]]

    def radius(i):
        # A corner may take at most half of a segment it shares with another
        # rounded corner, and all of one it shares with an end or a sharp corner.
        if not path.closed and (i == 0 or i == n - 1):
            return 0
        r = pts[i][2]
        if r == 0:
            return 0
        for j in (i - 1, i + 1):
            j %= n
            length = math.hypot(pts[j][0] - pts[i][0], pts[j][1] - pts[i][1])
            other_round = pts[j][2] > 0 and (path.closed or 0 < j < n - 1)
            r = min(r, length / 2 if other_round else length)
        return r

    out = []
    for i in range(n):
        r = radius(i)
        v = pts[i][:2]
        if r > 0:
            out.extend(corner_curve(pts[(i - 1) % n][:2], v, pts[(i + 1) % n][:2], r))
        else:
            out.append(v)
    if path.closed:
        out.append(out[0])
    return out, ends


def inside_box_sweep(a, b, px, py, half_w, half_h):
    """Whether (px, py) lies under a half_w by half_h box pen moved from a to b."""
    lo, hi = 0.0, 1.0
    for start, delta, p, half in ((a[0], b[0] - a[0], px, half_w), (a[1], b[1] - a[1], py, half_h)):
        if abs(delta) < 1e-12:
            if abs(p - start) > half + 1e-9:
                return False
            continue
        t0, t1 = (p - half - 1e-9 - start) / delta, (p + half + 1e-9 - start) / delta
        if t0 > t1:
            t0, t1 = t1, t0
        lo, hi = max(lo, t0), min(hi, t1)
    return lo <= hi


def rasterise(glyph, size, cell_width):
    width, prims = glyph
    ink = [[False] * cell_width for _ in range(size.height)]

    def mark_capsule(a, b, rad, squash):
        # The pen is an ellipse rad wide and rad / squash high.
        x0, x1 = min(a[0], b[0]) - rad, max(a[0], b[0]) + rad
        y0, y1 = min(a[1], b[1]) - rad / squash, max(a[1], b[1]) + rad / squash
        dx, dy = b[0] - a[0], b[1] - a[1]
        ll = dx * dx + dy * dy
        # A box pen keeps curves and straight strokes full; long slanted
        # strokes take the round pen, which a box would make too heavy.
        diagonal = abs(dx) > 1e-9 and abs(dy) > 1e-9 and ll > (2 * rad) ** 2
        for row in range(max(0, math.floor(y0)), min(size.height, math.ceil(y1) + 1)):
            for col in range(max(0, math.floor(x0)), min(cell_width, math.ceil(x1) + 1)):
                cx, cy = col + 0.5, row + 0.5
                t = 0 if ll == 0 else max(0, min(1, ((cx - a[0]) * dx + (cy - a[1]) * dy) / ll))
                qx, qy = a[0] + t * dx - cx, a[1] + t * dy - cy
                if size.square_pen and not diagonal:
                    if inside_box_sweep(a, b, cx, cy, rad, rad / squash):
                        ink[row][col] = True
                    continue
                qy *= squash
                if qx * qx + qy * qy <= rad * rad + 1e-9:
                    ink[row][col] = True

    def mark_box(left, top, right, bottom):
        for row in range(size.height):
            for col in range(cell_width):
                if left <= col + 0.5 <= right and top <= row + 0.5 <= bottom:
                    ink[row][col] = True

    squash = size.pen / size.bar
    for prim in prims:
        if isinstance(prim, Path):
            rad = size.pen * prim.weight / 2
            line, ends = flatten(prim, size)
            for a, b in zip(line, line[1:]):
                mark_capsule(a, b, rad, squash)
            if len(line) == 1:
                mark_capsule(line[0], line[0], rad, squash)
            for e in ends:
                mark_box(e[0] - rad, e[1] - rad / squash, e[0] + rad, e[1] + rad / squash)
        else:
            c = (size.px(prim.x), size.py(prim.y))
            if prim.radius == 0:
                # A square dot as wide as a stem, standing on the bar at its
                # height when low (full stops) and hanging from it when high.
                half_bar, half_pen = size.bar / 2, size.pen / 2
                if prim.y <= XH / 2:
                    mark_box(c[0] - half_pen, c[1] + half_bar - size.pen, c[0] + half_pen, c[1] + half_bar)
                else:
                    mark_box(c[0] - half_pen, c[1] - half_bar, c[0] + half_pen, c[1] - half_bar + size.pen)
            else:
                mark_capsule(c, c, size.pen / 2 + prim.radius * size.scale, 1.0)
    return ink


def advance_of(glyph, size):
    if glyph is None:
        return size.space
    width = glyph[0]
    return int(round(size.px(width) + size.pen / 2)) + size.bearing


def char_line(name):
    if name == "space":
        return "char space"
    if name.startswith("U+"):
        return "char " + name
    if ord(name) > 0x7E:
        return "char U+%04X" % ord(name)
    return "char " + name


def build(size, table):
    advances = {name: advance_of(table[name], size) for name in ORDER}
    cell_width = max(advances.values()) + 4
    bitmaps = {}
    for name in ORDER:
        if table[name] is None:
            bitmaps[name] = [[False] * cell_width for _ in range(size.height)]
        else:
            bitmaps[name] = rasterise(table[name], size, cell_width)
    used = max((col + 1 for bm in bitmaps.values() for row in bm for col, v in enumerate(row) if v), default=1)
    cell_width = max(used, max(advances.values()))
    for name in ORDER:
        bitmaps[name] = [row[:cell_width] + [False] * (cell_width - len(row)) for row in bitmaps[name]]
    return advances, bitmaps, cell_width


def write_font(path, size, advances, bitmaps, cell_width):
    lines = ["# " + size.comment, "name " + size.name, "width %d" % cell_width, "height %d" % size.height,
             "ascent %d" % size.ascent, "line_height %d" % size.line_height, "fallback U+FFFD", ""]
    for name in ORDER:
        lines.append(char_line(name))
        lines.append("advance %d" % advances[name])
        for row in bitmaps[name]:
            lines.append("".join("#" if v else "." for v in row))
        lines.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def write_png(path, pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(pixels[y]) for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def preview(path, size, advances, bitmaps, cell_width, zoom, samples, per_row=16):
    cw, ch = (cell_width + 2) * zoom, (size.height + 2) * zoom
    rows = (len(ORDER) + per_row - 1) // per_row
    sample_h = (size.height + 4) * zoom * len(samples)
    width = max(per_row * cw, 10)
    height = rows * ch + sample_h + zoom
    img = [[255] * width for _ in range(height)]

    def put(x, y, v):
        if 0 <= x < width and 0 <= y < height:
            img[y][x] = v

    def draw_glyph(name, ox, oy, guides):
        bm = bitmaps[name]
        if guides:
            for yy in range(size.height * zoom):
                for xx in range(advances[name] * zoom):
                    put(ox + xx, oy + yy, 235)
            for xx in range(cell_width * zoom):
                put(ox + xx, oy + size.ascent * zoom, 160)
        for r in range(size.height):
            for c in range(cell_width):
                if bm[r][c]:
                    for yy in range(zoom):
                        for xx in range(zoom):
                            put(ox + c * zoom + xx, oy + r * zoom + yy, 0)

    for i, name in enumerate(ORDER):
        draw_glyph(name, (i % per_row) * cw + zoom, (i // per_row) * ch + zoom, True)
    y = rows * ch + zoom
    for text in samples:
        x = zoom
        for chname in text:
            name = "space" if chname == " " else chname
            if name not in bitmaps:
                name = "U+FFFD"
            draw_glyph(name, x, y, False)
            x += advances[name] * zoom
        y += (size.height + 4) * zoom
    write_png(path, img)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    only = sys.argv[2:]
    table = glyphs()
    samples = ["-12.5°C 21:45 +3.0% 99°F", "Living Room 7.5 µA ±0.1 €4", "The quick brown fox jumps", "over lazy dogs! (0123456789)"]
    for size in SIZES:
        if only and size.name not in only:
            continue
        advances, bitmaps, cell_width = build(size, table)
        write_font("%s/%s.font" % (out, size.name), size, advances, bitmaps, cell_width)
        zoom = {16: 4, 24: 3, 40: 2}[size.height]
        preview("%s/%s.png" % (out, size.name), size, advances, bitmaps, cell_width, zoom, samples)
        print("%s: cell width %d" % (size.name, cell_width))


if __name__ == "__main__":
    main()
