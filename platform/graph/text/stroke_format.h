// The stroked font format: our own compact layout for vector fonts, written by
// tools/fontconv.py and read by registerfarbgifont. All multi-byte numbers are
// little-endian.
//
//   offset  size  field
//   0       4     magic "KSF1"
//   4       4     internal name, four ASCII characters ("TRIP", "LITT", ...)
//   8       1     first code held
//   9       1     last code held (>= first)
//   10      1     ascent: units from the baseline up to the highest point
//   11      1     descent: units from the baseline down to the lowest point
//   12      1     scale multiplier  } pixels per unit at the design size 4
//   13      1     scale divisor     } are multiplier / divisor (both >= 1)
//   14      2     stroke area size in bytes
//   16      3 n   glyph table, one entry per code first..last:
//                   2 bytes offset of the glyph in the stroke area
//                     (0xFFFF: no strokes), 1 byte advance in units
//   16+3n   ...   stroke area; the data ends exactly here
//
// A glyph is a list of 2-byte points (x, y): x unsigned, 0..advance, from the
// glyph's left edge; y signed, down positive, from the baseline, within
// -ascent..descent. A point whose x byte is 0xFF is a command: y 0 lifts the
// pen (the next point starts a new stroke), y 1 ends the glyph. Codes outside
// first..last, and codes without strokes, advance like code 32 (or not at all
// when 32 is not held).
//
// So every glyph lies inside the box `advance` wide and `ascent + descent`
// high whose top is `ascent` above the baseline; registration checks that.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace graph::detail {

inline constexpr std::size_t kStrokeHeader = 16;
inline constexpr std::uint8_t kStrokeCommand = 0xFF;
inline constexpr std::uint8_t kPenUp = 0, kGlyphEnd = 1;
inline constexpr std::uint16_t kNoGlyph = 0xFFFF;

// A view of checked font data; the bytes must outlive it.
struct StrokeFont {
    std::string name;
    int first = 0, last = 0;
    int ascent = 0, descent = 0;
    int mul = 1, div = 1;
    std::span<const std::uint8_t> table;    // 3 bytes per code
    std::span<const std::uint8_t> strokes;

    int advance(unsigned char code) const;
    // The glyph's points (ending with the end command), or empty.
    std::span<const std::uint8_t> glyph(unsigned char code) const;
};

// The whole size of the font whose header this is, as the header gives it;
// 0 when it is no header of this format. For callers handed bare pointers.
std::size_t stroke_font_size(std::span<const std::uint8_t, kStrokeHeader> header);

// Checks every size and every point of the data; false for anything that is
// not a well-formed font.
bool parse_stroke_font(std::span<const std::uint8_t> data, StrokeFont& out);

}  // namespace graph::detail
