#include "layout.h"

#include "bitmap_font.h"

namespace graph::detail {

const std::uint8_t* layout_detail::bitmap_glyph(unsigned char code) {
    return fonts::bitmap8x8().data() + static_cast<std::size_t>(code) * 8;
}

Style current_style() {
    const State& s = S();
    Style st;
    st.vertical = s.text.direction == static_cast<int>(Direction::Vertical);
    st.font = s.text.font == 0 ? nullptr : stroked_font(s.text.font);
    const std::int64_t mul = st.font ? st.font->mul : 1, div = st.font ? st.font->div : 1;
    // The stroked fonts are drawn at their design size at size 4.
    const std::int64_t design = st.font ? 4 : 1;
    if (s.text.charsize == 0) {
        st.nx = s.user_mx * mul;
        st.dx = s.user_dx * div;
        st.ny = s.user_my * mul;
        st.dy = s.user_dy * div;
    } else {
        st.nx = st.ny = s.text.charsize * mul;
        st.dx = st.dy = design * div;
    }
    return st;
}

Placement place(const Style& st, std::int64_t x, std::int64_t y, std::string_view text) {
    const State& s = S();
    Placement p;
    p.vertical = st.vertical;
    p.along = st.width(text);
    p.across = st.height();
    const std::int64_t w = p.screen_w(), h = p.screen_h();
    switch (static_cast<HorizJustify>(s.text.horiz)) {
        case HorizJustify::Left: p.left = x; break;
        case HorizJustify::Center: p.left = x - w / 2; break;
        case HorizJustify::Right: p.left = x - w + 1; break;
    }
    switch (static_cast<VertJustify>(s.text.vert)) {
        case VertJustify::Top: p.top = y; break;
        case VertJustify::Center: p.top = y - h / 2; break;
        case VertJustify::Bottom: p.top = y - h + 1; break;
    }
    return p;
}

}  // namespace graph::detail
