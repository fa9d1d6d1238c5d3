#!/usr/bin/env python3
"""Converts Hershey vector fonts (.jhf) into the library's stroked font format.

Run by hand when the font data should change, never by the build:

    tools/fontconv.py /usr/share/hershey-fonts fonts/

writes fonts/stroked_<font>.cpp for the ten built-in fonts. The output is
committed, so building needs no Hershey files. The format is described in
platform/graph/text/stroke_format.h; this script and that header must agree.

Codes 32-126 come from the Roman (or Gothic) sets. Codes 127-254 follow the
PC character set: a letter that a base letter and an accent make, or a Greek
or mathematical sign that a Hershey set holds; the accents are drawn here,
doubled for the heavy (triplex) fonts so they carry the font's weight, and
the cedilla is the font's own comma. The house, the AE ligature, the pound,
peseta and florin signs and the integral's halves are put together from the
font's own letters (f, A and E, P, t and s, n); the written hands, whose f
has no upright stem, take the f of an upright set of their weight and lean
it as they lean, and set their A and E side by side. The bold font draws
every stroke twice, one unit apart. The box-drawing, block and
shade characters (176-223) are drawn here on the font's own grid: each fills
the box every glyph of the font lies in, a digit's advance wide, and its
lines leave the cell at the same places as the plain lines', so boxes join
side by side and line above line. Every code from 33 to 254 draws; a code
without strokes advances like a blank.
"""
import collections
import os
import sys

BASELINE = 9          # Hershey y of the baseline (y grows downwards)
MAGIC = b'KSF1'


class Glyph:
    def __init__(self, left, right, strokes):
        self.left, self.right = left, right      # advance box, Hershey x
        self.strokes = strokes                   # lists of (x, y), Hershey units

    def copy(self):
        return Glyph(self.left, self.right, [list(s) for s in self.strokes])

    def points(self):
        return [p for s in self.strokes for p in s]

    def bbox(self):
        pts = self.points()
        if not pts:
            return (0, BASELINE, 0, BASELINE)
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return (min(xs), min(ys), max(xs), max(ys))


def parse_jhf(path):
    """Returns the glyphs of a .jhf file in file order (ASCII 32 upwards)."""
    glyphs, buf = [], ''
    with open(path, encoding='ascii') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line and not buf:
                continue
            buf += line
            count = int(buf[5:8])
            if len(buf) - 8 < 2 * count:
                continue                  # the record goes on in the next line
            body = buf[8:8 + 2 * count]
            buf = ''
            left, right = ord(body[0]) - 82, ord(body[1]) - 82
            strokes, cur = [], []
            for i in range(1, count):
                pair = body[2 * i:2 * i + 2]
                if pair == ' R':
                    if cur:
                        strokes.append(cur)
                    cur = []
                    continue
                cur.append((ord(pair[0]) - 82, ord(pair[1]) - 82))
            if cur:
                strokes.append(cur)
            glyphs.append(Glyph(left, right, strokes))
    return glyphs


def ascii_table(glyphs):
    return {32 + i: g for i, g in enumerate(glyphs) if 32 + i <= 126}


# --- transformations, all on Hershey coordinates ---------------------------------

def transform(g, fn):
    out = g.copy()
    out.strokes = [[fn(x, y) for (x, y) in s] for s in g.strokes]
    return out


def scaled(g, factor, ox, oy):
    """Scales about (ox, oy)."""
    return transform(g, lambda x, y: (round(ox + (x - ox) * factor), round(oy + (y - oy) * factor)))


def moved(g, dx, dy):
    return transform(g, lambda x, y: (x + dx, y + dy))


def mirrored(g):
    c = g.left + g.right
    out = transform(g, lambda x, y: (c - x, y))
    return out


def turned(g):
    """Turned by 180 degrees within its advance and cap height (for the inverted marks)."""
    c = g.left + g.right
    top = -12
    return transform(g, lambda x, y: (c - x, top + BASELINE - y))


def combine(*parts, left=None, right=None):
    strokes = [list(s) for p in parts for s in p.strokes]
    return Glyph(parts[0].left if left is None else left,
                 parts[0].right if right is None else right, strokes)


def fit_height(g, height):
    """Scales a mark down so its ink is at most `height` units tall."""
    x0, y0, x1, y1 = g.bbox()
    if y1 - y0 <= height:
        return g
    return scaled(g, height / (y1 - y0), (x0 + x1) / 2, (y0 + y1) / 2)


