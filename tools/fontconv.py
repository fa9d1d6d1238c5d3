#!/usr/bin/env python3
"""Converts Hershey vector fonts (.jhf) into the library's stroked font format.

Run by hand when the font data should change, never by the build:

    tools/fontconv.py /usr/share/hershey-fonts fonts/

writes fonts/stroked_<font>.cpp for the four standard fonts. The output is
committed, so building needs no Hershey files. The format is described in
platform/graph/text/stroke_format.h; this script and that header must agree.

Codes 32-126 come from the Roman (or Gothic) sets. Codes 128-254 are filled
where the PC character set holds a letter that a base letter and an accent
make, or a Greek or mathematical sign that a Hershey set holds; the accents
are drawn here, doubled for the heavy (triplex) fonts so they carry the
font's weight, and the cedilla is the font's own comma. Every other code
advances like a blank.
"""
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


def build_font(roman, greek, math, heavy):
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
# heavy marks
FONTS = [
    ('TRIP', 'triplex', 'rowmant', 'timesg', 8, 7, True),
    ('LITT', 'small', 'rowmans', 'greek', 1, 2, False),
    ('SANS', 'sansserif', 'futural', 'greek', 8, 7, False),
    ('GOTH', 'gothic', 'gothgbt', 'timesg', 8, 7, True),
]


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: fontconv.py HERSHEY_DIR OUT_DIR')
    src, out = sys.argv[1], sys.argv[2]
    math = parse_jhf(os.path.join(src, 'mathlow.jhf'))
    for name, func, roman, greek, mul, div, heavy in FONTS:
        glyphs = build_font(parse_jhf(os.path.join(src, roman + '.jhf')),
                            parse_jhf(os.path.join(src, greek + '.jhf')), math, heavy)
        data = encode(name, glyphs, mul, div)
        write_cpp(os.path.join(out, 'stroked_%s.cpp' % func), func, name,
                  '%s.jhf, %s.jhf, mathlow.jhf' % (roman, greek), data)
        print('%s: %d bytes' % (name, len(data)))


if __name__ == '__main__':
    main()
