// Images: a 4-byte header (width, height, 16-bit little-endian) and one
// byte per pixel, row by row.
#include "raster.h"

#include "../driver/trace.h"
#include "../image_layout.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace graph::detail {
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

std::size_t bytes_for(i64 w, i64 h) { return kHeader + static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }

std::uint64_t broadcast(std::uint8_t b) { return 0x0101010101010101ull * b; }

// The operations on any width of pixels: d = op(d, s) with mask m. By
// reference, so no wide value crosses a call.
struct MaskedCopy {
    template <typename T> void operator()(T& d, const T& s, const T& m) const { d = s & m; }
};
struct XorOp {
    template <typename T> void operator()(T& d, const T& s, const T& m) const { d ^= s & m; }
};
struct OrOp {
    template <typename T> void operator()(T& d, const T& s, const T& m) const { d |= s & m; }
};
struct AndOp {
    template <typename T> void operator()(T& d, const T& s, const T&) const { d &= s; }
};
struct NotOp {
    template <typename T> void operator()(T& d, const T& s, const T& m) const { d = ~s & m; }
};

// Bytes up to the next 32-byte boundary of p (at most n): image rows
// follow a 4-byte header, and loads that straddle cache lines cost more
// than one overlapping move that lines them up.
inline std::size_t lead_in(const std::uint8_t* p, std::size_t n) {
    return std::min(n, (32 - (reinterpret_cast<std::uintptr_t>(p) & 31)) & 31);
}

// dst = op(dst, src) over [i, end) of a row, 8 and then 1 at a time.
template <typename Op>
[[gnu::always_inline]] inline void combine_narrow(std::uint8_t* dst, const std::uint8_t* src, std::size_t i,
                                                  std::size_t end, Op op, std::uint64_t m) {
    for (; i + 8 <= end; i += 8) {
        std::uint64_t d, s;
        std::memcpy(&d, dst + i, 8);
        std::memcpy(&s, src + i, 8);
        op(d, s, m);
        std::memcpy(dst + i, &d, 8);
    }
    for (; i < end; ++i) {
        std::uint64_t d = dst[i];
        const std::uint64_t s = src[i];
        op(d, s, m);
        dst[i] = static_cast<std::uint8_t>(d);
    }
}

// dst = op(dst, src) over n pixels, 32 at a time. (Lining up either side
// first costs more than it saves: the lead-in's length differs per row.)
// Callers clip.
template <typename Op>
[[gnu::always_inline]] inline void combine(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, Op op,
                                           std::uint64_t m) {
    const Wide mw = {m, m, m, m};
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        Wide d, s;
        std::memcpy(&d, dst + i, sizeof d);
        std::memcpy(&s, src + i, sizeof s);
        op(d, s, mw);
        std::memcpy(dst + i, &d, sizeof d);
    }
    combine_narrow(dst, src, i, n, op, m);
}

template <typename Op>
[[gnu::always_inline]] inline void rows_loop(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src,
                                             std::size_t src_stride, std::size_t n, std::size_t rows, Op op,
                                             std::uint64_t m) {
    for (std::size_t r = 0; r < rows; ++r, dst += dst_stride, src += src_stride) combine(dst, src, n, op, m);
}

// Puts rows of the image with one operation. Callers clip.
template <typename Op>
void put_rows_plain(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src, std::size_t src_stride,
                    std::size_t n, std::size_t rows, Op op, std::uint64_t m) {
    rows_loop(dst, dst_stride, src, src_stride, n, rows, op, m);
}

#ifdef KALEIDO_WIDE_ROWS
template <typename Op>
KALEIDO_AVX2 void put_rows_avx2(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src,
                                std::size_t src_stride, std::size_t n, std::size_t rows, Op op, std::uint64_t m) {
    rows_loop(dst, dst_stride, src, src_stride, n, rows, op, m);
}

// A plain copy in 32-byte moves from where the source is aligned, the
// first and last overlapping their neighbours (memcpy spends more deciding
// how to copy a row than copying it).
KALEIDO_AVX2 void copy_rows_avx2(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src,
                                 std::size_t src_stride, std::size_t n, std::size_t rows) {
    for (std::size_t r = 0; r < rows; ++r, dst += dst_stride, src += src_stride) {
        if (n < 32) {
            std::memcpy(dst, src, n);
            continue;
        }
        std::memcpy(dst, src, 32);
        for (std::size_t i = lead_in(src, n); i + 32 <= n; i += 32) std::memcpy(dst + i, src + i, 32);
        std::memcpy(dst + n - 32, src + n - 32, 32);
    }
}
#endif

template <typename Op>
void put_rows(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src, std::size_t src_stride,
              std::size_t n, std::size_t rows, Op op, std::uint64_t m) {
#ifdef KALEIDO_WIDE_ROWS
    if (has_avx2()) return put_rows_avx2(dst, dst_stride, src, src_stride, n, rows, op, m);
#endif
    put_rows_plain(dst, dst_stride, src, src_stride, n, rows, op, m);
}

