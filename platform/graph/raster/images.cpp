// Image rows: copied out of a page, and put back with one of the five
// operations, one byte a pixel or packed at 1, 2 or 4 bits. The buffer's
// header is the entry point's business.
#include "raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#if defined(DOSGRAPH_WIDE_ROWS) || defined(__SSE2__)
#include <immintrin.h>
#endif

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

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));
using Words32 = std::uint16_t __attribute__((vector_size(64)));

// --- where the pixels of a row come from ---

// One byte a pixel.
struct BytePixels {
    const std::uint8_t* src;
    [[gnu::always_inline]] void wide(std::size_t i, Wide& s) const { std::memcpy(&s, src + i, sizeof s); }
    [[gnu::always_inline]] std::uint64_t word(std::size_t i) const {
        std::uint64_t s;
        std::memcpy(&s, src + i, 8);
        return s;
    }
    [[gnu::always_inline]] std::uint64_t pixel(std::size_t i) const { return src[i]; }
};

// The pixels of each byte value of a 4-bit row, the left one in the low
// byte (the first in memory).
constexpr std::array<std::uint16_t, 256> kNibblePairs = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<std::uint16_t>((b >> 4) | ((b & 15) << 8));
    return t;
}();

// Four bits a pixel, the left one in the high half of each byte: pixel i
// is pixel first + i of the packed row. A block that starts on a low half
// is shifted into whole bytes first; either way it reads only bytes that
// hold its own pixels, so the last row never reads past the image.
struct NibblePixels {
    const std::uint8_t* row;
    std::size_t first;

    [[gnu::always_inline]] void wide(std::size_t i, Wide& s) const {
        const std::size_t p = first + i;
        const std::uint8_t* b = row + p / 2;
        Bytes16 v, left, right;
        std::memcpy(&v, b, 16);
        if (p & 1) {
            Bytes16 next;
            std::memcpy(&next, b + 1, 16);
            left = v & 15;
            right = next >> 4;
        } else {
            left = v >> 4;
            right = v & 15;
        }
        const Bytes32 x = __builtin_shufflevector(left, right, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23, 8,
                                                  24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        std::memcpy(&s, &x, sizeof s);
    }
    [[gnu::always_inline]] std::uint64_t word(std::size_t i) const {
        const std::size_t p = first + i;
        const std::uint8_t* b = row + p / 2;
        std::uint64_t s = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned byte = p & 1 ? ((b[k] << 4) | (b[k + 1] >> 4)) & 0xFF : b[k];
            s |= static_cast<std::uint64_t>(kNibblePairs[byte]) << (16 * k);
        }
        return s;
    }
    [[gnu::always_inline]] std::uint64_t pixel(std::size_t i) const {
        const std::size_t p = first + i;
        return (row[p / 2] >> (p & 1 ? 0 : 4)) & 15;
    }
};

// Rows of a source: the current row as pixels, and a step to the next.
struct ByteRows {
    const std::uint8_t* src;
    std::size_t stride;
    BytePixels row() const { return {src}; }
    void next() { src += stride; }
};
struct NibbleRows {
    const std::uint8_t* src;
    std::size_t stride, first;
    NibblePixels row() const { return {src, first}; }
    void next() { src += stride; }
};

// --- putting rows ---

