// Lines, the current position, rectangles and the line style.
#include "entry.h"

#include "driver/trace.h"

#include <utility>

namespace graph {

using namespace detail;

namespace {

// Strokes lines and rectangle outlines, and keeps the current position and the line style in the
// state S() returns. The current position is stored without the origin, which is added only as
// coordinates go to the canvas. With no graphics open nothing is drawn, yet the position still
// moves and a valid style is still kept. Relative steps add as unsigned, so a sum past the int
// range wraps instead of being undefined behaviour.
int wrap_add(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// The current position moves to (x, y) after the line is drawn.
void line_from_cp(int x, int y) {
    State& s = S();
    if (graphics_open()) {
        const Origin o = origin();
        stroke_line(canvas(), o.x + s.cpx, o.y + s.cpy, o.x + x, o.y + y, line_pen(true));
        pixels_changed();
    }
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
    // Both ends are worked out before line_from_cp overwrites the position s refers to: from (10,
    // 20), linerel(5, -3) draws to (15, 17) and stays there.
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

void line(int x1, int y1, int x2, int y2) {
    if (graphics_open()) {
        const Origin o = origin();
        stroke_line(canvas(), o.x + x1, o.y + y1, o.x + x2, o.y + y2, line_pen(true));
        pixels_changed();
    }
    if (trace::on()) trace::Line("line").arg(x1).arg(y1).arg(x2).arg(y2);
}

void rectangle(int left, int top, int right, int bottom) {
    if (graphics_open()) {
        const Origin o = origin();
        i64 l = o.x + left, r = o.x + right, t = o.y + top, b = o.y + bottom;
        // Corners may come in either order: rectangle(50, 40, 10, 20) is outlined from (10, 20) to
        // (50, 40), origin aside, while the trace keeps the caller's order.
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        outline_rect(canvas(), l, t, r, b, line_pen(true));
        pixels_changed();
    }
    if (trace::on()) trace::Line("rectangle").arg(left).arg(top).arg(right).arg(bottom);
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    static constexpr std::uint16_t kStyleBits[] = {0xFFFF, 0xCCCC, 0xF878, 0xF8F8};
    State& s = S();
    // A refused call changes none of the style fields, so the previous style stays in force.
    if (style < 0 || style > number(LineStyle::User) || (thickness != 1 && thickness != 3)) {
        fail(grError);
    } else {
        s.line_style = static_cast<LineStyle>(style);
        // Kept for the built-in styles too, though they draw from the table: getlinesettings
        // returns it. Only the low 16 bits survive, so 0x12345 becomes 0x2345.
        s.user_line_pattern = pattern & 0xFFFF;
        s.line_bits = s.line_style == LineStyle::User ? static_cast<std::uint16_t>(pattern & 0xFFFF)
                                                      : kStyleBits[style];
        s.thickness = thickness;
    }
    if (trace::on()) trace::Line("setlinestyle").arg(style).arg(pattern).arg(thickness);
}

LineSettings getlinesettings() {
    const State& s = S();
    const LineSettings v{number(s.line_style), s.user_line_pattern, s.thickness};
    if (trace::on()) trace::Line("getlinesettings").ret_record({v.style, v.pattern, v.thickness});
    return v;
}

}  // namespace graph
