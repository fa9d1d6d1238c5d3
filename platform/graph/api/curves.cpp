// Circles, arcs, ellipses, pie slices and sectors, the arc coordinates
// they leave behind and the aspect ratio that shapes them.
#include "entry.h"

#include "../driver/trace.h"

#include <algorithm>
#include <limits>

namespace graph {

using namespace detail;

namespace {

// Saturates instead of wrapping: an arc end beyond the int range is reported as the nearest int
// limit.
int clamp_int(i64 v) {
    return static_cast<int>(std::clamp<i64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The vertical radius that looks as long as r horizontally.
i64 aspect_radius(const DrawState& draw, int r) {
    // Square pixels, as most modes have, need no division.
    if (draw.yasp() <= 0 || draw.xasp() <= 0 || draw.xasp() == draw.yasp()) return r;
    // Multiplying before dividing keeps the precision, and 64 bits hold the product. With xasp
    // 5000 and yasp 10000, r = 100 gives 50; the quotient is truncated toward zero.
    return static_cast<i64>(r) * draw.xasp() / draw.yasp();
}

enum class Part { Outline, Filled };

// One curve: x, y viewport-relative; angles as given.
void curve(Context& ctx, int x, int y, int start, int end, i64 rx, i64 ry, bool full, Part part, bool radii_edges,
           bool record_arc) {
    // The open check comes first, so closed graphics sets its result code whatever the radii are.
    // A negative radius then returns quietly, leaving the page and the stored arc coordinates as
    // they were.
    if (!graphics_open(ctx) || rx < 0 || ry < 0) return;
    const Origin o = origin(ctx);
    Curve c;
    c.cx = o.x + x;
    c.cy = o.y + y;
    c.rx = rx;
    c.ry = ry;
    c.start = start;
    c.end = end;
    c.full = full;
    c.filled = part == Part::Filled;
    c.radii_edges = radii_edges;
    const CurveEnds ends = with_canvas(ctx, [&](const auto& page) { return draw_curve(page, c, curve_pen(ctx), fill_style(ctx)); });
    if (record_arc) {
        // The stored points are built from x and y as the program gave them, not from c.cx and
        // c.cy, so they stay viewport-relative. The ends are offsets from the centre with y
        // pointing up, hence the subtraction: an offset of (0, 50) from a centre at (100, 100) is
        // stored as (100, 50).
        ctx.draw.set_arc({x,
                          y,
                          clamp_int(static_cast<i64>(x) + ends.sx),
                          clamp_int(static_cast<i64>(y) - ends.sy),
                          clamp_int(static_cast<i64>(x) + ends.ex),
                          clamp_int(static_cast<i64>(y) - ends.ey)});
    }
    ctx.pixels_changed();
}

void whole_circle(Context& ctx, int x, int y, int radius) {
    const i64 ry = aspect_radius(ctx.draw, radius);
    // radius is tested as well as ry because the division can truncate a small negative radius to
    // 0.
    if (!graphics_open(ctx) || radius < 0 || ry < 0) return;
    const Origin o = origin(ctx);
    // Takes a direct route without a Curve, and leaves the stored arc coordinates alone.
    with_canvas(ctx, [&](const auto& page) {
        draw_whole_outline(page, i64{o.x} + x, i64{o.y} + y, radius, ry, curve_pen(ctx));
    });
    ctx.pixels_changed();
}

// With its trace line, and before the program's context exists: out of the
// way of the small circles a program draws by the thousand.
[[gnu::cold, gnu::noinline]] void slow_circle(int x, int y, int radius) {
    whole_circle(context(), x, y, radius);
    if (trace::on()) trace::Line("circle").arg(x).arg(y).arg(radius);
}

}  // namespace

void circle(int x, int y, int radius) {
    Context* const ctx = g_context;
    // slow_circle both draws and traces, so this must return; falling through would draw the
    // circle twice.
    if (!ctx || trace::on()) [[unlikely]] return slow_circle(x, y, radius);
    whole_circle(*ctx, x, y, radius);
}

void arc(int x, int y, int start_angle, int end_angle, int radius) {
    Context& ctx = context();
    curve(ctx, x, y, start_angle, end_angle, radius, aspect_radius(ctx.draw, radius), false, Part::Outline, false, true);
    if (trace::on()) trace::Line("arc").arg(x).arg(y).arg(start_angle).arg(end_angle).arg(radius);
}

void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    // Both radii are used as given; the aspect ratio shapes only the calls that take a single
    // radius.
    curve(context(), x, y, start_angle, end_angle, x_radius, y_radius, false, Part::Outline, false, true);
    if (trace::on())
        trace::Line("ellipse").arg(x).arg(y).arg(start_angle).arg(end_angle).arg(x_radius).arg(y_radius);
}

void fillellipse(int x, int y, int x_radius, int y_radius) {
    // The full flag marks a closed shape, so there are no radii to draw and no arc ends to record:
    // getarccoords still answers for an earlier curve.
    curve(context(), x, y, 0, 360, x_radius, y_radius, true, Part::Filled, false, false);
    if (trace::on()) trace::Line("fillellipse").arg(x).arg(y).arg(x_radius).arg(y_radius);
}

void sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
    curve(context(), x, y, start_angle, end_angle, x_radius, y_radius, false, Part::Filled, true, true);
    if (trace::on())
        trace::Line("sector").arg(x).arg(y).arg(start_angle).arg(end_angle).arg(x_radius).arg(y_radius);
}

void pieslice(int x, int y, int start_angle, int end_angle, int radius) {
    Context& ctx = context();
    curve(ctx, x, y, start_angle, end_angle, radius, aspect_radius(ctx.draw, radius), false, Part::Filled, true, true);
    if (trace::on()) trace::Line("pieslice").arg(x).arg(y).arg(start_angle).arg(end_angle).arg(radius);
}

ArcCoords getarccoords() {
    const ArcCoords v = context().draw.arc();
    if (trace::on()) trace::Line("getarccoords").ret_record({v.x, v.y, v.xstart, v.ystart, v.xend, v.yend});
    return v;
}

void getaspectratio(int& xasp, int& yasp) {
    const DrawState& draw = context().draw;
    xasp = draw.xasp();
    yasp = draw.yasp();
    if (trace::on()) trace::Line("getaspectratio").ret_record({xasp, yasp});
}

void setaspectratio(int xasp, int yasp) {
    Context& ctx = context();
    // Nothing is left to do in this branch, as graphics_open has already set the result code.
    if (!graphics_open(ctx)) {
    } else if (xasp < 1 || xasp > 65535 || yasp < 1 || yasp > 65535) {
        ctx.registry.fail(grError);  // the circles divide by them and multiply radii by them
    } else {
        // Curves read the ratio when they are drawn, so a change affects later calls only.
        ctx.draw.set_aspect(xasp, yasp);
    }
    if (trace::on()) trace::Line("setaspectratio").arg(xasp).arg(yasp);
}

}  // namespace graph