// dst = op(dst, src) over [i, end) of a row, 8 and then 1 at a time.
template <typename Src, typename Op>
[[gnu::always_inline]] inline void combine_narrow(std::uint8_t* dst, const Src& src, std::size_t i, std::size_t end,
                                                  Op op, std::uint64_t m) {
    for (; i + 8 <= end; i += 8) {
        std::uint64_t d;
        const std::uint64_t s = src.word(i);
        std::memcpy(&d, dst + i, 8);
        op(d, s, m);
        std::memcpy(dst + i, &d, 8);
    }
    for (; i < end; ++i) {
        std::uint64_t d = dst[i];
        const std::uint64_t s = src.pixel(i);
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
template <typename Src, typename Op>
[[gnu::always_inline]] inline void block(const std::uint8_t* dst, const Src& src, std::size_t i, Op op, const Wide& m,
                                         Wide& d) {
    Wide s;
    std::memcpy(&d, dst + i, sizeof d);
    src.wide(i, s);
    op(d, s, m);
}

template <typename Src, typename Op>
[[gnu::always_inline]] inline void combine(std::uint8_t* dst, const Src& src, std::size_t n, Op op, std::uint64_t m) {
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

template <typename Rows, typename Op>
[[gnu::always_inline]] inline void rows_loop(std::uint8_t* dst, std::size_t dst_stride, Rows src,
                                             std::size_t n, std::size_t rows, Op op, std::uint64_t m) {
    for (std::size_t r = 0; r < rows; ++r, dst += dst_stride, src.next()) combine(dst, src.row(), n, op, m);
}

// Puts rows of the image with one operation. Callers clip.
template <typename Rows, typename Op>
void put_rows_plain(std::uint8_t* dst, std::size_t dst_stride, Rows src, std::size_t n, std::size_t rows, Op op,
                    std::uint64_t m) {
    rows_loop(dst, dst_stride, src, n, rows, op, m);
}

#ifdef DOSGRAPH_WIDE_ROWS
template <typename Rows, typename Op>
DOSGRAPH_AVX2 void put_rows_avx2(std::uint8_t* dst, std::size_t dst_stride, Rows src, std::size_t n,
                                std::size_t rows, Op op, std::uint64_t m) {
    rows_loop(dst, dst_stride, src, n, rows, op, m);
}
#endif

template <typename Rows, typename Op>
void put_rows(std::uint8_t* dst, std::size_t dst_stride, Rows src, std::size_t n, std::size_t rows, Op op,
              std::uint64_t m) {
#ifdef DOSGRAPH_WIDE_ROWS
    if (has_avx2()) return put_rows_avx2(dst, dst_stride, src, n, rows, op, m);
#endif
    put_rows_plain(dst, dst_stride, src, n, rows, op, m);
}

// Rows of 8, 16 or 24 pixels, a word at a time: a sprite's rows, which the
// wide loops' set-up for the ends of a row would cost more than.
template <typename Rows, typename Op>
void put_word_rows(std::uint8_t* dst, std::size_t dst_stride, Rows src, std::size_t n, std::size_t rows, Op op,
                   std::uint64_t m) {
    for (std::size_t r = 0; r < rows; ++r, dst += dst_stride, src.next()) {
        const auto s = src.row();
        for (std::size_t i = 0; i < n; i += 8) {
            std::uint64_t d;
            const std::uint64_t w = s.word(i);
            std::memcpy(&d, dst + i, 8);
            op(d, w, m);
            std::memcpy(dst + i, &d, 8);
        }
    }
}

// Short rows a word at a time, the others by the wide loops.
template <typename Rows, typename Op>
void put_rows_any(std::uint8_t* dst, std::size_t dst_stride, Rows src, std::size_t n, std::size_t rows, Op op,
                  std::uint64_t m) {
    if (n < 32 && n % 8 == 0) return put_word_rows(dst, dst_stride, src, n, rows, op, m);
    put_rows(dst, dst_stride, src, n, rows, op, m);
}

// `fits`: no source pixel exceeds the mask, so copy and xor need not mask.
template <typename Rows>
void put_block(std::uint8_t* dst, std::size_t dst_stride, Rows src, std::size_t n, std::size_t rows, PutOp op,
               std::uint8_t mask, bool fits) {
    const std::uint64_t m = broadcast(mask);
    const bool whole = mask == 0xFF || fits;
    switch (op) {
    case PutOp::Copy:
        if (whole) put_rows_any(dst, dst_stride, src, n, rows, CopyOp{}, m);
        else put_rows_any(dst, dst_stride, src, n, rows, MaskedCopy{}, m);
        break;
    case PutOp::Xor:
        if (whole) put_rows_any(dst, dst_stride, src, n, rows, PlainXorOp{}, m);
        else put_rows_any(dst, dst_stride, src, n, rows, XorOp{}, m);
        break;
    case PutOp::Or: put_rows_any(dst, dst_stride, src, n, rows, OrOp{}, m); break;
    case PutOp::And: put_rows_any(dst, dst_stride, src, n, rows, AndOp{}, m); break;
    case PutOp::Not: put_rows_any(dst, dst_stride, src, n, rows, NotOp{}, m); break;
    }
}

// --- 1 and 2 bits a pixel: unpacked a piece at a time ---

// Pixels unpacked and packed at a time: a multiple of 8, so that every
// piece starts on a whole byte of the row.
constexpr std::size_t kPiece = 1024;

// The pixels of each byte value at 1 and 2 bits, the leftmost pixel in
// the lowest byte of the word (the first in memory).
template <typename Word, int kBits>
constexpr std::array<Word, 256> unpack_table() {
    std::array<Word, 256> t{};
    constexpr int kPer = 8 / kBits;
    for (unsigned b = 0; b < 256; ++b)
        for (int i = 0; i < kPer; ++i) {
            const unsigned v = (b >> (8 - kBits * (i + 1))) & ((1u << kBits) - 1);
            t[b] |= static_cast<Word>(static_cast<Word>(v) << (8 * i));
        }
    return t;
}
constexpr auto kUnpack1 = unpack_table<std::uint64_t, 1>();
constexpr auto kUnpack2 = unpack_table<std::uint32_t, 2>();

// The pixels of `bytes` bytes of a 1- or 2-bit row, 8 / bits a byte.
void unpack_bytes(const std::uint8_t* src, std::size_t bytes, int bits, std::uint8_t* out) {
    if (bits == 1)
        for (std::size_t i = 0; i < bytes; ++i) std::memcpy(out + 8 * i, &kUnpack1[src[i]], 8);
    else
        for (std::size_t i = 0; i < bytes; ++i) std::memcpy(out + 4 * i, &kUnpack2[src[i]], 4);
}

void put_small_depth(const Canvas& canvas, i64 x1, i64 y1, std::size_t n, std::size_t rows, std::size_t first,
                     const std::uint8_t* src, std::size_t src_stride, int bits, PutOp op, bool fits) {
    std::uint8_t piece[kPiece + 16];
    const auto per = static_cast<std::size_t>(8 / bits);
    for (std::size_t r = 0; r < rows; ++r, src += src_stride) {
        std::uint8_t* dst = canvas.row(static_cast<int>(y1) + static_cast<int>(r)) + x1;
        for (std::size_t done = 0; done < n; done += kPiece) {
            // Whole bytes from the one that holds the piece's first pixel.
            const std::size_t at = first + done, skip = at % per, len = std::min(kPiece, n - done);
            unpack_bytes(src + at / per, (skip + len + per - 1) / per, bits, piece);
            put_block(dst + done, 0, ByteRows{piece + skip, 0}, len, 1, op, canvas.colour_mask, fits);
        }
    }
}

// --- small 4-bit images: unpacked whole, then put as bytes ---

// Bytes of the 4-bit rows a put unpacks onto the stack first: a sprite's
// rows (8 x 8 is 32 bytes) are too short for the wide loops, and the
// nibble loads of the narrow ones cost more than the put itself.
constexpr std::size_t kSmallPacked = 256;

// 16 bytes of a 4-bit row as their 32 pixels.
[[gnu::always_inline]] inline void unpack16(const std::uint8_t* src, std::uint8_t* out) {
#ifdef __SSE2__
    // Two unpacks: the vector extension's 32-lane shuffle is built a byte
    // at a time.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), nib = _mm_set1_epi8(0x0F);
    const __m128i left = _mm_and_si128(_mm_srli_epi16(v, 4), nib), right = _mm_and_si128(v, nib);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(left, right));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(left, right));
#else
    for (int i = 0; i < 16; ++i) std::memcpy(out + 2 * i, &kNibblePairs[src[i]], 2);
#endif
}

// The `bytes` bytes at src (at most kSmallPacked) as pixels, two a byte.
// The last 16 overlap the ones before rather than read past the image.
void unpack_nibbles(const std::uint8_t* src, std::size_t bytes, std::uint8_t* out) {
    if (bytes < 16) {
        std::uint8_t last[16] = {};
        std::memcpy(last, src, bytes);
        return unpack16(last, out);
    }
    for (std::size_t i = 0; i + 16 <= bytes; i += 16) unpack16(src + i, out + 2 * i);
    if (bytes % 16 != 0) unpack16(src + bytes - 16, out + 2 * (bytes - 16));
}

// --- sprites 8 pixels wide at 4 bits, put whole ---

// Row r's 8 pixels, a word each, the left one in the low byte.
[[gnu::always_inline]] inline std::uint64_t nibble_row8(const std::uint8_t* row) {
    std::uint32_t b;
    std::memcpy(&b, row, 4);
    std::uint64_t v = b;  // bytes 0..3, each to a 16-bit lane
    v = (v | v << 16) & 0x0000FFFF0000FFFFull;
    v = (v | v << 8) & 0x00FF00FF00FF00FFull;
    return ((v >> 4) & 0x000F000F000F000Full) | ((v & 0x000F000F000F000Full) << 8);
}

// One row of 8 pixels put with op.
template <typename Op>
[[gnu::always_inline]] inline void put_row8(std::uint8_t* p, std::uint64_t w, Op op, std::uint64_t m) {
    std::uint64_t d;
    std::memcpy(&d, p, 8);
    op(d, w, m);
    std::memcpy(p, &d, 8);
}

// The rows of an 8-pixel-wide 4-bit image from row r on, a word each: out
// of the way of the vector steps, whose registers its constants would take.
template <typename Op>
[[gnu::noinline]] void put_nibble_rows8(std::uint8_t* dst, std::size_t dst_stride, const std::uint8_t* src,
                                        std::size_t r, std::size_t rows, Op op, std::uint64_t m) {
    for (; r < rows; ++r) put_row8(dst + r * dst_stride, nibble_row8(src + 4 * r), op, m);
}

// An 8-pixel-wide 4-bit image put whole with op, four rows (16 bytes) a
// step with two vector unpacks and the rows left over a word each: its
// 4-byte rows, unpacked onto the stack and put by the word loop, cost
// three times as many instructions as the pixels.
template <typename Op>
[[gnu::always_inline]] inline void put_nibble_sprite8(std::uint8_t* dst, std::size_t dst_stride,
                                                      const std::uint8_t* src, std::size_t rows, Op op,
                                                      std::uint64_t m) {
    std::size_t r = 0;
#ifdef __SSE2__
    const auto put = [&](std::size_t row, std::uint64_t w) { put_row8(dst + row * dst_stride, w, op, m); };
    const __m128i nib = _mm_set1_epi8(0x0F);
    for (; r + 4 <= rows; r += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * r));
        const __m128i left = _mm_and_si128(_mm_srli_epi16(v, 4), nib), right = _mm_and_si128(v, nib);
        const __m128i lo = _mm_unpacklo_epi8(left, right), hi = _mm_unpackhi_epi8(left, right);
        put(r, static_cast<std::uint64_t>(_mm_cvtsi128_si64(lo)));
        put(r + 1, static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(lo, lo))));
        put(r + 2, static_cast<std::uint64_t>(_mm_cvtsi128_si64(hi)));
        put(r + 3, static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(hi, hi))));
    }
