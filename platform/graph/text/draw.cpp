#include "draw.h"

#include "../raster/raster.h"
#include "layout.h"

#include <cmath>
#include <cstring>

namespace graph::detail {

namespace {

// plot_line_clipped takes ints; a stroke of a huge user size can reach beyond
// them, so such a segment is first cut to the clip rectangle here.
bool cut_to(const ClipRect& c, double& x1, double& y1, double& x2, double& y2) {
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
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

constexpr std::int64_t kSafe = 1 << 28;

}  // namespace

void draw_text(int x, int y, std::string_view text) {
    State& s = S();
    if (!s.act) s.act = page_pixels(s.active);
    if (!s.act || text.empty()) return;
    const Style st = current_style();
    const Placement p = place(st, to_screen_x(x), to_screen_y(y), text);
    ClipRect clip = clip_rect();
    // Clipping off still keeps to the page.
    clip.x1 = std::max(clip.x1, 0);
    clip.y1 = std::max(clip.y1, 0);
    clip.x2 = std::min(clip.x2, s.width - 1);
    clip.y2 = std::min(clip.y2, s.height - 1);
    if (clip.x1 > clip.x2 || clip.y1 > clip.y2) return;
    const auto colour = static_cast<std::uint8_t>(s.color & s.colour_mask);
    if (!st.font) {
        std::uint8_t* px = s.act;
        const auto width = static_cast<std::size_t>(s.width);
        for_each_dot_run(st, p, text, clip, [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
            x1 = std::max<std::int64_t>(x1, clip.x1);
            y1 = std::max<std::int64_t>(y1, clip.y1);
            x2 = std::min<std::int64_t>(x2, clip.x2);
            y2 = std::min<std::int64_t>(y2, clip.y2);
            if (x1 > x2 || y1 > y2) return;
            for (std::int64_t row = y1; row <= y2; ++row)
                std::memset(px + static_cast<std::size_t>(row) * width + static_cast<std::size_t>(x1), colour,
                            static_cast<std::size_t>(x2 - x1 + 1));
        });
    } else {
        for_each_segment(st, p, text, clip, [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
            const bool far = std::llabs(x1) > kSafe || std::llabs(y1) > kSafe || std::llabs(x2) > kSafe || std::llabs(y2) > kSafe;
            if (!far) {
                plot_line_clipped(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), colour, clip);
                return;
            }
            double a = static_cast<double>(x1), b = static_cast<double>(y1), c = static_cast<double>(x2), d = static_cast<double>(y2);
            if (!cut_to(clip, a, b, c, d)) return;
            plot_line_clipped(static_cast<int>(std::lround(a)), static_cast<int>(std::lround(b)),
                              static_cast<int>(std::lround(c)), static_cast<int>(std::lround(d)), colour, clip);
        });
    }
    pixels_changed();
}

}  // namespace graph::detail
