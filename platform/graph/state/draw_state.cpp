/*
 * Keeps the settings that drawing reads, stored without checks. The line and fill setters also
 * derive the bits in force, so line_bits_ and fill_rows_ must change together with the style they
 * came from. reset() gives every setting its start value, and both it and set_viewport() move the
 * viewport stamp, so that whatever was kept for the old viewport shows as stale.
 */
#include "draw_state.h"

namespace graph::detail {

// The table is static, so the reference stays valid for the whole run. The index is not checked:
// pattern must be 0 to 11, and kUserFill, 12, lies one past the end.
const std::array<std::uint8_t, 8>& builtin_fill(int pattern) {
    static const std::array<std::array<std::uint8_t, 8>, 12> patterns = {{
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
        {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
        {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slashes
        {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // back slashes
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light back slashes
        {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
        {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
        {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
        {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
    }};
    return patterns[static_cast<std::size_t>(pattern)];
}

void DrawState::reset(int width, int height, int colours, int xasp, int yasp) {
    const int maxcolor = colours - 1;
    vp_ = {0, 0, width - 1, height - 1, true};
    // Counted on, not set back to 1: a repeated stamp could match a canvas kept from an earlier
    // mode.
    ++vp_stamp_;
    cpx_ = cpy_ = 0;
    colour_ = maxcolor;
    line_style_ = LineStyle::Solid;
    user_line_pattern_ = 0xFFFF;
    line_bits_ = 0xFFFF;
    thickness_ = 1;
    write_mode_ = WriteMode::Copy;
    fill_pattern_ = 1;
    fill_colour_ = maxcolor;
    fill_rows_ = builtin_fill(1);
    user_fill_.fill(0xFF);
    text_ = TextStyle{};
    user_size_ = UserCharSize{};
    xasp_ = xasp;
    yasp_ = yasp;
    arc_ = {};
}

void DrawState::set_viewport(const ViewPort& vp) {
    vp_ = vp;
    ++vp_stamp_;
    cpx_ = cpy_ = 0;
}

void DrawState::set_line_style(LineStyle style, unsigned pattern, int thickness) {
    static constexpr std::uint16_t kStyleBits[] = {0xFFFF, 0xCCCC, 0xF878, 0xF8F8};
    line_style_ = style;
    user_line_pattern_ = pattern & 0xFFFF;
    // User takes the caller's low 16 bits, so 0x1F0F0 becomes 0xF0F0. Other styles index the table
    // and ignore pattern, though user_line_pattern_ still records it.
    line_bits_ = style == LineStyle::User ? static_cast<std::uint16_t>(pattern & 0xFFFF)
                                          : kStyleBits[static_cast<std::size_t>(style)];
    thickness_ = thickness;
}

void DrawState::set_fill_style(int builtin_pattern, int colour) {
    fill_pattern_ = builtin_pattern;
    fill_colour_ = colour;
    // user_fill_ is left alone, so the last user pattern survives a switch to a built-in one.
    fill_rows_ = builtin_fill(builtin_pattern);
}

void DrawState::set_fill_pattern(const std::array<std::uint8_t, 8>& rows, int colour) {
    user_fill_ = rows;
    fill_rows_ = rows;
    fill_pattern_ = kUserFill;
    fill_colour_ = colour;
}

void DrawState::set_text_style(int font, Direction direction, int charsize) {
    text_.font = font;
    text_.direction = direction;
    text_.charsize = charsize;
}

void DrawState::set_text_justify(HorizJustify horiz, VertJustify vert) {
    text_.horiz = horiz;
    text_.vert = vert;
}

}  // namespace graph::detail