#endif
    if (r < rows) put_nibble_rows8(dst, dst_stride, src, r, rows, op, m);
}

// --- packing rows ---

// 64 pixels as 32 bytes of a 4-bit row.
[[gnu::always_inline]] inline void pack4_block(const std::uint8_t* px, std::uint8_t* out) {
    Words16 a, b;  // pixel pairs: the left one in the low byte
    std::memcpy(&a, px, sizeof a);
    std::memcpy(&b, px + 32, sizeof b);
    a = ((a & 0x0F) << 4) | ((a >> 8) & 0x0F);
    b = ((b & 0x0F) << 4) | ((b >> 8) & 0x0F);
    const Words32 ab = __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                               19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const Bytes32 packed = __builtin_convertvector(ab, Bytes32);
    std::memcpy(out, &packed, sizeof packed);
}

// n pixels as a packed row (the last byte's padding bits zero).
template <typename Pack64>
[[gnu::always_inline]] inline void pack_pixels(const std::uint8_t* px, std::size_t n, int bits, std::uint8_t* out,
                                               Pack64 pack64) {
    std::size_t i = 0;
    if (bits == 4)
        for (; i + 64 <= n; i += 64) pack64(px + i, out + i / 2);
    const auto per = static_cast<std::size_t>(8 / bits);
    const unsigned value_mask = (1u << bits) - 1;
    for (; i < n; i += per) {
        unsigned b = 0;
        for (std::size_t k = 0; k < per; ++k) {
            const unsigned v = i + k < n ? px[i + k] & value_mask : 0;
            b |= v << (8 - bits * static_cast<int>(k + 1));
        }
        out[i * static_cast<std::size_t>(bits) / 8] = static_cast<std::uint8_t>(b);
    }
}

