// Image rows: copied out of a page, and put back with one of the five
// operations. The buffer's header is the entry point's business.
#include "raster.h"

#include <algorithm>
#include <cstring>

namespace graph::detail {
namespace {

// The operations on any width of pixels: d = op(d, s) with mask m. By
// reference, so no wide value crosses a call.
struct CopyOp {
    template <typename T> void operator()(T& d, const T& s, const T&) const { d = s; }
};
struct MaskedCopy {
    template <typename T> void operator()(T& d, const T& s, const T& m) const { d = s & m; }
};
struct XorOp {
    template <typename T> void operator()(T& d, const T& s, const T& m) const { d ^= s & m; }
};
struct PlainXorOp {  // all colour bits in use: one operation less
    template <typename T> void operator()(T& d, const T& s, const T&) const { d ^= s; }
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

// dst = op(dst, src) over n pixels, 32 at a time, the stores lined up on
// 32-byte boundaries of the page (a store that straddles two cache lines
// costs two). The first and last 32 pixels cover what is left over at
// either end; they overlap the blocks between, so they are worked out
// before anything is stored: an operation such as xor must meet every
// pixel as it was, and then all stores of a pixel write the same value.
// The image's loads are not lined up: they straddle cache lines when the
// image sits at another offset, but cutting each block out of two aligned
// ones with byte shifts measured 3 % slower for xor than those loads.
// Callers clip.
template <typename Op>
[[gnu::always_inline]] inline void block(const std::uint8_t* dst, const std::uint8_t* src, std::size_t i, Op op,
                                         const Wide& m, Wide& d) {
    Wide s;
    std::memcpy(&d, dst + i, sizeof d);
    std::memcpy(&s, src + i, sizeof s);
    op(d, s, m);
}

template <typename Op>
[[gnu::always_inline]] inline void combine(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, Op op,
                                           std::uint64_t m) {
    if (n < 32) return combine_narrow(dst, src, 0, n, op, m);
    const Wide mw = {m, m, m, m};
    Wide head, tail;
    block(dst, src, 0, op, mw, head);
    block(dst, src, n - 32, op, mw, tail);
    std::size_t i = lead_in(dst, n);
    for (; i + 128 <= n; i += 128) {  // four loads go out before the first store
        Wide d0, d1, d2, d3;
        block(dst, src, i, op, mw, d0);
        block(dst, src, i + 32, op, mw, d1);
        block(dst, src, i + 64, op, mw, d2);
        block(dst, src, i + 96, op, mw, d3);
        std::memcpy(dst + i, &d0, sizeof d0);
        std::memcpy(dst + i + 32, &d1, sizeof d1);
        std::memcpy(dst + i + 64, &d2, sizeof d2);
        std::memcpy(dst + i + 96, &d3, sizeof d3);
    }
    for (; i + 32 <= n; i += 32) {
        Wide d;
        block(dst, src, i, op, mw, d);
        std::memcpy(dst + i, &d, sizeof d);
    }
    std::memcpy(dst, &head, sizeof head);
    std::memcpy(dst + n - 32, &tail, sizeof tail);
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
#endif

template <typename Op>
void put_rows(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src, std::size_t src_stride,
              std::size_t n, std::size_t rows, Op op, std::uint64_t m) {
#ifdef KALEIDO_WIDE_ROWS
    if (has_avx2()) return put_rows_avx2(dst, dst_stride, src, src_stride, n, rows, op, m);
#endif
    put_rows_plain(dst, dst_stride, src, src_stride, n, rows, op, m);
}

void put_block(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src, std::size_t src_stride,
               std::size_t n, std::size_t rows, PutOp op, std::uint8_t mask) {
    const std::uint64_t m = broadcast(mask);
    switch (op) {
    case PutOp::Copy:
        if (mask == 0xFF) put_rows(dst, dst_stride, src, src_stride, n, rows, CopyOp{}, m);
        else put_rows(dst, dst_stride, src, src_stride, n, rows, MaskedCopy{}, m);
        break;
    case PutOp::Xor:
        if (mask == 0xFF) put_rows(dst, dst_stride, src, src_stride, n, rows, PlainXorOp{}, m);
        else put_rows(dst, dst_stride, src, src_stride, n, rows, XorOp{}, m);
        break;
    case PutOp::Or: put_rows(dst, dst_stride, src, src_stride, n, rows, OrOp{}, m); break;
    case PutOp::And: put_rows(dst, dst_stride, src, src_stride, n, rows, AndOp{}, m); break;
    case PutOp::Not: put_rows(dst, dst_stride, src, src_stride, n, rows, NotOp{}, m); break;
    }
}

}  // namespace

void read_image(const Canvas& canvas, i64 l, i64 t, std::size_t w, std::size_t h, std::uint8_t* out) {
    std::memset(out, 0, w * h);  // off-screen pixels read as 0
    const i64 x1 = std::max<i64>(l, 0), x2 = std::min<i64>(l + static_cast<i64>(w) - 1, canvas.width - 1);
    const i64 y1 = std::max<i64>(t, 0), y2 = std::min<i64>(t + static_cast<i64>(h) - 1, canvas.height - 1);
    for (i64 y = y1; y <= y2 && x1 <= x2; ++y)
        std::memcpy(out + static_cast<std::size_t>(y - t) * w + static_cast<std::size_t>(x1 - l),
                    canvas.row(static_cast<int>(y)) + x1, static_cast<std::size_t>(x2 - x1 + 1));
}

bool put_image(const Canvas& canvas, i64 l, i64 t, const std::uint8_t* pixels, int w, int h, PutOp op) {
    const ClipRect& clip = canvas.clip;
    const i64 x1 = std::max<i64>(l, clip.x1), x2 = std::min<i64>(l + w - 1, clip.x2);
    const i64 y1 = std::max<i64>(t, clip.y1), y2 = std::min<i64>(t + h - 1, clip.y2);
    if (x1 > x2 || y1 > y2) return false;
    const std::uint8_t* src =
        pixels + static_cast<std::size_t>(y1 - t) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x1 - l);
    put_block(canvas.row(static_cast<int>(y1)) + x1, canvas.stride, src, static_cast<std::size_t>(w),
              static_cast<std::size_t>(x2 - x1 + 1), static_cast<std::size_t>(y2 - y1 + 1), op, canvas.colour_mask);
    return true;
}

}  // namespace graph::detail