def place(mark, base, bottom=None, top=None):
    """Centres a mark over the base's advance, with its ink ending at `bottom`
    (or starting at `top`)."""
    x0, y0, x1, y1 = mark.bbox()
    cx = (base.left + base.right) / 2
    dx = round(cx - (x0 + x1) / 2)
    dy = (bottom - y1) if bottom is not None else (top - y0)
    return moved(mark, dx, dy)


def line(x0, y0, x1, y1):
    return Glyph(0, 0, [[(x0, y0), (x1, y1)]])


# --- the PC character set above 127 ------------------------------------------------

ACCENTED = {  # code: (base letter, accent)
    128: ('C', 'cedilla'), 129: ('u', 'diaeresis'), 130: ('e', 'acute'), 131: ('a', 'circumflex'),
    132: ('a', 'diaeresis'), 133: ('a', 'grave'), 134: ('a', 'ring'), 135: ('c', 'cedilla'),
    136: ('e', 'circumflex'), 137: ('e', 'diaeresis'), 138: ('e', 'grave'), 139: ('i', 'diaeresis'),
    140: ('i', 'circumflex'), 141: ('i', 'grave'), 142: ('A', 'diaeresis'), 143: ('A', 'ring'),
    144: ('E', 'acute'), 147: ('o', 'circumflex'), 148: ('o', 'diaeresis'), 149: ('o', 'grave'),
    150: ('u', 'circumflex'), 151: ('u', 'grave'), 152: ('y', 'diaeresis'), 153: ('O', 'diaeresis'),
    154: ('U', 'diaeresis'), 160: ('a', 'acute'), 161: ('i', 'acute'), 162: ('o', 'acute'),
    163: ('u', 'acute'), 164: ('n', 'tilde'), 165: ('N', 'tilde'),
}

GREEK = {  # code: letter of the Hershey Greek sets that holds the sign
    224: 'a', 225: 'b', 226: 'G', 227: 'p', 228: 'S', 229: 's', 230: 'm', 231: 't',
    232: 'F', 233: 'Q', 234: 'W', 235: 'd', 237: 'f', 238: 'e',
}

MATH = {  # code: index in the Hershey mathematical set
    236: 63, 239: 71, 240: 32, 241: 1, 242: 7, 243: 6, 246: 88, 248: 64, 251: 66,
}


def dotless(g):
    """The letter without strokes wholly above the x-height (the dot of i)."""
    out = g.copy()
    out.strokes = [s for s in g.strokes if max(y for _, y in s) > -6]
    return out


MARK_SHAPES = {  # strokes in units, y down, ink ending at y 0, centred on x 0
    'acute': [[(-1, 0), (2, -4)]],
    'grave': [[(1, 0), (-2, -4)]],
    'circumflex': [[(-3, 0), (0, -3), (3, 0)]],
    'tilde': [[(-4, -1), (-3, -2), (-2, -2), (1, 0), (2, 0), (3, -1)]],
    'diaeresis': [[(-4, -1), (-3, -1), (-3, 0), (-4, 0), (-4, -1)], [(3, -1), (4, -1), (4, 0), (3, 0), (3, -1)]],
    'ring': [[(-1, -4), (1, -4), (2, -3), (2, -1), (1, 0), (-1, 0), (-2, -1), (-2, -3), (-1, -4)]],
}
# How the heavier fonts thicken a mark: copies of each stroke moved by these.
MARK_WEIGHT = {
    'acute': [(1, 0)], 'grave': [(-1, 0)], 'circumflex': [(0, -1)], 'tilde': [(0, -1)],
    'diaeresis': [(0, 0)], 'ring': [(0, 0)],
}


def mark(name, heavy):
    strokes = [list(st) for st in MARK_SHAPES[name]]
    if heavy:
        for dx, dy in MARK_WEIGHT[name]:
            strokes += [[(x + dx, y + dy) for (x, y) in st] for st in MARK_SHAPES[name]]
    return Glyph(0, 0, strokes)


def accented(base, mark_name, asc, heavy):
    if mark_name == 'cedilla':
        m = fit_height(asc[ord(',')], 6)
        return combine(base, place(m, base, top=BASELINE))
    _, top, _, _ = base.bbox()
    # Capitals get their mark set closer, so it stays near the brackets' height.
    gap = 1 if top <= -10 else 2
    return combine(base, place(mark(mark_name, heavy), base, bottom=top - gap))


def small_raised(g, factor, top):
    """A raised small copy (ordinal and superscript marks)."""
    s = scaled(g, factor, g.left, BASELINE)
    _, y0, _, _ = s.bbox()
    s = moved(s, 0, top - y0)
    s.left, s.right = g.left, g.left + round((g.right - g.left) * factor) + 2
    return s