template <typename Pack64>
[[gnu::always_inline]] inline void pack_rows_loop(const Canvas& canvas, i64 l, i64 t, std::size_t w, std::size_t h,
                                                  int bits, std::uint8_t* out, Pack64 pack64) {
    const std::size_t row_bytes = (w * static_cast<std::size_t>(bits) + 7) / 8;
    std::uint8_t piece[kPiece];
    for (std::size_t r = 0; r < h; ++r, out += row_bytes) {
        const i64 y = t + static_cast<i64>(r);
        if (y < 0 || y >= canvas.height) {
            std::memset(out, 0, row_bytes);  // off-screen pixels read as 0
            continue;
        }
        const std::uint8_t* row = canvas.row(static_cast<int>(y));
        if (l >= 0 && l + static_cast<i64>(w) <= canvas.width) {
            pack_pixels(row + l, w, bits, out, pack64);
            continue;
        }
        for (std::size_t done = 0; done < w; done += kPiece) {
            const std::size_t len = std::min(kPiece, w - done);
            const i64 x = l + static_cast<i64>(done);
            std::memset(piece, 0, len);
            const i64 x1 = std::max<i64>(x, 0), x2 = std::min<i64>(x + static_cast<i64>(len), canvas.width);
            if (x1 < x2) std::memcpy(piece + (x1 - x), row + x1, static_cast<std::size_t>(x2 - x1));
            pack_pixels(piece, len, bits, out + done * static_cast<std::size_t>(bits) / 8, pack64);
        }
    }
}

