// Text layout: how the current style turns a text into pixels. Font units map
// to pixels by floor(u * n / d) along and across the text; a text's box is
// textwidth along and textheight across, and every dot or stroke of it stays
// inside that box. The entry points measure and draw through this one place,
// so what textwidth promises is what outtext covers.
#pragma once

#include "../raster/canvas.h"
#include "../styles.h"
#include "stroke_format.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace graph::detail {

// Most text is at a whole size, whose divisor is 1: that takes no division.
inline std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    if (b == 1) return a;
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
inline std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

// A text style resolved to a font and the scales along and across the text.
struct Style {
    const StrokeFont* font = nullptr;  // null: the 8x8 bitmap font
    bool vertical = false;
    std::int64_t nx = 1, dx = 1;  // along the text
    std::int64_t ny = 1, dy = 1;  // across it

    std::int64_t advance_units(unsigned char c) const { return font ? font->advance(c) : 8; }
    std::int64_t across_units() const { return font ? font->ascent + font->descent : 8; }
    std::int64_t along_units(std::string_view text) const {
        if (!font) return 8 * static_cast<std::int64_t>(text.size());
        std::int64_t u = 0;
        for (char c : text) u += font->advance(static_cast<unsigned char>(c));
        return u;
    }
    std::int64_t along_px(std::int64_t u) const { return floor_div(u * nx, dx); }
    std::int64_t across_px(std::int64_t v) const { return floor_div(v * ny, dy); }
    std::int64_t width(std::string_view text) const { return ceil_div(along_units(text) * nx, dx); }
    std::int64_t height() const { return ceil_div(across_units() * ny, dy); }
};

// What settextstyle and setusercharsize chose.
struct TextLook {
    const StrokeFont* font = nullptr;  // null: the 8x8 bitmap font
    Direction direction = Direction::Horizontal;
    int charsize = 1;                  // 0: the user size below
    int user_mx = 1, user_dx = 1, user_my = 1, user_dy = 1;
};

Style resolve_style(const TextLook& look);

// Where a text's box lands on the screen: its top-left corner and its size
// on the screen (for vertical text the box is turned: height along x).
struct Placement {
    std::int64_t left = 0, top = 0;
    std::int64_t along = 0, across = 0;  // textwidth, textheight
    bool vertical = false;
    std::int64_t screen_w() const { return vertical ? across : along; }
    std::int64_t screen_h() const { return vertical ? along : across; }
    // A point of the box, in pixels along and across the text, on the screen.
    std::int64_t sx(std::int64_t a, std::int64_t c) const { return vertical ? left + c : left + a; }
    std::int64_t sy(std::int64_t a, std::int64_t c) const { return vertical ? top + along - 1 - a : top + c; }
};

// The box of `text` justified at page point (x, y): left/top put the box's
// first column/row at the point, right/bottom its last, centre its middle.
Placement place(const Style& style, std::int64_t x, std::int64_t y, std::string_view text, HorizJustify horiz,
                VertJustify vert);

// Calls fn(x1, y1, x2, y2) for each filled rectangle (inclusive, screen
// coordinates) of a bitmap text, skipping glyphs wholly outside `clip`.
template <class Fn>
void for_each_dot_run(const Style& st, const Placement& p, std::string_view text, const ClipRect& clip, Fn&& fn);

// Calls fn(x1, y1, x2, y2) for each stroke segment (screen coordinates, may
// lie far outside the screen) of a stroked text, skipping glyphs wholly
// outside `clip`.
template <class Fn>
void for_each_segment(const Style& st, const Placement& p, std::string_view text, const ClipRect& clip, Fn&& fn);

// ---------------------------------------------------------------------------

namespace layout_detail {
// Whether the glyph spanning along-pixels [a0, a1] can touch the clip.
inline bool glyph_visible(const Placement& p, std::int64_t a0, std::int64_t a1, const ClipRect& clip) {
    std::int64_t x0 = p.sx(a0, 0), x1 = p.sx(a1, p.across - 1);
    std::int64_t y0 = p.sy(a0, 0), y1 = p.sy(a1, p.across - 1);
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return x1 >= clip.x1 && x0 <= clip.x2 && y1 >= clip.y1 && y0 <= clip.y2;
}
const std::uint8_t* bitmap_glyph(unsigned char code);
}  // namespace layout_detail

template <class Fn>
void for_each_dot_run(const Style& st, const Placement& p, std::string_view text, const ClipRect& clip, Fn&& fn) {
    std::int64_t col = 0;  // dot column of the glyph's left edge
    for (char ch : text) {
        const std::int64_t a_first = st.along_px(col), a_end = st.along_px(col + 8);
        if (a_end > a_first && layout_detail::glyph_visible(p, a_first, a_end - 1, clip)) {
            const std::uint8_t* rows = layout_detail::bitmap_glyph(static_cast<unsigned char>(ch));
            for (int r = 0; r < 8; ++r) {
                const std::int64_t c0 = st.across_px(r), c1 = st.across_px(r + 1) - 1;
                if (c1 < c0 || rows[r] == 0) continue;
                for (int b = 0; b < 8;) {
                    if (!(rows[r] & (0x80 >> b))) { ++b; continue; }
                    int e = b;
                    while (e + 1 < 8 && (rows[r] & (0x80 >> (e + 1)))) ++e;
                    const std::int64_t a0 = st.along_px(col + b), a1 = st.along_px(col + e + 1) - 1;
                    if (a1 >= a0) {
                        std::int64_t x1 = p.sx(a0, c0), y1 = p.sy(a0, c0), x2 = p.sx(a1, c1), y2 = p.sy(a1, c1);
                        fn(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
                    }
                    b = e + 1;
                }
            }
        }
        col += 8;
    }
}

template <class Fn>
void for_each_segment(const Style& st, const Placement& p, std::string_view text, const ClipRect& clip, Fn&& fn) {
    const StrokeFont& f = *st.font;
    std::int64_t pen = 0;  // units along the text
    const std::int64_t last_a = p.along - 1, last_c = p.across - 1;
    for (char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        const int adv = f.advance(code);
        const auto pts = f.glyph(code);
        if (!pts.empty() && layout_detail::glyph_visible(p, st.along_px(pen), std::min(st.along_px(pen + adv), last_a), clip)) {
            bool have = false;
            std::int64_t px = 0, py = 0;
            for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
                if (pts[i] == kStrokeCommand) {
                    if (pts[i + 1] == kGlyphEnd) break;
                    have = false;
                    continue;
                }
                const std::int64_t a = std::min(st.along_px(pen + pts[i]), last_a);
                const std::int64_t c = std::min(st.across_px(f.ascent + static_cast<std::int8_t>(pts[i + 1])), last_c);
                const std::int64_t x = p.sx(a, c), y = p.sy(a, c);
                if (have) fn(px, py, x, y);
                px = x;
                py = y;
                have = true;
            }
        }
        pen += adv;
    }
}

}  // namespace graph::detail