# --- strokes cut and measured ------------------------------------------------------------

def clipped(g, axis, limit, keep_below):
    """The parts of every stroke with coordinate `axis` (0 x, 1 y) at most
    `limit` (or at least, when not keep_below)."""
    def inside(p):
        return p[axis] <= limit if keep_below else p[axis] >= limit

    def cut(a, b):
        t = (limit - a[axis]) / (b[axis] - a[axis])
        return (round(a[0] + (b[0] - a[0]) * t), round(a[1] + (b[1] - a[1]) * t))

    out = []
    for s in g.strokes:
        cur = [s[0]] if inside(s[0]) else []
        for a, b in zip(s, s[1:]):
            if inside(b):
                if not cur:
                    cur = [cut(a, b)]
                cur.append(b)
            elif cur:
                cur.append(cut(a, b))
                out.append(cur)
                cur = []
        out.append(cur)
    res = g.copy()
    res.strokes = [s for s in out if len(set(s)) > 1]
    return res


def sheared(g, factor, oy):
    """Leaned to the right by `factor` units across per unit up from oy."""
    return transform(g, lambda x, y: (round(x + (oy - y) * factor), y))


def cell(glyphs):
    """The top and bottom of the font's box (Hershey y), from the glyphs held."""
    ys = [y for g in glyphs.values() for (_, y) in g.points()]
    return min(ys), max(ys)


def hook_and_stem(f):
    """The f without its crossbar and foot: the strokes that reach the top."""
    _, top, _, _ = f.bbox()
    out = f.copy()
    out.strokes = [s for s in f.strokes if min(y for _, y in s) <= top + 4]
    return out


def crossbars(f):
    """The f's crossbar: its level strokes near the x-height."""
    out = f.copy()
    out.strokes = [s for s in f.strokes if len({y for _, y in s}) == 1 and -8 < s[0][1] < 0]
    return out


def stem_x(g, min_length):
    """The left edge of the glyph's stem: the leftmost vertical stroke part at
    least `min_length` units long, or the ink's left edge when there is none."""
    xs = [a[0] for s in g.strokes for a, b in zip(s, s[1:]) if a[0] == b[0] and abs(b[1] - a[1]) >= min_length]
    return min(xs) if xs else g.bbox()[0]


# --- box drawing, blocks and shades: whole-cell shapes ---------------------------

# The lines of each box-drawing character, as the arms it has: up, down, left,
# right; 1 a single line, 2 a double one.
BOX_ARMS = {
    179: (1, 1, 0, 0), 180: (1, 1, 1, 0), 181: (1, 1, 2, 0), 182: (2, 2, 1, 0),
    183: (0, 2, 1, 0), 184: (0, 1, 2, 0), 185: (2, 2, 2, 0), 186: (2, 2, 0, 0),
    187: (0, 2, 2, 0), 188: (2, 0, 2, 0), 189: (2, 0, 1, 0), 190: (1, 0, 2, 0),
    191: (0, 1, 1, 0), 192: (1, 0, 0, 1), 193: (1, 0, 1, 1), 194: (0, 1, 1, 1),
    195: (1, 1, 0, 1), 196: (0, 0, 1, 1), 197: (1, 1, 1, 1), 198: (1, 1, 0, 2),
    199: (2, 2, 0, 1), 200: (2, 0, 0, 2), 201: (0, 2, 0, 2), 202: (2, 0, 2, 2),
    203: (0, 2, 2, 2), 204: (2, 2, 0, 2), 205: (0, 0, 2, 2), 206: (2, 2, 2, 2),
    207: (1, 0, 2, 2), 208: (2, 0, 1, 1), 209: (0, 1, 2, 2), 210: (0, 2, 1, 1),
    211: (2, 0, 0, 1), 212: (1, 0, 0, 2), 213: (0, 1, 0, 2), 214: (0, 2, 0, 1),
    215: (2, 2, 1, 1), 216: (1, 1, 2, 2), 217: (1, 0, 1, 0), 218: (0, 1, 0, 1),
}


class Cell:
    """The whole box of a character, in Hershey units: `width` wide, from
    `top` to `bottom`. Lines run through the middle, and a double line's two
    run `gap` units to each side of it. The lines are single strokes in every
    font: a second stroke one unit beside them, as the heavy fonts' letters
    have, parts from the first at some sizes and would draw a double line."""

    def __init__(self, width, top, bottom, scale):
        self.width, self.top, self.bottom = width, top, bottom
        # Where a unit spans more than a pixel and the width is a whole
        # number of pixels at the design size, the right edge maps to the
        # pixel just past the text, which is drawn in its last column.
        mul, div = scale
        self.whole_edge = mul > div and width * mul % div == 0
        self.cx = width // 2
        self.cy = (top + bottom) // 2
        self.gap = 2

    def positions(self, centre, kind):
        return [centre] if kind == 1 else [centre - self.gap, centre + self.gap]