void pack_rows_plain(const Canvas& canvas, i64 l, i64 t, std::size_t w, std::size_t h, int bits, std::uint8_t* out) {
    pack_rows_loop(canvas, l, t, w, h, bits, out, [](const std::uint8_t* px, std::uint8_t* o) { pack4_block(px, o); });
}
#ifdef DOSGRAPH_WIDE_ROWS
// pack4_block in four instructions: each pixel pair's byte is left * 16 +
// right, one multiply-add.
struct Pack4Avx2 {
    DOSGRAPH_AVX2 void operator()(const std::uint8_t* px, std::uint8_t* out) const {
    const __m256i nib = _mm256_set1_epi8(0x0F), weights = _mm256_set1_epi16(0x0110);
    const __m256i a = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(px)), nib);
    const __m256i b = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + 32)), nib);
    const __m256i packed = _mm256_packus_epi16(_mm256_maddubs_epi16(a, weights), _mm256_maddubs_epi16(b, weights));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute4x64_epi64(packed, 0xD8));
    }
};
DOSGRAPH_AVX2 void pack_rows_avx2(const Canvas& canvas, i64 l, i64 t, std::size_t w, std::size_t h, int bits,
                                 std::uint8_t* out) {
    pack_rows_loop(canvas, l, t, w, h, bits, out, Pack4Avx2{});
}
#endif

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
    return put_packed(canvas, l, t, pixels, w, h, 8, op);
}

