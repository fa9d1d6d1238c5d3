// Bars and the fill style.
#include "entry.h"

#include "driver/trace.h"

#include <utility>

namespace graph {

using namespace detail;

void bar(int left, int top, int right, int bottom) {
    if (graphics_open()) {
        const Origin o = origin();
        fill_rect(canvas(), o.x + left, o.y + top, o.x + right, o.y + bottom, fill_style());
        pixels_changed();
    }
    if (trace::on()) trace::Line("bar").arg(left).arg(top).arg(right).arg(bottom);
}

void bar3d(int left, int top, int right, int bottom, int depth, bool top_flag) {
    if (graphics_open()) {
        const Canvas c = canvas();
        const Origin o = origin();
        i64 l = o.x + left, r = o.x + right, t = o.y + top, b = o.y + bottom;
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        fill_rect(c, l, t, r, b, fill_style());
        const Pen pen = line_pen(false);
        outline_rect(c, l, t, r, b, pen);
        const i64 dx = depth, dy = -(static_cast<i64>(depth) * 3) / 4;
        if (dx != 0 || dy != 0) {
            stroke_line(c, r, b, r + dx, b + dy, pen);
            stroke_line(c, r + dx, b + dy, r + dx, t + dy, pen);
            if (top_flag) {
                stroke_line(c, r, t, r + dx, t + dy, pen);
                stroke_line(c, r + dx, t + dy, l + dx, t + dy, pen);
                stroke_line(c, l + dx, t + dy, l, t, pen);
            }
        }
        pixels_changed();
    }
    if (trace::on())
        trace::Line("bar3d").arg(left).arg(top).arg(right).arg(bottom).arg(depth).arg(top_flag);
}

void setfillstyle(int pattern, int color) {
    State& s = S();
    if (pattern < 0 || pattern >= kUserFill) {
        fail(grError);
    } else {
        s.fill_pattern = pattern;
        s.fill_color = color;
        s.fill_rows = builtin_fill(pattern);
    }
    if (trace::on()) trace::Line("setfillstyle").arg(pattern).arg(color);
}

void setfillpattern(const std::array<std::uint8_t, 8>& pattern, int color) {
    State& s = S();
    s.user_fill = pattern;
    s.fill_rows = pattern;
    s.fill_pattern = kUserFill;
    s.fill_color = color;
    if (trace::on()) trace::Line("setfillpattern").array(std::span<const std::uint8_t>(pattern)).arg(color);
}

FillSettings getfillsettings() {
    const State& s = S();
    const FillSettings v{s.fill_pattern, s.fill_color};
    if (trace::on()) trace::Line("getfillsettings").ret_record({v.pattern, v.color});
    return v;
}

}  // namespace graph