void copy_rows(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src, std::size_t src_stride,
               std::size_t n, std::size_t rows) {
#ifdef KALEIDO_WIDE_ROWS
    if (has_avx2()) return copy_rows_avx2(dst, dst_stride, src, src_stride, n, rows);
#endif
    for (std::size_t r = 0; r < rows; ++r, dst += dst_stride, src += src_stride) std::memcpy(dst, src, n);
}

void put_block(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src, std::size_t src_stride,
               std::size_t n, std::size_t rows, PutOp op, std::uint8_t mask) {
    const std::uint64_t m = broadcast(mask);
    switch (op) {
    case PutOp::Copy:
        if (mask == 0xFF) copy_rows(dst, dst_stride, src, src_stride, n, rows);
        else put_rows(dst, dst_stride, src, src_stride, n, rows, MaskedCopy{}, m);
        break;
    case PutOp::Xor: put_rows(dst, dst_stride, src, src_stride, n, rows, XorOp{}, m); break;
    case PutOp::Or: put_rows(dst, dst_stride, src, src_stride, n, rows, OrOp{}, m); break;
    case PutOp::And: put_rows(dst, dst_stride, src, src_stride, n, rows, AndOp{}, m); break;
    case PutOp::Not: put_rows(dst, dst_stride, src, src_stride, n, rows, NotOp{}, m); break;
    }
}

}  // namespace
}  // namespace graph::detail

namespace graph {

using namespace detail;

unsigned imagesize(int left, int top, int right, int bottom) {
    const Rect rc = sorted(left, top, right, bottom);
    unsigned size = 0;
    if (fits_header(rc) && bytes_for(rc.w(), rc.h()) <= 0xFFFFFFFFu) size = static_cast<unsigned>(bytes_for(rc.w(), rc.h()));
    else fail(-11);
    if (trace::on()) trace::Line("imagesize").arg(left).arg(top).arg(right).arg(bottom).ret(size);
    return size;
}

void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer) {
    const Rect rc = sorted(left, top, right, bottom);
    if (!fits_header(rc) || buffer.size() < bytes_for(rc.w(), rc.h())) {
        fail(-11);
    } else if (can_draw()) {
        const State& s = S();
        const auto w = static_cast<std::size_t>(rc.w());
        buffer[0] = static_cast<std::uint8_t>(w & 0xFF);
        buffer[1] = static_cast<std::uint8_t>(w >> 8);
        buffer[2] = static_cast<std::uint8_t>(rc.h() & 0xFF);
        buffer[3] = static_cast<std::uint8_t>(rc.h() >> 8);
        std::uint8_t* out = buffer.data() + kHeader;
        std::memset(out, 0, w * static_cast<std::size_t>(rc.h()));  // off-screen pixels read as 0
        const i64 l = screen_x(static_cast<int>(rc.l)), t = screen_y(static_cast<int>(rc.t));
        const i64 x1 = std::max<i64>(l, 0), x2 = std::min<i64>(l + rc.w() - 1, s.width - 1);
        const i64 y1 = std::max<i64>(t, 0), y2 = std::min<i64>(t + rc.h() - 1, s.height - 1);
        for (i64 y = y1; y <= y2 && x1 <= x2; ++y)
            std::memcpy(out + static_cast<std::size_t>(y - t) * w + static_cast<std::size_t>(x1 - l),
                        row_ptr(static_cast<int>(y)) + x1, static_cast<std::size_t>(x2 - x1 + 1));
    }
    if (trace::on())
        trace::Line("getimage").arg(left).arg(top).arg(right).arg(bottom).image(static_cast<int>(rc.w()),
                                                                              static_cast<int>(rc.h()));
}

void putimage(int x, int y, std::span<const std::uint8_t> buffer, int op) {
    int w = 0, h = 0;
    if (buffer.size() >= kHeader) {
        w = buffer[0] | (buffer[1] << 8);
        h = buffer[2] | (buffer[3] << 8);
    }
    if (buffer.size() < kHeader || buffer.size() < bytes_for(w, h) || op < 0 || op > static_cast<int>(PutOp::Not)) {
        fail(-11);
    } else if (can_draw() && w > 0 && h > 0) {
        const State& s = S();
        const ClipRect clip = clip_rect();
        const i64 l = screen_x(x), t = screen_y(y);
        const i64 x1 = std::max<i64>(l, clip.x1), x2 = std::min<i64>(l + w - 1, clip.x2);
        const i64 y1 = std::max<i64>(t, clip.y1), y2 = std::min<i64>(t + h - 1, clip.y2);
        if (x1 <= x2 && y1 <= y2) {
            const std::uint8_t* src = buffer.data() + kHeader + static_cast<std::size_t>(y1 - t) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(x1 - l);
            put_block(row_ptr(static_cast<int>(y1)) + x1, static_cast<std::size_t>(s.width), src,
                      static_cast<std::size_t>(w), static_cast<std::size_t>(x2 - x1 + 1),
                      static_cast<std::size_t>(y2 - y1 + 1), static_cast<PutOp>(op), s.colour_mask);
            pixels_changed();
        }
    }
    if (trace::on()) trace::Line("putimage").arg(x).arg(y).image(w, h).arg(op);
}

}  // namespace graph
