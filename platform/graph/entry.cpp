/*
 * Copies the drawing state into a Pen returned by value, so a primitive works from a snapshot;
 * curve pens keep Pen's own bits and xor_mode.
 */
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

Pen curve_pen(const Context& ctx) {
    Pen pen;
    pen.colour = pen_colour(ctx);
    pen.thickness = ctx.draw.thickness();
    return pen;
}

}  // namespace graph::detail
