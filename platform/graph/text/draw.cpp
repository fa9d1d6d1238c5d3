#include "draw.h"

#include "../raster/raster.h"
#include "layout.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace graph::detail {

namespace {

// plot_line takes ints; a stroke of a huge user size can reach beyond
// them, so such a segment is first cut to the clip rectangle here.
bool cut_to(const ClipRect& c, double& x1, double& y1, double& x2, double& y2) {
    // Parametric clipping: t runs from 0 at the first end to 1 at the second, and each side of the
    // clip narrows the span t0..t1 still inside. With a left edge of 0, a segment from x -100 to
    // 100 has p -200 and q -100, so t0 becomes 0.5 and the new start lies at x 0.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - c.x1, c.x2 - x1, y1 - c.y1, c.y2 - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // Both new ends derive from the old first end, so x1 and y1 are overwritten last.
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

// With both ends within this bound, coordinate differences stay at or below 2^29 and fit an int.
constexpr std::int64_t kSafe = 1 << 28;

// Each glyph row byte as a mask of its 8 pixels in memory order (bit 7
// first): 0xFF where a dot is, 0 elsewhere.
constexpr std::array<std::uint64_t, 256> kDotMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned k = 0; k < 8; ++k) {
            const unsigned byte = std::endian::native == std::endian::little ? k : 7 - k;
            if ((bits >> (7 - k)) & 1) masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    return masks;
}();

}  // namespace

template <typename P>
bool draw_text(const BasicCanvas<P>& canvas, const Style& st, const Placement& p, std::string_view text,
               std::uint32_t colour) {
    const ClipRect& clip = canvas.clip;
    if (text.empty() || clip.x1 > clip.x2 || clip.y1 > clip.y2) return false;
    if (!st.font && !st.vertical && !p.vertical && st.nx == st.dx && st.ny == st.dy && p.left >= clip.x1 &&
        p.top >= clip.y1 && p.left + p.along - 1 <= clip.x2 && p.top + p.across - 1 <= clip.y2) {
        // Unscaled, level and inside the clip, as most text is: each dot is
        // one pixel at its place in the box. The general loop below works out
        // the same pixels through a division for each run of dots.
        // A glyph row is one word of the page, its dots a mask over it.
        P* const first = canvas.row(static_cast<int>(p.top)) + static_cast<std::size_t>(p.left);
        if constexpr (sizeof(P) != 1) {  // true colour: a glyph row is eight pixels
            for (std::size_t i = 0; i < text.size(); ++i) {
                const std::uint8_t* rows = layout_detail::bitmap_glyph(static_cast<unsigned char>(text[i]));
                P* glyph = first + 8 * i;
                for (int r = 0; r < 8; ++r, glyph += canvas.stride)
                    for (int k = 0; k < 8; ++k)
                        if ((rows[r] >> (7 - k)) & 1) glyph[k] = colour;
            }
            return true;
        }
        const std::uint64_t ink = static_cast<std::uint8_t>(colour) * 0x0101010101010101u;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::uint8_t* rows = layout_detail::bitmap_glyph(static_cast<unsigned char>(text[i]));
            P* glyph = first + 8 * i;
            for (int r = 0; r < 8; ++r, glyph += canvas.stride) {
                if (rows[r] == 0) continue;
                const std::uint64_t dots = kDotMasks[rows[r]];
                std::uint64_t word;
                std::memcpy(&word, glyph, 8);
                word = (word & ~dots) | (ink & dots);
                std::memcpy(glyph, &word, 8);
            }
        }
        return true;
    }
    if (!st.font) {
        for_each_dot_run(st, p, text, clip, [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
            x1 = std::max<std::int64_t>(x1, clip.x1);
            y1 = std::max<std::int64_t>(y1, clip.y1);
            x2 = std::min<std::int64_t>(x2, clip.x2);
            y2 = std::min<std::int64_t>(y2, clip.y2);
            if (x1 > x2 || y1 > y2) return;
            for (std::int64_t row = y1; row <= y2; ++row)
                fill_run(canvas.row(static_cast<int>(row)) + static_cast<std::size_t>(x1),
                         static_cast<std::size_t>(x2 - x1 + 1), colour);
        });
    } else {
        for_each_segment(st, p, text, clip, [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
            const bool far = std::llabs(x1) > kSafe || std::llabs(y1) > kSafe || std::llabs(x2) > kSafe || std::llabs(y2) > kSafe;
            if (!far) {
                plot_line(canvas, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), colour);
                return;
            }
            double a = static_cast<double>(x1), b = static_cast<double>(y1), c = static_cast<double>(x2), d = static_cast<double>(y2);
            if (!cut_to(clip, a, b, c, d)) return;
            plot_line(canvas, static_cast<int>(std::lround(a)), static_cast<int>(std::lround(b)),
                      static_cast<int>(std::lround(c)), static_cast<int>(std::lround(d)), colour);
        });
    }
    return true;
}

template bool draw_text(const Canvas&, const Style&, const Placement&, std::string_view, std::uint32_t);
template bool draw_text(const Canvas32&, const Style&, const Placement&, std::string_view, std::uint32_t);

}  // namespace graph::detail
