// Bars, flat and three-dimensional.
#include "entry.h"

#include "../driver/trace.h"

#include <utility>

namespace graph {

using namespace detail;

namespace {

// Draws the filled front face, its outline and then the receding edges, on whichever canvas type
// with_canvas hands to bar3d's lambda.
template <typename C>
void bar3d_on(const Context& ctx, const C& c, int left, int top, int right, int bottom, int depth, bool top_flag) {
    const Origin o = origin(ctx);
    i64 l = o.x + left, r = o.x + right, t = o.y + top, b = o.y + bottom;
    // Corners may come in either order. The depth edges below start from r and t, so without the
    // swaps left=50, right=10 would grow its side from the wrong edge.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    fill_rect(c, l, t, r, b, fill_style(ctx));
    const Pen pen = line_pen(ctx, false);
    outline_rect(c, l, t, r, b, pen);
    // The back face is shifted right by depth and up by three quarters of it, cut towards zero:
    // depth 10 gives dx 10 and dy -7. Depth 0 leaves just the outlined front.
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
}

}  // namespace

void bar(int left, int top, int right, int bottom) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        const Origin o = origin(ctx);
        with_canvas(ctx, [&](const auto& c) { fill_rect(c, o.x + left, o.y + top, o.x + right, o.y + bottom, fill_style(ctx)); });
        ctx.pixels_changed();
    }
    // Traced even when graphics_open refused the call and nothing was drawn.
    if (trace::on()) trace::Line("bar").arg(left).arg(top).arg(right).arg(bottom);
}

void bar3d(int left, int top, int right, int bottom, int depth, bool top_flag) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        with_canvas(ctx, [&](const auto& c) { bar3d_on(ctx, c, left, top, right, bottom, depth, top_flag); });
        ctx.pixels_changed();
    }
    if (trace::on())
        trace::Line("bar3d").arg(left).arg(top).arg(right).arg(bottom).arg(depth).arg(top_flag);
}

}  // namespace graph