def arm_end(kind, index, across, first_side, second_side, opposite, centre, lines):
    """Where the index-th line of an arm (`kind` 1 single, 2 double) stops as
    it runs in from the cell's edge. The lines it meets are of kind `across`
    (0 none), at `lines` (nearest the edge first), and go on to the arm's
    first side (up for a horizontal arm, left for a vertical one) and/or its
    second; `opposite` tells whether the arm across the middle is there."""
    if across != 2:
        return centre
    if first_side and second_side:
        # A single line crosses a double one; double meets double in four corners.
        return centre if kind == 1 and opposite else lines[0]
    if kind == 1:
        return lines[1]
    # A double corner: the line away from the lines' side goes round the outside.
    outer = index == (0 if second_side else 1)
    return lines[1] if outer else lines[0]


def box_glyph(arms, c):
    up, down, left, right = arms
    v, h = max(up, down), max(left, right)
    cols, rows = c.positions(c.cx, v), c.positions(c.cy, h)
    segments = []
    for i, y in enumerate(rows):
        if left:
            segments.append(((0, y), (arm_end(h, i, v, up, down, right, c.cx, cols), y)))
        if right:
            segments.append(((c.width, y), (arm_end(h, i, v, up, down, left, c.cx, cols[::-1]), y)))
    for i, x in enumerate(cols):
        if up:
            segments.append(((x, c.top), (x, arm_end(v, i, h, left, right, down, c.cy, rows))))
        if down:
            segments.append(((x, c.bottom), (x, arm_end(v, i, h, left, right, up, c.cy, rows[::-1]))))
    return Glyph(0, c.width, joined(segments))


def joined(segments):
    """Axis-parallel segments with collinear overlapping or touching ones
    merged into one stroke."""
    out = []
    for axis in (0, 1):   # 0: horizontal segments, varying x
        fixed = 1 - axis
        groups = {}
        for a, b in segments:
            if a[fixed] == b[fixed] and a[axis] != b[axis]:
                lo, hi = sorted((a[axis], b[axis]))
                groups.setdefault(a[fixed], []).append((lo, hi))
        for at, spans in sorted(groups.items()):
            spans.sort()
            merged = [list(spans[0])]
            for lo, hi in spans[1:]:
                if lo <= merged[-1][1]:
                    merged[-1][1] = max(merged[-1][1], hi)
                else:
                    merged.append([lo, hi])
            for lo, hi in merged:
                if axis == 0:
                    out.append([(lo, at), (hi, at)])
                else:
                    out.append([(at, lo), (at, hi)])
    return out


def serpentine(lines):
    """Lines joined end to start into one stroke, every other one reversed; the
    joins run along the edge of the area the lines fill."""
    stroke = []
    for i, (a, b) in enumerate(lines):
        stroke += [a, b] if i % 2 == 0 else [b, a]
    return stroke


def filled(c, x0, y0, x1, y1):
    """A block: lines one unit apart across, down and at 45 degrees. Rows and
    columns alone would leave pinholes wherever a unit spans more than one
    pixel; the diagonals close them at the design sizes. They stop one unit
    short of a right edge that the text's last pixel column would bend them
    at (see Cell); the column there fills that edge."""
    rows = [((x0, y), (x1, y)) for y in range(y0, y1 + 1)]
    cols = [((x, y0), (x, y1)) for x in range(x0, x1 + 1)]
    dx1 = x1 - 1 if x1 == c.width and c.whole_edge else x1
    diagonals = [((max(x0, k - y1), k - max(x0, k - y1)), (min(dx1, k - y0), k - min(dx1, k - y0)))
                 for k in range(x0 + y0 + 1, dx1 + y1)]
    return Glyph(0, c.width, [serpentine(rows), serpentine(cols), serpentine(diagonals)])


def meshed(c, spacing):
    """Rows and columns about `spacing` units apart, a whole number of them
    across the width and the height, so the mesh goes on into the
    neighbouring cells."""
    w, h = c.width, c.bottom - c.top
    a, b = max(1, round(w / spacing)), max(1, round(h / spacing))
    rows = [((0, c.top + round((k + 0.5) * h / b)), (w, c.top + round((k + 0.5) * h / b))) for k in range(b)]
    cols = [((round((k + 0.5) * w / a), c.top), (round((k + 0.5) * w / a), c.bottom)) for k in range(a)]
    return Glyph(0, w, [serpentine(rows), serpentine(cols)])