void read_packed(const Canvas& canvas, i64 l, i64 t, std::size_t w, std::size_t h, int bits, std::uint8_t* out) {
    if (bits == 8) return read_image(canvas, l, t, w, h, out);
#ifdef DOSGRAPH_WIDE_ROWS
    if (has_avx2()) return pack_rows_avx2(canvas, l, t, w, h, bits, out);
#endif
    pack_rows_plain(canvas, l, t, w, h, bits, out);
}

namespace {

// put_packed's general case, out of the way of the sprite's: its stack
// buffer and registers would cost the sprite more than its rows.
[[gnu::noinline]] bool put_packed_rows(const Canvas& canvas, i64 l, i64 t, const std::uint8_t* data, int w, int h,
                                       int bits, PutOp op) {
    const ClipRect& clip = canvas.clip;
    const i64 x1 = std::max<i64>(l, clip.x1), x2 = std::min<i64>(l + w - 1, clip.x2);
    const i64 y1 = std::max<i64>(t, clip.y1), y2 = std::min<i64>(t + h - 1, clip.y2);
    if (x1 > x2 || y1 > y2) return false;
    const std::size_t stride = (static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) + 7) / 8;
    const auto n = static_cast<std::size_t>(x2 - x1 + 1), rows = static_cast<std::size_t>(y2 - y1 + 1);
    const auto first = static_cast<std::size_t>(x1 - l);
    const std::uint8_t* src = data + static_cast<std::size_t>(y1 - t) * stride;
    std::uint8_t* dst = canvas.row(static_cast<int>(y1)) + x1;
    const bool fits = (1u << bits) - 1 <= canvas.colour_mask;
    if (bits == 8) put_block(dst, canvas.stride, ByteRows{src + first, stride}, n, rows, op, canvas.colour_mask, fits);
    else if (bits == 4 && stride * rows <= kSmallPacked) {
        std::uint8_t px[2 * kSmallPacked];
        unpack_nibbles(src, stride * rows, px);
        put_block(dst, canvas.stride, ByteRows{px + first, 2 * stride}, n, rows, op, canvas.colour_mask, fits);
    } else if (bits == 4) put_block(dst, canvas.stride, NibbleRows{src, stride, first}, n, rows, op, canvas.colour_mask, fits);
    else put_small_depth(canvas, x1, y1, n, rows, first, src, stride, bits, op, fits);
    return true;
}

}  // namespace

bool put_sprite8(const Canvas& canvas, i64 l, i64 t, const std::uint8_t* data, int h, PutOp op) {
    const ClipRect& clip = canvas.clip;
    if ((op != PutOp::Copy && op != PutOp::Xor) || canvas.colour_mask < 15 || l < clip.x1 || l + 7 > clip.x2 ||
        t < clip.y1 || t + h - 1 > clip.y2)
        return false;
    std::uint8_t* dst = canvas.row(static_cast<int>(t)) + l;
    const auto rows = static_cast<std::size_t>(h);
    if (op == PutOp::Copy) put_nibble_sprite8(dst, canvas.stride, data, rows, CopyOp{}, 0);
    else put_nibble_sprite8(dst, canvas.stride, data, rows, PlainXorOp{}, 0);
    return true;
}

