/*
 * Checks stroked font data and reads glyphs out of it. parse_stroke_font validates the header, the
 * exact total size and each glyph's strokes once, then leaves spans into the caller's bytes.
 * advance and glyph index those spans without checking them again, so they rely on a StrokeFont
 * filled by a successful parse.
 */
#include "stroke_format.h"

namespace graph::detail {

namespace {

int u16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] | (d[at + 1] << 8); }

// Walks one glyph: every point inside its box, ended by the end command
// before the stroke area runs out.
bool glyph_ok(std::span<const std::uint8_t> strokes, std::size_t at, int advance, int ascent, int descent) {
    // A starting offset past the end skips the loop and fails, so table offsets need no range
    // check of their own.
    for (; at + 1 < strokes.size(); at += 2) {
        const std::uint8_t x = strokes[at];
        const int y = static_cast<std::int8_t>(strokes[at + 1]);
        if (x == kStrokeCommand) {
            if (y == kGlyphEnd) return true;
            if (y != kPenUp) return false;
            continue;
        }
        if (x > advance || y < -ascent || y > descent) return false;
    }
    return false;
}

}  // namespace

int StrokeFont::advance(unsigned char code) const {
    if (code < first || code > last) {
        // Testing code 32 here ends the recursion: the call below is made only when that code is
        // held.
        if (code == ' ' || ' ' < first || ' ' > last) return 0;
        return advance(' ');
    }
    const std::size_t e = static_cast<std::size_t>(code - first) * 3;
    return table[e + 2];
}

std::span<const std::uint8_t> StrokeFont::glyph(unsigned char code) const {
    if (code < first || code > last) return {};
    const std::size_t e = static_cast<std::size_t>(code - first) * 3;
    const int off = table[e] | (table[e + 1] << 8);
    if (off == kNoGlyph) return {};
    // The span runs to the end of the stroke area, not of the glyph, so readers must stop at the
    // end command.
    return strokes.subspan(static_cast<std::size_t>(off));
}

std::size_t stroke_font_size(std::span<const std::uint8_t, kStrokeHeader> header) {
    if (header[0] != 'K' || header[1] != 'S' || header[2] != 'F' || header[3] != '1' || header[9] < header[8])
        return 0;
    // Codes 32..126 with 1000 stroke bytes give 16 + 95 * 3 + 1000 = 1301.
    return kStrokeHeader + static_cast<std::size_t>(header[9] - header[8] + 1) * 3 +
           static_cast<std::size_t>(u16(header, 14));
}

bool parse_stroke_font(std::span<const std::uint8_t> d, StrokeFont& out) {
    if (d.size() < kStrokeHeader) return false;
    if (d[0] != 'K' || d[1] != 'S' || d[2] != 'F' || d[3] != '1') return false;
    // Blanks and control bytes are refused, so a parsed font never has an empty name, which
    // FontStore uses to mark a free slot.
    for (std::size_t i = 4; i < 8; ++i)
        if (d[i] < 0x21 || d[i] > 0x7E) return false;
    // Filled locally so that a failed parse leaves out untouched.
    StrokeFont f;
    f.name.assign(reinterpret_cast<const char*>(d.data() + 4), 4);
    f.first = d[8];
    f.last = d[9];
    f.ascent = d[10];
    f.descent = d[11];
    f.mul = d[12];
    f.div = d[13];
    const std::size_t stroke_bytes = static_cast<std::size_t>(u16(d, 14));
    if (f.last < f.first || f.mul == 0 || f.div == 0 || f.ascent > 127 || f.descent > 127 ||
        f.ascent + f.descent == 0)
        return false;
    const std::size_t table_bytes = static_cast<std::size_t>(f.last - f.first + 1) * 3;
    if (d.size() != kStrokeHeader + table_bytes + stroke_bytes) return false;
    f.table = d.subspan(kStrokeHeader, table_bytes);
    f.strokes = d.subspan(kStrokeHeader + table_bytes);
    for (std::size_t e = 0; e < table_bytes; e += 3) {
        const int off = f.table[e] | (f.table[e + 1] << 8);
        if (off == kNoGlyph) continue;
        if (!glyph_ok(f.strokes, static_cast<std::size_t>(off), f.table[e + 2], f.ascent, f.descent))
            return false;
    }
    out = std::move(f);
    return true;
}

}  // namespace graph::detail
