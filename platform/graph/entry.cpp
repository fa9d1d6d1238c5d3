#include "entry.h"

#include <algorithm>

namespace graph::detail {

ClipRect clip_rect(const Context& ctx) {
    const ViewPort& vp = ctx.draw.viewport();
    const int w = ctx.pages.width(), h = ctx.pages.height();
    ClipRect c = vp.clip ? ClipRect{vp.x1, vp.y1, vp.x2, vp.y2} : ClipRect{0, 0, w - 1, h - 1};
    c.x1 = std::max(c.x1, 0);
    c.y1 = std::max(c.y1, 0);
    c.x2 = std::min(c.x2, w - 1);
    c.y2 = std::min(c.y2, h - 1);
    return c;
}

Canvas canvas(const Context& ctx) {
    Canvas c;
    c.pixels = ctx.pages.active_pixels();
    c.width = ctx.pages.width();
    c.height = ctx.pages.height();
    c.stride = static_cast<std::size_t>(c.width);
    c.clip = clip_rect(ctx);
    c.colour_mask = ctx.pages.colour_mask();
    return c;
}

Pen line_pen(const Context& ctx, bool use_write_mode) {
    Pen pen;
    pen.colour = pen_colour(ctx);
    pen.bits = ctx.draw.line_bits();
    pen.xor_mode = use_write_mode && ctx.draw.write_mode() == WriteMode::Xor;
    pen.thickness = ctx.draw.thickness();
    return pen;
}

Pen curve_pen(const Context& ctx) {
    Pen pen;
    pen.colour = pen_colour(ctx);
    pen.thickness = ctx.draw.thickness();
    return pen;
}

}  // namespace graph::detail