bool put_packed(const Canvas& canvas, i64 l, i64 t, const std::uint8_t* data, int w, int h, int bits, PutOp op) {
    if (bits == 4 && w == 8 && put_sprite8(canvas, l, t, data, h, op)) return true;
    return put_packed_rows(canvas, l, t, data, w, h, bits, op);
}

namespace {

// A stored pixel of a 32-bit image: little-endian bytes red, green, blue, 0.
inline std::uint32_t load32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}
inline void store32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = 0;
}

template <typename Op>
void put_rows32(const Canvas32& canvas, i64 x1, i64 y1, std::size_t n, std::size_t rows, const std::uint8_t* src,
                std::size_t src_stride, Op op) {
    for (std::size_t r = 0; r < rows; ++r, src += src_stride) {
        std::uint32_t* dst = canvas.row(static_cast<int>(y1) + static_cast<int>(r)) + x1;
        if constexpr (std::endian::native == std::endian::little && std::is_same_v<Op, CopyOp>) {
            // The stored form is the page's own: one copy, then the top
            // bytes cleared (an image from elsewhere may have them set).
            std::memcpy(dst, src, n * 4);
            for (std::size_t i = 0; i < n; ++i) dst[i] &= kRgbMask;
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t d = dst[i];
                op(d, load32(src + 4 * i), kRgbMask);
                dst[i] = d & kRgbMask;
            }
        }
    }
}

}  // namespace

void read_image32(const Canvas32& canvas, i64 l, i64 t, std::size_t w, std::size_t h, std::uint8_t* out) {
    std::memset(out, 0, w * h * 4);  // off-screen pixels read as 0
    const i64 x1 = std::max<i64>(l, 0), x2 = std::min<i64>(l + static_cast<i64>(w) - 1, canvas.width - 1);
    const i64 y1 = std::max<i64>(t, 0), y2 = std::min<i64>(t + static_cast<i64>(h) - 1, canvas.height - 1);
    for (i64 y = y1; y <= y2 && x1 <= x2; ++y) {
        std::uint8_t* o = out + (static_cast<std::size_t>(y - t) * w + static_cast<std::size_t>(x1 - l)) * 4;
        const std::uint32_t* row = canvas.row(static_cast<int>(y)) + x1;
        for (i64 x = 0; x <= x2 - x1; ++x) store32(o + 4 * x, row[x]);
    }
}

bool put_image32(const Canvas32& canvas, i64 l, i64 t, const std::uint8_t* data, int w, int h, PutOp op) {
    const ClipRect& clip = canvas.clip;
    const i64 x1 = std::max<i64>(l, clip.x1), x2 = std::min<i64>(l + w - 1, clip.x2);
    const i64 y1 = std::max<i64>(t, clip.y1), y2 = std::min<i64>(t + h - 1, clip.y2);
    if (x1 > x2 || y1 > y2) return false;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    const auto n = static_cast<std::size_t>(x2 - x1 + 1), rows = static_cast<std::size_t>(y2 - y1 + 1);
    const std::uint8_t* src = data + static_cast<std::size_t>(y1 - t) * stride + static_cast<std::size_t>(x1 - l) * 4;
    switch (op) {
    case PutOp::Copy: put_rows32(canvas, x1, y1, n, rows, src, stride, CopyOp{}); break;
    case PutOp::Xor: put_rows32(canvas, x1, y1, n, rows, src, stride, XorOp{}); break;
    case PutOp::Or: put_rows32(canvas, x1, y1, n, rows, src, stride, OrOp{}); break;
    case PutOp::And: put_rows32(canvas, x1, y1, n, rows, src, stride, AndOp{}); break;
    case PutOp::Not: put_rows32(canvas, x1, y1, n, rows, src, stride, NotOp{}); break;
    }
    return true;
}

}  // namespace graph::detail
