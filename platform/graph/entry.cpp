#include "entry.h"

#include <algorithm>

namespace graph::detail {

bool graphics_open() {
    if (S().open) return true;
    fail(grNoInitGraph);
    return false;
}

ClipRect clip_rect() {
    const State& s = S();
    ClipRect c = s.vp.clip ? ClipRect{s.vp.x1, s.vp.y1, s.vp.x2, s.vp.y2} : ClipRect{0, 0, s.width - 1, s.height - 1};
    c.x1 = std::max(c.x1, 0);
    c.y1 = std::max(c.y1, 0);
    c.x2 = std::min(c.x2, s.width - 1);
    c.y2 = std::min(c.y2, s.height - 1);
    return c;
}

Canvas canvas() {
    const State& s = S();
    Canvas c;
    c.pixels = s.act;
    c.width = s.width;
    c.height = s.height;
    c.stride = static_cast<std::size_t>(s.width);
    c.clip = clip_rect();
    c.colour_mask = s.colour_mask;
    return c;
}

Origin origin() { return {S().vp.x1, S().vp.y1}; }

Pen line_pen(bool use_write_mode) {
    const State& s = S();
    Pen pen;
    pen.colour = static_cast<std::uint8_t>(s.color & s.colour_mask);
    pen.bits = s.line_bits;
    pen.xor_mode = use_write_mode && s.write_mode == WriteMode::Xor;
    pen.thickness = s.thickness;
    return pen;
}

Pen curve_pen() {
    const State& s = S();
    Pen pen;
    pen.colour = static_cast<std::uint8_t>(s.color & s.colour_mask);
    pen.thickness = s.thickness;
    return pen;
}

FillStyle fill_style() {
    const State& s = S();
    return {s.fill_rows, static_cast<std::uint8_t>(s.fill_color)};
}

}  // namespace graph::detail
