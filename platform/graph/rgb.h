// Colours as a device shows or prints them: 8 bits per component, made
// from the 6-bit levels of the colour registers in one place.
#pragma once

#include <array>
#include <cstdint>

namespace graph::detail {

using Rgb = std::array<std::uint8_t, 3>;
// The colour of every pixel value.
using RgbTable = std::array<Rgb, 256>;

// A DAC level 0..63 (higher bits ignored) as an 8-bit component: rounded to
// the nearest of level * 255 / 63, so 0 and 63 are black and full and the
// steps in between are even (32 gives 130). The window, the printer and the
// tests all take their colours from this.
constexpr std::uint8_t level_to_8bit(std::uint8_t level) {
    return static_cast<std::uint8_t>(((level & 63) * 255 + 31) / 63);
}

// A colour as a true-colour page holds it: 0x00BBGGRR.
constexpr std::uint32_t packed(const Rgb& c) {
    return std::uint32_t{c[0]} | std::uint32_t{c[1]} << 8 | std::uint32_t{c[2]} << 16;
}

// The first of the 16 classic numbers whose colour in the table is rgb
// (packed); -1 where none is.
constexpr int classic_number(const RgbTable& t, std::uint32_t rgb) {
    for (int i = 0; i < 16; ++i)
        if (packed(t[static_cast<std::size_t>(i)]) == rgb) return i;
    return -1;
}

// The first of the table's n values whose colour lies nearest (r, g, b),
// by the sum of squared differences: what a colour asked for draws in a
// palette mode.
constexpr int nearest_value(const RgbTable& rgb, int n, int r, int g, int b) {
    int best = 0;
    long best_d = -1;
    for (int v = 0; v < n; ++v) {
        const Rgb& c = rgb[static_cast<std::size_t>(v)];
        const long dr = c[0] - r, dg = c[1] - g, db = c[2] - b;
        const long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) best = v, best_d = d;
    }
    return best;
}

}  // namespace graph::detail
