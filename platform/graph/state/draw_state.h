// The drawing settings of the open mode: viewport and current position,
// colour, line and fill styles, text style, aspect ratio and the last arc.
// initgraph and setgraphmode put them back to their defaults; the entry
// points check what a program hands them before it reaches a setter here.
#pragma once

#include "../graph.h"
#include "../styles.h"

#include <array>
#include <cstdint>

namespace graph::detail {

constexpr int kUserFill = 12;

// The fill pattern bytes for a built-in pattern 0..11.
const std::array<std::uint8_t, 8>& builtin_fill(int pattern);

// What settextstyle and settextjustify set.
struct TextStyle {
    int font = 0;
    Direction direction = Direction::Horizontal;
    int charsize = 1;
    HorizJustify horiz = HorizJustify::Left;
    VertJustify vert = VertJustify::Top;
};

// The factors of setusercharsize.
struct UserCharSize {
    int mx = 1, dx = 1, my = 1, dy = 1;
};

class DrawState {
public:
    // The defaults of a freshly started mode.
    void reset(int width, int height, int colours, int xasp, int yasp);

    // The viewport, in page coordinates; setting it moves the position to (0, 0).
    const ViewPort& viewport() const { return vp_; }
    void set_viewport(const ViewPort& vp);
    // Moves on whenever the viewport is set: what a canvas kept for it
    // compares.
    std::uint64_t viewport_stamp() const { return vp_stamp_; }

    // The current position, viewport-relative.
    int x() const { return cpx_; }
    int y() const { return cpy_; }
    void move_to(int x, int y) {
        cpx_ = x;
        cpy_ = y;
    }

    int colour() const { return colour_; }
    void set_colour(int colour) { colour_ = colour; }

    LineStyle line_style() const { return line_style_; }
    unsigned line_pattern() const { return user_line_pattern_; }  // as last given
    std::uint16_t line_bits() const { return line_bits_; }        // the pattern in force
    int thickness() const { return thickness_; }
    void set_line_style(LineStyle style, unsigned pattern, int thickness);

    WriteMode write_mode() const { return write_mode_; }
    void set_write_mode(WriteMode mode) { write_mode_ = mode; }

    int fill_pattern() const { return fill_pattern_; }
    int fill_colour() const { return fill_colour_; }
    const std::array<std::uint8_t, 8>& fill_rows() const { return fill_rows_; }  // the pattern in force
    const std::array<std::uint8_t, 8>& user_fill() const { return user_fill_; }  // as setfillpattern last set it
    void set_fill_style(int builtin_pattern, int colour);
    void set_fill_pattern(const std::array<std::uint8_t, 8>& rows, int colour);

    const TextStyle& text() const { return text_; }
    void set_text_style(int font, Direction direction, int charsize);
    void set_text_justify(HorizJustify horiz, VertJustify vert);
    const UserCharSize& user_char_size() const { return user_size_; }
    void set_user_char_size(const UserCharSize& size) { user_size_ = size; }

    int xasp() const { return xasp_; }
    int yasp() const { return yasp_; }
    void set_aspect(int xasp, int yasp) {
        xasp_ = xasp;
        yasp_ = yasp;
    }

    const ArcCoords& arc() const { return arc_; }
    void set_arc(const ArcCoords& arc) { arc_ = arc; }

private:
    ViewPort vp_{};
    std::uint64_t vp_stamp_ = 1;
    int cpx_ = 0, cpy_ = 0;
    int colour_ = 0;
    LineStyle line_style_ = LineStyle::Solid;
    unsigned user_line_pattern_ = 0xFFFF;
    std::uint16_t line_bits_ = 0xFFFF;
    int thickness_ = 1;
    WriteMode write_mode_ = WriteMode::Copy;
    int fill_pattern_ = 1;
    int fill_colour_ = 0;
    std::array<std::uint8_t, 8> fill_rows_{};
    std::array<std::uint8_t, 8> user_fill_{};
    TextStyle text_{};
    UserCharSize user_size_{};
    int xasp_ = 10000, yasp_ = 10000;
    ArcCoords arc_{};
};

}  // namespace graph::detail
