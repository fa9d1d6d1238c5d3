// Lines, the current position, rectangles and the line style.
#include "raster.h"

#include "../driver/trace.h"

#include <algorithm>
#include <utility>

namespace graph::detail {

// Callers pass sorted corners. Horizontal strokes own the corners and vertical ones fill only the
// rows between, so no pixel is drawn twice, which xor would undo. Any thickness other than 3 is
// drawn thin.
void outline_rect(i64 l, i64 t, i64 r, i64 b, const Pen& pen, const ClipRect& clip) {
    Pen thin = pen;
    // Thick bands are stacked from one-pixel lines too, so that their corners can be kept from
    // overlapping.
    thin.thickness = 1;
    if (pen.thickness != 3) {
        // A flat rectangle, or a single point, takes one stroke; drawing both edges would cancel
        // under xor.
        if (t == b) {
            stroke_line(l, t, r, t, thin, clip);
        } else if (l == r) {
            stroke_line(l, t, l, b, thin, clip);
        } else {
            stroke_line(l, t, r, t, thin, clip);
            stroke_line(l, b, r, b, thin, clip);
            // With t = 5 and b = 6 the horizontals already cover both rows, and a side from 6 to 5
            // would redraw the corners.
            if (b - t >= 2) {
                stroke_line(l, t + 1, l, b - 1, thin, clip);
                stroke_line(r, t + 1, r, b - 1, thin, clip);
            }
        }
        return;
    }
    // With t = 10 and b = 12 the bands 9..11 and 11..13 share row 11; with b = 13 they only touch.
    if (b - t < 3 || r - l < 3) {  // the bands would overlap: one block
        for (i64 y = t - 1; y <= b + 1; ++y) stroke_line(l - 1, y, r + 1, y, thin, clip);
        return;
    }
    for (i64 o = -1; o <= 1; ++o) {
        stroke_line(l - 1, t + o, r + 1, t + o, thin, clip);
        stroke_line(l - 1, b + o, r + 1, b + o, thin, clip);
        // At b - t = 3 no row is left between the bands; at 4 the sides are one pixel high, row t
        // + 2.
        if (b - t >= 4) {
            stroke_line(l + o, t + 2, l + o, b - 2, thin, clip);
            stroke_line(r + o, t + 2, r + o, b - 2, thin, clip);
        }
    }
}

}  // namespace graph::detail

namespace graph {

using namespace detail;

namespace {

int wrap_add(int a, int b) {
    // Unsigned addition wraps, where signed overflow would be undefined: INT_MAX + 1 gives
    // INT_MIN.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// The current position moves to (x, y) after the line is drawn.
void line_from_cp(int x, int y) {
    State& s = S();
    if (can_draw()) {
        stroke_line(screen_x(s.cpx), screen_y(s.cpy), screen_x(x), screen_y(y), line_pen(true), clip_rect());
        pixels_changed();
    }
    // Outside the test, so the position moves even when nothing can be drawn.
    s.cpx = x;
    s.cpy = y;
}

}  // namespace

void moveto(int x, int y) {
    S().cpx = x;
    S().cpy = y;
    if (trace::on()) trace::Line("moveto").arg(x).arg(y);
}

void moverel(int dx, int dy) {
    State& s = S();
    s.cpx = wrap_add(s.cpx, dx);
    s.cpy = wrap_add(s.cpy, dy);
    if (trace::on()) trace::Line("moverel").arg(dx).arg(dy);
}

void lineto(int x, int y) {
    line_from_cp(x, y);
    if (trace::on()) trace::Line("lineto").arg(x).arg(y);
}

void linerel(int dx, int dy) {
    const State& s = S();
    line_from_cp(wrap_add(s.cpx, dx), wrap_add(s.cpy, dy));
    if (trace::on()) trace::Line("linerel").arg(dx).arg(dy);
}

int getx() {
    const int v = S().cpx;
    if (trace::on()) trace::Line("getx").ret(v);
    return v;
}

int gety() {
    const int v = S().cpy;
    if (trace::on()) trace::Line("gety").ret(v);
    return v;
}

// Leaves the current position alone, unlike lineto and linerel.
void line(int x1, int y1, int x2, int y2) {
    if (can_draw()) {
        stroke_line(screen_x(x1), screen_y(y1), screen_x(x2), screen_y(y2), line_pen(true), clip_rect());
        pixels_changed();
    }
    if (trace::on()) trace::Line("line").arg(x1).arg(y1).arg(x2).arg(y2);
}

void rectangle(int left, int top, int right, int bottom) {
    if (can_draw()) {
        i64 l = screen_x(left), r = screen_x(right), t = screen_y(top), b = screen_y(bottom);
        // Sorted because outline_rect takes b - t and r - l as sizes; a negative one would pass
        // for a short side.
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        outline_rect(l, t, r, b, line_pen(true), clip_rect());
        pixels_changed();
    }
    if (trace::on()) trace::Line("rectangle").arg(left).arg(top).arg(right).arg(bottom);
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    static constexpr std::uint16_t kStyleBits[] = {0xFFFF, 0xCCCC, 0xF878, 0xF8F8};
    State& s = S();
    // Checked before any store, so a rejected call leaves the previous style whole.
    if (style < 0 || style > static_cast<int>(LineStyle::User) || (thickness != 1 && thickness != 3)) {
        fail(-11);
    } else {
        s.line_style = style;
        // Kept for built-in styles too, apart from line_bits: style 0 with pattern 0x1234 strokes
        // 0xFFFF, yet getlinesettings returns 0x1234.
        s.user_line_pattern = pattern & 0xFFFF;
        s.line_bits = style == static_cast<int>(LineStyle::User) ? static_cast<std::uint16_t>(pattern & 0xFFFF)
                                                                 : kStyleBits[style];
        s.thickness = thickness;
    }
    if (trace::on()) trace::Line("setlinestyle").arg(style).arg(pattern).arg(thickness);
}

LineSettings getlinesettings() {
    const State& s = S();
    const LineSettings v{s.line_style, s.user_line_pattern, s.thickness};
    if (trace::on()) trace::Line("getlinesettings").ret_record({v.style, v.pattern, v.thickness});
    return v;
}

}  // namespace graph
