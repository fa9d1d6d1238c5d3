/*
 * Resolves the chosen look into scale fractions and positions a text's box on the screen. place
 * takes the box size from the Style it is given, so resolve_style has to run first.
 */
#include "layout.h"

#include "bitmap_font.h"

namespace graph::detail {

const std::uint8_t* layout_detail::bitmap_glyph(unsigned char code) {
    return fonts::bitmap8x8().data() + static_cast<std::size_t>(code) * 8;
}

Style resolve_style(const TextLook& look) {
    Style st;
    st.vertical = look.direction == Direction::Vertical;
    st.font = look.font;
    const std::int64_t mul = st.font ? st.font->mul : 1, div = st.font ? st.font->div : 1;
    // The stroked fonts are drawn at their design size at size 4.
    const std::int64_t design = st.font ? 4 : 1;
    if (look.charsize == 0) {
        st.nx = look.user_mx * mul;
        st.dx = look.user_dx * div;
        st.ny = look.user_my * mul;
        st.dy = look.user_dy * div;
    } else {
        // Size 6 on a stroked font gives 6 * mul over 4 * div, one and a half times the design
        // size; on the bitmap font it gives 6 over 1.
        st.nx = st.ny = look.charsize * mul;
        st.dx = st.dy = design * div;
    }
    return st;
}

Placement place(const Style& st, std::int64_t x, std::int64_t y, std::string_view text, HorizJustify horiz,
                VertJustify vert) {
    Placement p;
    p.vertical = st.vertical;
    p.along = st.width(text);
    p.across = st.height();
    const std::int64_t w = p.screen_w(), h = p.screen_h();
    switch (horiz) {
        case HorizJustify::Left: p.left = x; break;
        // A width of 8 at x 100 gives left 96 and columns 96..103; Right gives 93..100.
        case HorizJustify::Center: p.left = x - w / 2; break;
        case HorizJustify::Right: p.left = x - w + 1; break;
    }
    switch (vert) {
        case VertJustify::Top: p.top = y; break;
        case VertJustify::Center: p.top = y - h / 2; break;
        case VertJustify::Bottom: p.top = y - h + 1; break;
    }
    return p;
}

}  // namespace graph::detail