def hatched(c, spacing, both):
    """Diagonal lines over the whole cell, about `spacing` units apart. A whole
    number of them spans the width and the height, so the lines go on into
    the neighbouring cells on every side."""
    w, h = c.width, c.bottom - c.top
    a, b = max(1, round(w / spacing)), max(1, round(h / spacing))
    strokes = []
    for k in range(1, a + b):
        # The k-th line, a x / w + b y / h == k (y from the top), rises to the right.
        ends = []
        for x in (0, w):
            y = (k - a * x / w) * h / b
            if 0 <= y <= h:
                ends.append((x, y))
        for y in (0, h):
            x = (k - b * y / h) * w / a
            if 0 < x < w:
                ends.append((x, y))
        ends = sorted({(round(x), round(y)) for x, y in ends})
        strokes.append([(x, c.top + y) for x, y in (ends[0], ends[-1])])
    if both:
        strokes += [[(w - x, y) for x, y in s] for s in list(strokes)]
    return Glyph(0, w, strokes)


def add_cell_shapes(glyphs, c):
    for code, arms in BOX_ARMS.items():
        glyphs[code] = box_glyph(arms, c)
    w, top, bottom = c.width, c.top, c.bottom
    # Light: one set of diagonals; medium: crossed; dark: a close mesh (close
    # crossed diagonals would beat against the pixel grid).
    glyphs[176] = hatched(c, 4, False)
    glyphs[177] = hatched(c, 4, True)
    glyphs[178] = meshed(c, 2)
    glyphs[219] = filled(c, 0, top, w, bottom)
    # The halves share the middle line, so no gap opens between two of them
    # at the sizes where a unit spans several pixels.
    glyphs[220] = filled(c, 0, c.cy, w, bottom)
    glyphs[221] = filled(c, 0, top, c.cx, bottom)
    glyphs[222] = filled(c, c.cx, top, w, bottom)
    glyphs[223] = filled(c, 0, top, w, c.cy)


# --- letters and signs made from the font's own strokes ------------------------

def stem_centre(g):
    """The middle of the glyph's stem lines (several in the heavy fonts), in
    half units so a turn about it stays on the grid."""
    xs = {a[0] for s in g.strokes for a, b in zip(s, s[1:]) if a[0] == b[0] and abs(b[1] - a[1]) >= 6}
    return (min(xs) + max(xs)) / 2


def turned_about(g, cx, cy):
    return transform(g, lambda x, y: (round(2 * cx - x), round(2 * cy - y)))


def integral_top(f, c):
    """The upper half of a tall integral: the f's hook at the top of the
    cell, its stem going on straight down to the bottom, centred in an
    advance that a half-turn maps onto itself."""
    hook = hook_and_stem(f)
    _, y0, _, _ = hook.bbox()
    hook = moved(hook, 0, c.top - y0)
    cut = c.top + 9
    part = clipped(hook, 1, cut, True)
    for s in part.strokes:
        if s[-1][1] == cut:
            s.append((s[-1][0], c.bottom))
        elif s[0][1] == cut:
            s.insert(0, (s[0][0], c.bottom))
    sx = stem_centre(part)
    x0, _, x1, _ = part.bbox()
    half = max(sx - x0, x1 - sx) + 2
    part.left, part.right = round(sx - half), round(sx + half)
    return part, sx


def florin(f, c):
    """An f whose stem runs on below the baseline into the hook turned round,
    leaning like a written f."""
    hook = hook_and_stem(f)
    pivot = (f.bbox()[1] + c.bottom) // 2
    upper = clipped(hook, 1, pivot, True)
    lower = turned_about(upper, stem_centre(upper), pivot)
    g = sheared(combine(upper, lower, crossbars(f)), 0.2, pivot)
    x0, _, x1, _ = g.bbox()
    g.left, g.right = x0 - 2, x1 + 2
    return g


def pound(f, heavy):
    """The f's hook and stem on a base line, its crossbar lowered to the middle."""
    hook = hook_and_stem(f)
    _, _, x1, _ = hook.bbox()
    sx = stem_x(hook, 6)
    bars = [line(sx - 4, BASELINE, x1 + 1, BASELINE)]
    if heavy:
        bars.append(line(sx - 4, BASELINE - 1, x1 + 1, BASELINE - 1))
    g = combine(hook, moved(crossbars(f), 0, 4), *bars)
    g.left, g.right = min(f.left, sx - 6), max(f.right, x1 + 3)
    return g


