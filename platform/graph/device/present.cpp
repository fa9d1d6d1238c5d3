/*
 * Colours pass through a table filled by build_lut, which convert_frame then reads for each pixel,
 * so the table must be rebuilt whenever the palette changes. Window sizes all rest on
 * display_size: auto_zoom tries factors against it, and choose_zoom uses both to settle a request.
 * fit_rect works separately, from an output size already given. Nothing here keeps state between
 * calls.
 */
#include "present.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace graph::detail {

void build_lut(const RgbTable& rgb, std::uint32_t* lut) {
    for (std::size_t v = 0; v < rgb.size(); ++v)
        lut[v] = 0xFF000000u | (std::uint32_t{rgb[v][0]} << 16) | (std::uint32_t{rgb[v][1]} << 8) | rgb[v][2];
}

void convert_frame(const std::uint8_t* src, std::size_t n, const std::uint32_t* lut,
                   std::uint32_t* dst) {
    // Eight pixel values per load: the one-byte-at-a-time loop spends more on
    // loads and loop control than on the lookups themselves.
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, src + i, sizeof v);
        for (int k = 0; k < 8; ++k) {
            // Byte k of memory sits at bit 8 * k on a little-endian machine and at 56 - 8 * k on a
            // big-endian one, so pixel order holds on both.
            const int shift = std::endian::native == std::endian::little ? 8 * k : 56 - 8 * k;
            dst[i + static_cast<std::size_t>(k)] = lut[(v >> shift) & 0xFF];
        }
    }
    for (; i < n; ++i) dst[i] = lut[src[i]];
}

Size display_size(int width, int height, int xasp, int yasp, int zoom) {
    const auto side = [](long double v) {
        return static_cast<int>(std::clamp<long double>(std::round(v), 1, kMaxSide));
    };
    const long double z = std::max(zoom, 1);
    // With xasp 5 and yasp 6, 320 x 200 at zoom 3 gives 960 x 720.
    const long double stretch = static_cast<long double>(std::max(yasp, 1)) / std::max(xasp, 1);
    return {side(width * z), side(height * z * stretch)};
}

int auto_zoom(int width, int height, int xasp, int yasp, Size room) {
    int zoom = 1;
    for (int z = 2; z <= 64; ++z) {
        const Size d = display_size(width, height, xasp, yasp, z);
        // Sides never shrink as z grows, so the first misfit ends the search; 1 is returned even
        // when it does not fit itself.
        if (d.w > room.w || d.h > room.h) break;
        zoom = z;
    }
    return zoom;
}

ZoomChoice choose_zoom(int option_code, int settings_zoom, int width, int height, int xasp, int yasp,
                       Size room) {
    ZoomChoice c;
    c.asked = option_code > 0 ? option_code : settings_zoom > 0 ? settings_zoom : 0;
    const int automatic = auto_zoom(width, height, xasp, yasp, room);
    if (c.asked == 0) {
        c.zoom = automatic;
    } else {
        const Size d = display_size(width, height, xasp, yasp, c.asked);
        c.clamped = c.asked > 1 && (d.w > room.w || d.h > room.h);
        c.zoom = c.clamped ? automatic : c.asked;
    }
    return c;
}

Rect fit_rect(int width, int height, int xasp, int yasp, Size out) {
    out = {std::max(out.w, 1), std::max(out.h, 1)};
    // The displayed picture is width x (height * yasp / xasp): whichever side
    // of the output is the tighter one is filled.
    const long double shown_h = static_cast<long double>(std::max(height, 1)) * std::max(yasp, 1) / std::max(xasp, 1);
    const long double shown_w = std::max(width, 1);
    Size d = out;
    // Cross-multiplied comparison of the two scales. For 640 x 200 at aspect 5:12, shown_h is 480;
    // an output of 1920 x 1080 is limited by height, giving 1440 x 1080 at x = 240.
    if (out.w * shown_h <= out.h * shown_w)
        d.h = static_cast<int>(std::clamp<long double>(std::round(out.w * shown_h / shown_w), 1, out.h));
    else
        d.w = static_cast<int>(std::clamp<long double>(std::round(out.h * shown_w / shown_h), 1, out.w));
    return {(out.w - d.w) / 2, (out.h - d.h) / 2, d.w, d.h};
}

}  // namespace graph::detail
