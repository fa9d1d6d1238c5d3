// Images in the classic sizes: a 6-byte header and the rows packed at the
// open mode's colour depth (image_layout.h). The buffers come from the
// program, so every size is checked here before a pixel moves.
#include "entry.h"

#include "../driver/trace.h"
#include "../image_layout.h"

#include <limits>
#include <utility>

namespace graph {

using namespace detail;

namespace {

constexpr std::size_t kHeader = image_layout::kHeader;
constexpr i64 kMaxSide = image_layout::kMaxSide;

struct Rect {
    i64 l, t, r, b;
    i64 w() const { return r - l + 1; }
    i64 h() const { return b - t + 1; }
};

Rect sorted(int left, int top, int right, int bottom) {
    i64 l = left, t = top, r = right, b = bottom;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

bool fits_header(const Rect& rc) { return rc.w() <= kMaxSide && rc.h() <= kMaxSide; }

// The depth images are taken at: the open mode's, 8 bits when none is open.
int open_bits(const Context& ctx) {
    if (ctx.pages.true_colour()) return 32;
    const int colours = ctx.pages.colours();
    return colours > 0 ? image_layout::bits_for(colours) : 8;
}

std::size_t bytes_for(const Rect& rc, int bits) {
    return image_layout::bytes(static_cast<std::size_t>(rc.w()), static_cast<std::size_t>(rc.h()), bits);
}

}  // namespace

std::size_t image_layout::bytes(std::size_t w, std::size_t h) { return bytes(w, h, open_bits(context())); }

unsigned imagesize(int left, int top, int right, int bottom) {
    Context& ctx = context();
    const Rect rc = sorted(left, top, right, bottom);
    // 6 + 65535 x 65535 bytes at most in a palette mode, within an
    // unsigned; four times that in a true-colour mode, which may not be.
    unsigned size = 0;
    const std::size_t bytes = fits_header(rc) ? bytes_for(rc, open_bits(ctx)) : 0;
    if (fits_header(rc) && bytes <= std::numeric_limits<unsigned>::max()) size = static_cast<unsigned>(bytes);
    else ctx.registry.fail(grError);
    if (trace::on()) trace::Line("imagesize").arg(left).arg(top).arg(right).arg(bottom).ret(size);
    return size;
}

void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer) {
    Context& ctx = context();
    const Rect rc = sorted(left, top, right, bottom);
    const int bits = open_bits(ctx);
    if (!fits_header(rc) || buffer.size() < bytes_for(rc, bits)) {
        ctx.registry.fail(grError);
    } else if (graphics_open(ctx)) {
        const auto w = static_cast<std::size_t>(rc.w()), h = static_cast<std::size_t>(rc.h());
        image_layout::write_header(buffer.data(), w, h, bits);
        const Origin o = origin(ctx);
        if (bits == 32) read_image32(canvas32(ctx), o.x + rc.l, o.y + rc.t, w, h, buffer.data() + kHeader);
        else read_packed(canvas(ctx), o.x + rc.l, o.y + rc.t, w, h, bits, buffer.data() + kHeader);
    }
    if (trace::on())
        trace::Line("getimage").arg(left).arg(top).arg(right).arg(bottom).image(static_cast<int>(rc.w()),
                                                                              static_cast<int>(rc.h()));
}

namespace {

// A sprite 8 pixels wide in 16 colours put by copy or exclusive or, whole
// inside the clip: straight to put_sprite8, with no more looked at than it
// needs (a true-colour page's canvas takes none: see Context::canvas).
// True when it was put.
bool put_sprite_at(Context& ctx, int x, int y, std::span<const std::uint8_t> buffer, int op) {
    const std::uint8_t* const b = buffer.data();
    if (buffer.size() < kHeader || b[0] != 7 || b[1] != 0 || b[4] != 4 || (op != 0 && op != 1) ||
        !ctx.open_mode.is_open())
        return false;
    const int h = (b[2] | (b[3] << 8)) + 1;
    if (buffer.size() < kHeader + 4 * static_cast<std::size_t>(h)) return false;
    const Origin o = origin(ctx);
    if (!put_sprite8(canvas(ctx), o.x + x, o.y + y, b + kHeader, h, static_cast<PutOp>(op))) return false;
    ctx.pixels_changed();
    return true;
}

void put_image_at(Context& ctx, int x, int y, std::span<const std::uint8_t> buffer, int op) {
    if (put_sprite_at(ctx, x, y, buffer, op)) return;
    image_layout::Header head;
    if (buffer.size() >= kHeader) head = image_layout::header_of(buffer.data());
    const int w = static_cast<int>(head.width), h = static_cast<int>(head.height);
    if (buffer.size() < kHeader || !image_layout::valid_bits(head.bits) ||
        buffer.size() < image_layout::bytes(head.width, head.height, head.bits) || op < 0 ||
        op > number(PutOp::Not)) {
        ctx.registry.fail(grError);
    } else if (!graphics_open(ctx)) {
    } else if ((head.bits == 32) != ctx.pages.true_colour()) {
        // True-colour images and palette ones do not mix: their pixels
        // mean different things.
        ctx.registry.fail(grError);
    } else {
        const Origin o = origin(ctx);
        const bool drawn = head.bits == 32 ? put_image32(canvas32(ctx), o.x + x, o.y + y, buffer.data() + kHeader, w, h,
                                                         static_cast<PutOp>(op))
                                           : put_packed(canvas(ctx), o.x + x, o.y + y, buffer.data() + kHeader, w, h,
                                                        head.bits, static_cast<PutOp>(op));
        if (drawn) ctx.pixels_changed();
    }
}

// With its trace line, and before the program's context exists: out of the
// way of the sprites a program puts by the thousand, as for putpixel.
[[gnu::cold, gnu::noinline]] void slow_putimage(int x, int y, std::span<const std::uint8_t> buffer, int op) {
    put_image_at(context(), x, y, buffer, op);
    if (trace::on()) {
        image_layout::Header head;
        if (buffer.size() >= kHeader) head = image_layout::header_of(buffer.data());
        trace::Line("putimage").arg(x).arg(y).image(static_cast<int>(head.width), static_cast<int>(head.height)).arg(op);
    }
}

}  // namespace

void putimage(int x, int y, std::span<const std::uint8_t> buffer, int op) {
    Context* const ctx = g_context;
    if (!ctx || trace::on()) [[unlikely]] return slow_putimage(x, y, buffer, op);
    put_image_at(*ctx, x, y, buffer, op);
}

}  // namespace graph
