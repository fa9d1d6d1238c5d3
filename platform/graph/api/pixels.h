// The single pixels, whole in a header: putpixel and getpixel are what
// classic programs call by the hundred thousand, and their C names (the
// classic interface) take this body itself instead of jumping on to the
// C++ entry point, a hop that cost the call a fifth of its time. The
// traced calls, and the calls before the program's context exists, go the
// cold way (pages.cpp).
#pragma once

#include "../driver/trace.h"
#include "../state/context.h"

#include <cstdint>

namespace graph::detail {

// With their trace lines, and before the program's context exists: out of
// the way of the calls that are not traced, which then keep their
// arguments in registers and save none.
[[gnu::cold, gnu::noinline]] void slow_putpixel(int x, int y, int color);
[[gnu::cold, gnu::noinline]] int slow_getpixel(int x, int y);

// A true-colour page's pixel, or a COLOR value on a palette page (its
// pixel value worked out of line): reached by a tail call, so the classic
// case keeps its registers. (sx, sy) is on the page and inside the clip.
[[gnu::cold, gnu::noinline]] void put_wide_pixel(Context& ctx, long long sx, long long sy, int color);
[[gnu::cold, gnu::noinline]] int get_wide_pixel(const Context& ctx, long long sx, long long sy);

// Written out rather than through the canvas, whose clip costs a single
// pixel more than the rest of the call: the page's bounds in two unsigned
// compares, and the viewport's, when it clips, in two more.
inline bool pixel_on_page(const Context& ctx, long long sx, long long sy) {
    return static_cast<std::uint64_t>(sx) < static_cast<std::uint64_t>(ctx.pages.width()) &&
           static_cast<std::uint64_t>(sy) < static_cast<std::uint64_t>(ctx.pages.height());
}

inline std::size_t pixel_offset(const Context& ctx, long long sx, long long sy) {
    return static_cast<std::size_t>(sy) * static_cast<std::size_t>(ctx.pages.width()) + static_cast<std::size_t>(sx);
}

// The pixels without their trace lines. Drawing with graphics closed sets
// -1 (grNoInitGraph) and draws nothing; getpixel reads the page whatever
// the viewport clips.
inline void put_pixel(Context& ctx, int x, int y, int color) {
    if (!ctx.open_mode.is_open()) [[unlikely]] return ctx.registry.fail(grNoInitGraph);
    const ViewPort& vp = ctx.draw.viewport();
    const long long sx = static_cast<long long>(vp.x1) + x, sy = static_cast<long long>(vp.y1) + y;
    if (!pixel_on_page(ctx, sx, sy)) return;
    if (vp.clip && ((x | y) < 0 || sx > vp.x2 || sy > vp.y2)) return;
    if (((color & kRgbFlag) == kRgbFlag) | ctx.pages.true_colour()) [[unlikely]]
        return put_wide_pixel(ctx, sx, sy, color);
    ctx.pages.active_pixels()[pixel_offset(ctx, sx, sy)] = static_cast<std::uint8_t>(color) & ctx.pages.colour_mask();
    ctx.pixels_changed();
}

inline int get_pixel(Context& ctx, int x, int y) {
    if (!ctx.open_mode.is_open()) [[unlikely]] {
        ctx.registry.fail(grNoInitGraph);
        return 0;
    }
    const ViewPort& vp = ctx.draw.viewport();
    const long long sx = static_cast<long long>(vp.x1) + x, sy = static_cast<long long>(vp.y1) + y;
    if (!pixel_on_page(ctx, sx, sy)) return 0;
    if (ctx.pages.true_colour()) [[unlikely]] return get_wide_pixel(ctx, sx, sy);
    return ctx.pages.active_pixels()[pixel_offset(ctx, sx, sy)];
}

// putpixel and getpixel: what graph::putpixel and the C putpixel both are.
inline void putpixel_call(int x, int y, int color) {
    Context* const ctx = g_context;
    if (!ctx || trace::on()) [[unlikely]] return slow_putpixel(x, y, color);
    put_pixel(*ctx, x, y, color);
}

inline int getpixel_call(int x, int y) {
    Context* const ctx = g_context;
    if (!ctx || trace::on()) [[unlikely]] return slow_getpixel(x, y);
    return get_pixel(*ctx, x, y);
}

}  // namespace graph::detail
