// Polygon and flood fills and the fill style. Both fills work in bounded
// memory that setgraphbufsize sets, and report running out of it.
#include "entry.h"

#include "../driver/trace.h"

#include <type_traits>

namespace graph {

using namespace detail;

void fillpoly(std::span<const Point> points) {
    Context& ctx = context();
    // An empty list draws nothing and sets no error.
    if (graphics_open(ctx) && !points.empty()) {
        const Origin o = origin(ctx);
        with_canvas(ctx, [&](const auto& c) {
            // One or two points enclose no area, so they skip the fill and its memory check and go
            // straight to the outline.
            if (points.size() >= 3) {
                const std::size_t room = ctx.open_mode.bufsize() / kScanBytesPerPoint;
                // A polygon of exactly room points still fits. One that is too large loses only
                // its fill; the outline below is drawn either way.
                if (points.size() > room) ctx.registry.fail(grNoScanMem);
                else scan_fill(c, points, o, fill_style(ctx));
            }
            // Drawn after the fill so that the border lies on top of it, and in the current write
            // mode.
            outline_polygon(c, points, o, line_pen(ctx, true));
        });
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("fillpoly").arg(static_cast<int>(points.size())).points(points);
}

void floodfill(int x, int y, int border) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        const Origin o = origin(ctx);
        const i64 sx = o.x + x, sy = o.y + y;
        with_canvas(ctx, [&](const auto& c) {
            // This must precede the casts to int below: sx and sy are 64-bit sums and are narrowed
            // only once they are known to lie inside the clip.
            if (!c.clip.contains(sx, sy)) return;
            using Pixel = typename std::remove_cvref_t<decltype(c)>::Pixel;
            // The border is converted like any drawing colour and narrowed to the page's pixel
            // type, so that it can be compared with stored pixels.
            const auto wall = static_cast<Pixel>(pixel_value(ctx, border));
            const FloodResult r = flood_fill(c, static_cast<int>(sx), static_cast<int>(sy), wall, fill_style(ctx),
                                             ctx.open_mode.bufsize());
            if (r == FloodResult::OutOfMemory) ctx.registry.fail(grNoFloodMem);
            if (r == FloodResult::Filled) ctx.pixels_changed();
        });
    }
    if (trace::on()) trace::Line("floodfill").arg(x).arg(y).arg(border);
}

void setfillstyle(int pattern, int color) {
    Context& ctx = context();
    // A refused pattern leaves the previous pattern and colour in force. Graphics need not be
    // open.
    if (pattern < 0 || pattern >= kUserFill) ctx.registry.fail(grError);
    else ctx.draw.set_fill_style(pattern, color);
    if (trace::on()) trace::Line("setfillstyle").arg(pattern).arg(color);
}

void setfillpattern(const std::array<std::uint8_t, 8>& pattern, int color) {
    context().draw.set_fill_pattern(pattern, color);
    if (trace::on()) trace::Line("setfillpattern").array(std::span<const std::uint8_t>(pattern)).arg(color);
}

std::array<std::uint8_t, 8> getfillpattern() {
    // This is the user pattern, whichever fill pattern is in force.
    const std::array<std::uint8_t, 8> rows = context().draw.user_fill();
    if (trace::on()) trace::Line("getfillpattern").array(std::span<const std::uint8_t>(rows));
    return rows;
}

FillSettings getfillsettings() {
    const DrawState& draw = context().draw;
    // The colour is reported as stored, not as a pixel value; fill_style converts it at each fill,
    // so it follows later palette changes.
    const FillSettings v{draw.fill_pattern(), draw.fill_colour()};
    if (trace::on()) trace::Line("getfillsettings").ret_record({v.pattern, v.color});
    return v;
}

}  // namespace graph