def ligature_ae(a, e):
    """The A's left leg and half its crossbar, meeting the E's stem at the apex."""
    _, top, _, _ = a.bbox()
    apex = max(x for (x, y) in a.points() if y == top)
    shift = apex - stem_x(e, 15)
    return combine(clipped(a, 0, apex, True), moved(e, shift, 0), left=a.left, right=e.right + shift)


def peseta(p, t, s):
    """P with a small t and s after it."""
    small_t = scaled(t, 0.6, t.left, BASELINE)
    small_s = scaled(s, 0.6, s.left, BASELINE)
    wt = round((t.right - t.left) * 0.6)
    ws = round((s.right - s.left) * 0.6)
    at = p.right - 1
    return combine(p, moved(small_t, at - t.left, 0), moved(small_s, at + wt - s.left, 0),
                   right=at + wt + ws)


def house(n, heavy):
    """A pentagon: walls up to the x-height, the roof's ridge at cap height."""
    x0, _, x1, _ = n.bbox()
    mid = (x0 + x1) // 2
    outline = [(x0, BASELINE), (x0, -5), (mid, -12), (x1, -5), (x1, BASELINE), (x0, BASELINE)]
    strokes = [outline]
    if heavy:
        strokes.append([(x0 + 1, BASELINE - 1), (x0 + 1, -5), (mid, -11), (x1 - 1, -5), (x1 - 1, BASELINE - 1),
                        (x0 + 1, BASELINE - 1)])
    return Glyph(n.left, n.right, strokes)


def side_by_side(a, e):
    """The A and the E of a written hand, the E's first stroke over the A's
    last (their letters join; there is no upright stem to share)."""
    _, _, ax1, _ = a.bbox()
    ex0, _, _, _ = e.bbox()
    shift = ax1 - 3 - ex0
    return combine(a, moved(e, shift, 0), right=e.right + shift)


def add_made_letters(glyphs, asc, c, heavy, upright, lean):
    """`upright` is the roman set whose f makes the pound, the florin and the
    integral when the font's own f has no upright stem (the written hands);
    the pound and the florin then lean by `lean` as the font's letters do."""
    f = asc[ord('f')] if upright is None else ascii_table(upright)[ord('f')]
    glyphs[127] = house(asc[ord('n')], heavy)
    if upright is None:
        glyphs[146] = ligature_ae(asc[ord('A')], asc[ord('E')])
        glyphs[156] = pound(f, heavy)
        glyphs[159] = florin(f, c)
    else:
        glyphs[146] = side_by_side(asc[ord('A')], asc[ord('E')])
        glyphs[156] = sheared(pound(f, heavy), lean, BASELINE)
        glyphs[159] = sheared(florin(f, c), lean, BASELINE)
    glyphs[158] = peseta(asc[ord('P')], asc[ord('t')], asc[ord('s')])
    top, sx = integral_top(f, c)
    glyphs[244] = top
    glyphs[245] = turned_about(top, sx, (c.top + c.bottom) / 2)
    glyphs[245].left, glyphs[245].right = top.left, top.right


def emboldened(g):
    """Every stroke drawn twice, the second one unit to the right."""
    out = g.copy()
    out.strokes += [[(x + 1, y) for (x, y) in s] for s in g.strokes]
    out.right += 1
    return out


