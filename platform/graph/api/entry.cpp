#include "entry.h"

namespace graph::detail {

Pen line_pen(const Context& ctx, bool use_write_mode) {
    Pen pen;
    pen.colour = pen_colour(ctx);
    pen.bits = ctx.draw.line_bits();
    pen.xor_mode = use_write_mode && ctx.draw.write_mode() == WriteMode::Xor;
    pen.thickness = ctx.draw.thickness();
    return pen;
}

Style text_style(const Context& ctx) {
    const TextStyle& t = ctx.draw.text();
    const UserCharSize& u = ctx.draw.user_char_size();
    const StrokeFont* font = t.font == 0 ? nullptr : ctx.registry.font(t.font);
    const TextLook look{font, t.direction, t.charsize, u.mx, u.dx, u.my, u.dy};
    return resolve_style(look);
}

Pen curve_pen(const Context& ctx) {
    Pen pen;
    pen.colour = pen_colour(ctx);
    pen.thickness = ctx.draw.thickness();
    return pen;
}

}  // namespace graph::detail
