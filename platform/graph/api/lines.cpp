// Lines, the current position, rectangles, open polylines, the line style
// and the write mode.
#include "entry.h"

#include "../driver/trace.h"

#include <utility>

namespace graph {

using namespace detail;

namespace {

// Adds in unsigned arithmetic because signed overflow is undefined; the sum wraps, so INT_MAX plus
// 1 gives INT_MIN.
int wrap_add(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// The current position moves to (x, y) after the line is drawn.
void line_from_cp(Context& ctx, int x, int y) {
    if (graphics_open(ctx)) {
        const Origin o = origin(ctx);
        // The position is kept in viewport coordinates and shifted only here. With the viewport's
        // corner at (100, 50) and the position at (10, 10), a line to (20, 30) runs from (110, 60)
        // to (120, 80) on the page.
        with_canvas(ctx, [&](const auto& c) { stroke_line(c, o.x + ctx.draw.x(), o.y + ctx.draw.y(), o.x + x, o.y + y, line_pen(ctx, true)); });
        ctx.pixels_changed();
    }
    // This must follow the drawing, which starts from the old position. It also runs when graphics
    // is closed: the line fails with a result code, but the position still moves.
    ctx.draw.move_to(x, y);
}

}  // namespace

void moveto(int x, int y) {
    context().draw.move_to(x, y);
    if (trace::on()) trace::Line("moveto").arg(x).arg(y);
}

void moverel(int dx, int dy) {
    DrawState& draw = context().draw;
    // Both sums are worked out before move_to runs, so the new x cannot disturb the y.
    draw.move_to(wrap_add(draw.x(), dx), wrap_add(draw.y(), dy));
    if (trace::on()) trace::Line("moverel").arg(dx).arg(dy);
}

void lineto(int x, int y) {
    line_from_cp(context(), x, y);
    if (trace::on()) trace::Line("lineto").arg(x).arg(y);
}

void linerel(int dx, int dy) {
    Context& ctx = context();
    // The offsets become an absolute target first, so linerel shares lineto's drawing and its rule
    // for moving the position.
    line_from_cp(ctx, wrap_add(ctx.draw.x(), dx), wrap_add(ctx.draw.y(), dy));
    if (trace::on()) trace::Line("linerel").arg(dx).arg(dy);
}

int getx() {
    const int v = context().draw.x();
    if (trace::on()) trace::Line("getx").ret(v);
    return v;
}

int gety() {
    const int v = context().draw.y();
    if (trace::on()) trace::Line("gety").ret(v);
    return v;
}

void line(int x1, int y1, int x2, int y2) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        const Origin o = origin(ctx);
        // Takes both ends from the caller and neither reads nor moves the current position.
        with_canvas(ctx, [&](const auto& c) { stroke_line(c, o.x + x1, o.y + y1, o.x + x2, o.y + y2, line_pen(ctx, true)); });
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("line").arg(x1).arg(y1).arg(x2).arg(y2);
}

void rectangle(int left, int top, int right, int bottom) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        const Origin o = origin(ctx);
        i64 l = o.x + left, r = o.x + right, t = o.y + top, b = o.y + bottom;
        // Corners may come in any order; outline_rect gets them sorted. Left 50 and right 10
        // become 10 and 50, before the viewport's offset.
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        with_canvas(ctx, [&](const auto& c) { outline_rect(c, l, t, r, b, line_pen(ctx, true)); });
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("rectangle").arg(left).arg(top).arg(right).arg(bottom);
}

void drawpoly(std::span<const Point> points) {
    Context& ctx = context();
    if (graphics_open(ctx) && !points.empty()) {
        // The points go on as given, with no closing edge added here; fillpoly uses
        // outline_polygon instead.
        with_canvas(ctx, [&](const auto& c) { outline_polyline(c, points, origin(ctx), line_pen(ctx, true)); });
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("drawpoly").arg(static_cast<int>(points.size())).points(points);
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    Context& ctx = context();
    // The three settings are accepted or refused together, so a bad thickness also keeps the old
    // style and pattern. The pattern itself is not checked.
    if (style < 0 || style > number(LineStyle::User) || (thickness != 1 && thickness != 3))
        ctx.registry.fail(grError);
    else
        ctx.draw.set_line_style(static_cast<LineStyle>(style), pattern, thickness);
    if (trace::on()) trace::Line("setlinestyle").arg(style).arg(pattern).arg(thickness);
}

LineSettings getlinesettings() {
    const DrawState& draw = context().draw;
    const LineSettings v{number(draw.line_style()), draw.line_pattern(), draw.thickness()};
    if (trace::on()) trace::Line("getlinesettings").ret_record({v.style, v.pattern, v.thickness});
    return v;
}

void setwritemode(int mode) {
    Context& ctx = context();
    // Unlike setlinestyle, this needs open graphics, since part of the value goes to the device.
    if (graphics_open(ctx)) {
        // The value holds two fields: 17 is 2 * 8 + 1, so it asks for write mode 1 and option code
        // 2. Bits above 7 are ignored. An unknown write mode keeps the old one and sets an error,
        // yet the option code is still passed on.
        const int low = mode & 7;
        if (low == number(WriteMode::Copy) || low == number(WriteMode::Xor))
            ctx.draw.set_write_mode(static_cast<WriteMode>(low));
        else
            ctx.registry.fail(grError);
        // The driver reads its option code from bits 3-7 whatever bits 0-2 say.
        if (Device* d = ctx.open_mode.device()) d->option_code((mode >> 3) & 31);
    }
    if (trace::on()) trace::Line("setwritemode").arg(mode);
}

}  // namespace graph