def build_font(roman, greek, math, heavy, scale, upright=None, lean=0.0, bold=False):
    asc = ascii_table(roman)
    gr = ascii_table(greek)
    glyphs = dict(asc)
    # The Hershey sets hold an up arrow where ASCII has the caret.
    cap = asc[ord('A')]
    _, cap_top, _, _ = cap.bbox()
    arrow = asc[ord('^')]
    cx = (arrow.left + arrow.right) // 2
    caret = [[(cx - 4, cap_top + 5), (cx, cap_top), (cx + 4, cap_top + 5)]]
    if heavy:
        caret.append([(x, y + 1) for (x, y) in caret[0]])
    glyphs[ord('^')] = Glyph(arrow.left, arrow.right, caret)
    for code, (letter, mark) in ACCENTED.items():
        base = asc[ord(letter)]
        if letter == 'i':
            base = dotless(base)
        glyphs[code] = accented(base, mark, asc, heavy)
    for code, letter in GREEK.items():
        glyphs[code] = gr[ord(letter)]
    for code, index in MATH.items():
        glyphs[code] = math[index]
    square = greek[95]
    sx0, sy0, sx1, sy1 = square.bbox()
    square = scaled(square, 0.5, (sx0 + sx1) / 2, (sy0 + sy1) / 2)
    _, sy0, _, sy1 = square.bbox()
    glyphs[254] = moved(square, 0, round(-1.5 - (sy0 + sy1) / 2))

    a, e = asc[ord('a')], asc[ord('e')]
    _, _, ax1, _ = a.bbox()
    ex0, _, _, _ = e.bbox()
    shift = ax1 - 2 - ex0          # the e's bowl overlaps the a's stem
    glyphs[145] = combine(a, moved(e, shift, 0), right=e.right + shift)
    c = asc[ord('c')]
    cx = (c.left + c.right) // 2
    glyphs[155] = combine(c, line(cx, -9, cx, 13))
    y = asc[ord('Y')]
    x0, _, x1, _ = y.bbox()
    glyphs[157] = combine(y, line(x0 + 3, 2, x1 - 3, 2), line(x0 + 3, 5, x1 - 3, 5))
    glyphs[166] = small_raised(combine(asc[ord('a')], line(asc[ord('a')].left + 3, 12, asc[ord('a')].right - 3, 12)), 0.6, -12)
    glyphs[167] = small_raised(combine(asc[ord('o')], line(asc[ord('o')].left + 3, 12, asc[ord('o')].right - 3, 12)), 0.6, -12)
    glyphs[168] = turned(asc[ord('?')])
    glyphs[173] = turned(asc[ord('!')])
    plus = asc[ord('+')]
    px0, py0, px1, py1 = plus.bbox()
    mid = (py0 + py1) // 2
    glyphs[169] = Glyph(plus.left, plus.right, [[(px0, mid + 5), (px0, mid), (px1, mid)]])
    glyphs[170] = Glyph(plus.left, plus.right, [[(px0, mid), (px1, mid), (px1, mid + 5)]])
    lt, gt = asc[ord('<')], asc[ord('>')]
    for code, g in ((174, lt), (175, gt)):
        s = scaled(g, 0.6, (g.left + g.right) / 2, mid)
        w = round((g.right - g.left) * 0.3)
        glyphs[code] = combine(moved(s, -w // 2 - 1, 0), moved(s, w // 2 + 1, 0))
    one, two, four, slash = asc[ord('1')], asc[ord('2')], asc[ord('4')], asc[ord('/')]
    for code, denominator in ((171, two), (172, four)):
        num = scaled(one, 0.45, one.left, -12)
        den = scaled(denominator, 0.45, denominator.left, BASELINE)
        width = max(one.right - one.left, denominator.right - denominator.left)
        sl = scaled(slash, 0.7, (slash.left + slash.right) / 2, -1)
        left = 0
        glyphs[code] = combine(moved(num, left - one.left, 0),
                               moved(sl, left + round(width * 0.55) - (slash.left + slash.right) // 2, 0),
                               moved(den, left + round(width * 0.6) - denominator.left, 0),
                               left=left, right=left + round(width * 1.2))
    tilde = asc[ord('~')]
    _, ty0, _, ty1 = tilde.bbox()
    tmid = (ty0 + ty1) / 2
    glyphs[247] = combine(moved(tilde, 0, round(mid - 2 - tmid)), moved(tilde, 0, round(mid + 3 - tmid)))
    glyphs[249] = asc[ord('.')]
    dot = asc[ord('.')]
    _, dy0, _, dy1 = dot.bbox()
    glyphs[249] = moved(dot, 0, round(mid - (dy0 + dy1) / 2))
    glyphs[250] = scaled(glyphs[249], 0.6, (dot.left + dot.right) / 2, mid)
    glyphs[252] = small_raised(asc[ord('n')], 0.55, -12)
    glyphs[253] = small_raised(asc[ord('2')], 0.5, -12)

    # The whole-cell shapes fill the box the other glyphs give the font; they
    # must not make it larger.
    top, bottom = cell(glyphs)
    zero = asc[ord('0')]
    c = Cell(zero.right - zero.left, top, bottom, scale)
    add_made_letters(glyphs, asc, c, heavy, upright, lean)
    if bold:
        # The whole-cell shapes keep single lines (see Cell), so they come
        # after, as wide as the emboldened digits.
        glyphs = {code: emboldened(g) for code, g in glyphs.items()}
        c = Cell(zero.right - zero.left + 1, top, bottom, scale)
    add_cell_shapes(glyphs, c)
    assert cell(glyphs) == (top, bottom)
    return glyphs


# --- encoding -------------------------------------------------------------------------

def encode(name, glyphs, mul, div):
    first, last = 32, 254
    table, strokes = bytearray(), bytearray()
    ascent = descent = 0
    for code in range(first, last + 1):
        g = glyphs.get(code)
        if g is None or not g.strokes:
            adv = glyphs[32].right - glyphs[32].left if g is None else g.right - g.left
            table += bytes([0xFF, 0xFF, adv])
            continue
        x0, y0, x1, y1 = g.bbox()
        left = min(g.left, x0)
        right = max(g.right, x1)
        adv = right - left
        assert 0 < adv < 255, (name, code)
        off = len(strokes)
        assert off < 0xFFFF, name
        table += bytes([off & 0xFF, off >> 8, adv])
        for i, s in enumerate(g.strokes):
            if i:
                strokes += bytes([0xFF, 0])
            for (x, y) in s:
                ry = y - BASELINE
                assert -127 <= ry <= 127
                strokes += bytes([x - left, ry & 0xFF])
                ascent = max(ascent, -ry)
                descent = max(descent, ry)
        strokes += bytes([0xFF, 1])
    assert len(strokes) <= 0xFFFF, (name, len(strokes))
    header = MAGIC + name.encode('ascii') + bytes([first, last, ascent, descent, mul, div,
                                                   len(strokes) & 0xFF, len(strokes) >> 8])
    return header + table + strokes


def write_cpp(path, func, name, source, data):
    lines = []
    for i in range(0, len(data), 20):
        lines.append('    ' + ','.join('0x%02x' % b for b in data[i:i + 20]) + ',')
    text = ('// Generated by tools/fontconv.py from the Hershey fonts (%s); see NOTICE.\n'
            '// Do not edit: change the converter and run it again.\n'
            '#include "stroked_fonts.h"\n\n'
            'namespace fonts {\n\nnamespace {\n'
            'const std::uint8_t k%s[%d] = {\n%s\n};\n'
            '}  // namespace\n\n'
            'std::span<const std::uint8_t> %s() { return k%s; }  // "%s"\n\n'
            '}  // namespace fonts\n') % (source, func.capitalize(), len(data), '\n'.join(lines), func, func.capitalize(), name)
    tmp = path + '.tmp'
    with open(tmp, 'w') as f:
        f.write(text)
    os.replace(tmp, path)


# name, function, roman set, Greek set, scale (pixels at size 4 per unit),
# heavy marks; for the written hands the upright set their f-made signs come
# from and how far those lean; whether every stroke is doubled.
Font = collections.namedtuple('Font', 'name func roman greek mul div heavy upright lean bold',
                              defaults=(None, 0.0, False))
FONTS = [
    Font('TRIP', 'triplex', 'rowmant', 'timesg', 8, 7, True),
    Font('LITT', 'small', 'rowmans', 'greek', 1, 2, False),
    Font('SANS', 'sansserif', 'futural', 'greek', 8, 7, False),
    Font('GOTH', 'gothic', 'gothgbt', 'timesg', 8, 7, True),
    Font('SCRI', 'script', 'scripts', 'greek', 8, 7, False, upright='rowmans', lean=0.3),
    Font('SIMP', 'simplex', 'rowmans', 'greek', 8, 7, False),
    Font('TSCR', 'triplexscript', 'scriptc', 'timesg', 8, 7, True, upright='rowmand', lean=0.3),
    Font('COMP', 'complex', 'timesr', 'timesg', 8, 7, True),
    Font('EURO', 'european', 'futuram', 'timesg', 8, 7, True),
    Font('BOLD', 'bold', 'timesrb', 'timesg', 8, 7, True, bold=True),
]


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: fontconv.py HERSHEY_DIR OUT_DIR')
    src, out = sys.argv[1], sys.argv[2]

    def jhf(name):
        return parse_jhf(os.path.join(src, name + '.jhf'))
    math = jhf('mathlow')
    for font in FONTS:
        sets = [font.roman, font.greek, 'mathlow'] + ([font.upright] if font.upright else [])
        glyphs = build_font(jhf(font.roman), jhf(font.greek), math, font.heavy, (font.mul, font.div),
                            upright=jhf(font.upright) if font.upright else None, lean=font.lean, bold=font.bold)
        data = encode(font.name, glyphs, font.mul, font.div)
        write_cpp(os.path.join(out, 'stroked_%s.cpp' % font.func), font.func, font.name,
                  ', '.join(name + '.jhf' for name in sets), data)
        print('%s: %d bytes' % (font.name, len(data)))


if __name__ == '__main__':
    main()
