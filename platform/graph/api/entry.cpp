/*
 * Turns the drawing state into what the primitives take: pixel values, pens and a resolved text
 * style. Colours go through pixel_value, which depends on the open mode and, for an RGB value in a
 * palette mode, searches for the nearest palette entry; colour_of_pixel goes the other way. The
 * pens and the text style are built afresh from the context on each call, while the last
 * nearest-colour search is kept in a static memo.
 */
#include "entry.h"

#include <algorithm>

namespace graph::detail {

namespace {

// The pixel value of the mode whose colour lies nearest the value (sum of
// squared differences, the lowest value on a tie), remembered for the
// last value asked with the same colours.
std::uint32_t nearest_of_mode(const Context& ctx, std::uint32_t rgb) {
    struct Memo {
        const ColourRegisters* owner = nullptr;
        unsigned generation = 0;
        std::uint32_t rgb = 0, value = 0;
    };
    static Memo memo;
    const ColourRegisters& regs = ctx.colours;
    // All three parts of the key are needed: the same RGB value can match another entry in other
    // registers, or once the generation has moved on.
    if (memo.owner == &regs && memo.generation == regs.generation() && memo.rgb == rgb) return memo.value;
    // The lowest byte goes in as the first component: 0x030201 is searched for as 1, 2, 3.
    const int best = nearest_value(regs.rgb(), std::clamp(ctx.pages.colours(), 1, 256),
                                   static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                                   static_cast<int>((rgb >> 16) & 0xFF));
    memo = {&regs, regs.generation(), rgb, static_cast<std::uint32_t>(best)};
    return memo.value;
}
}  // namespace

std::uint32_t pixel_value(const Context& ctx, int colour) {
    const auto v = static_cast<std::uint32_t>(colour);
    // Every flag bit must be set, which also holds for -1, so that counts as an RGB value and not
    // as a colour number.
    const bool rgb = (v & kRgbFlag) == kRgbFlag;
    if (ctx.pages.true_colour()) return rgb ? v & kRgbMask : packed(ctx.colours.rgb()[v & 15]);
    if (rgb) [[unlikely]] return nearest_of_mode(ctx, v & kRgbMask);
    // With a mask of 15, colour 17 becomes 1.
    return v & ctx.pages.colour_mask();
}

int colour_of_pixel(const Context& ctx, std::uint32_t pixel) {
    if (!ctx.pages.true_colour()) return static_cast<int>(pixel);
    const int number = classic_number(ctx.colours.rgb(), pixel);
    return number >= 0 ? number : static_cast<int>(kRgbFlag | pixel);
}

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
    // Font 0 has no stroke font to look up; a null font stands for it in the look.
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
