// Images: a 4-byte header (width, height, 16-bit little-endian) and one
// byte per pixel, row by row. The buffers come from the program, so every
// size is checked here before a pixel moves.
#include "entry.h"

#include "driver/trace.h"
#include "image_layout.h"

#include <utility>

namespace graph {

using namespace detail;

namespace {

// The local names for the layout's constants keep the size checks here in step with
// image_layout.h.
constexpr std::size_t kHeader = image_layout::kHeader;
constexpr i64 kMaxSide = image_layout::kMaxSide;

// Both edges belong to the rectangle, so l == r is one column wide. The 64-bit fields keep r - l +
// 1 from overflowing for any pair of int corners.
struct Rect {
    i64 l, t, r, b;
    i64 w() const { return r - l + 1; }
    i64 h() const { return b - t + 1; }
};

// Takes the corners in any order. After the swaps w() and h() are at least 1, which is why
// fits_header tests only the upper limit.
Rect sorted(int left, int top, int right, int bottom) {
    i64 l = left, t = top, r = right, b = bottom;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

bool fits_header(const Rect& rc) { return rc.w() <= kMaxSide && rc.h() <= kMaxSide; }

// A 10 x 5 image takes 4 + 50 = 54 bytes. Neither side may be negative, as the cast would turn it
// into a huge size.
std::size_t bytes_for(i64 w, i64 h) { return kHeader + static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    const Rect rc = sorted(left, top, right, bottom);
    unsigned size = 0;
    // The largest image, 65535 x 65535, takes 4294836229 bytes, which still fits a 32-bit
    // unsigned. A rectangle too large for the header leaves size at 0.
    if (fits_header(rc) && bytes_for(rc.w(), rc.h()) <= 0xFFFFFFFFu) size = static_cast<unsigned>(bytes_for(rc.w(), rc.h()));
    else context().registry.fail(grError);
    if (trace::on()) trace::Line("imagesize").arg(left).arg(top).arg(right).arg(bottom).ret(size);
    return size;
}

void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer) {
    Context& ctx = context();
    const Rect rc = sorted(left, top, right, bottom);
    // The buffer is judged before graphics_open is asked, so one that is too small gives grError
    // and stays unwritten.
    if (!fits_header(rc) || buffer.size() < bytes_for(rc.w(), rc.h())) {
        ctx.registry.fail(grError);
    } else if (graphics_open(ctx)) {
        const auto w = static_cast<std::size_t>(rc.w());
        // The low byte goes first: a width of 300 is stored as 44, then 1.
        buffer[0] = static_cast<std::uint8_t>(w & 0xFF);
        buffer[1] = static_cast<std::uint8_t>(w >> 8);
        buffer[2] = static_cast<std::uint8_t>(rc.h() & 0xFF);
        buffer[3] = static_cast<std::uint8_t>(rc.h() >> 8);
        const Origin o = origin(ctx);
        read_image(canvas(ctx), o.x + rc.l, o.y + rc.t, w, static_cast<std::size_t>(rc.h()), buffer.data() + kHeader);
    }
    if (trace::on())
        trace::Line("getimage").arg(left).arg(top).arg(right).arg(bottom).image(static_cast<int>(rc.w()),
                                                                              static_cast<int>(rc.h()));
}

void putimage(int x, int y, std::span<const std::uint8_t> buffer, int op) {
    Context& ctx = context();
    int w = 0, h = 0;
    // A buffer shorter than the header is never read; w and h then stay 0 for the trace.
    if (buffer.size() >= kHeader) {
        w = buffer[0] | (buffer[1] << 8);
        h = buffer[2] | (buffer[3] << 8);
    }
    if (buffer.size() < kHeader || buffer.size() < bytes_for(w, h) || op < 0 || op > number(PutOp::Not)) {
        ctx.registry.fail(grError);
    } else if (graphics_open(ctx) && w > 0 && h > 0) {
        const Origin o = origin(ctx);
        if (put_image(canvas(ctx), o.x + x, o.y + y, buffer.data() + kHeader, w, h, static_cast<PutOp>(op)))
            ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("putimage").arg(x).arg(y).image(w, h).arg(op);
}

}  // namespace graph
