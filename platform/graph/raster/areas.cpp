// The span writers every filled shape uses, and filled rectangles.
#include "raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace graph::detail {

namespace {

// Each pattern byte as the word of its 8 pixels in memory order (bit 7
// first), 1 where a bit is set and 0 where it is clear: times a colour, the
// pattern's row in that colour, without a loop over the bits for each
// fill (a small bar paid a third of its time for that loop).
constexpr std::array<std::uint64_t, 256> kSpread = [] {
    std::array<std::uint64_t, 256> words{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned k = 0; k < 8; ++k) {
            const unsigned byte = std::endian::native == std::endian::little ? k : 7 - k;
            words[bits] |= std::uint64_t{(bits >> (7 - k)) & 1} << (8 * byte);
        }
    return words;
}();

}  // namespace

Filler::BasicFiller(const Canvas& canvas, const FillStyle& style) : page_(canvas.pixels), stride_(canvas.stride) {
    const auto colour = static_cast<std::uint8_t>(style.colour & canvas.colour_mask);
    bool all_set = true, all_clear = true;
    for (std::size_t r = 0; r < 8; ++r) {
        const std::uint8_t bits = style.rows[r];
        all_set = all_set && bits == 0xFF;
        all_clear = all_clear && bits == 0;
        rows_[r] = kSpread[bits] * colour;
    }
    solid_ = all_set || all_clear;
    solid_colour_ = all_set ? colour : 0;
}

#ifdef DOSGRAPH_WIDE_ROWS
namespace {
// n >= 32 pixels of the pattern word from p on: up to the next 32-byte
// boundary of the page, then 128 at a time in aligned stores (as fast as
// memset writes the same rows), then what is left.
[[gnu::always_inline]] DOSGRAPH_AVX2 inline void wide_pattern_run(std::uint8_t* p, std::uint64_t word, std::size_t n) {
    // The head is one unaligned store; the word is then turned on by the
    // bytes skipped, so the pattern stays anchored to the page.
    const Wide v = {word, word, word, word};
    const std::size_t head = lead_in(p, n);
    std::memcpy(p, &v, 32);
    p += head;
    n -= head;
    const std::uint64_t w = std::rotr(word, static_cast<int>(head & 7) * 8);
    const Wide a = {w, w, w, w};
    for (; n >= 128; n -= 128, p += 128) {
        std::memcpy(p, &a, 32);
        std::memcpy(p + 32, &a, 32);
        std::memcpy(p + 64, &a, 32);
        std::memcpy(p + 96, &a, 32);
    }
    for (; n >= 32; n -= 32, p += 32) std::memcpy(p, &a, 32);
    // The tail: one store that ends where the run does (n < 32 is left,
    // and the run is at least 32 long, so it starts inside it).
    if (n) {
        const std::uint64_t t = std::rotl(w, static_cast<int>((32 - n) & 7) * 8);
        const Wide e = {t, t, t, t};
        std::memcpy(p + n - 32, &e, 32);
    }
}

DOSGRAPH_AVX2 void wide_pattern_span(std::uint8_t* p, std::uint64_t word, std::size_t n) { wide_pattern_run(p, word, n); }

// Rows top to bottom, each from x1 on for n >= 64 pixels. The loop over
// rows is in here too: a row of a kilobyte is written in about 17 ns, and a
// call with its checks for every row cost a fifth of that.
DOSGRAPH_AVX2 void wide_pattern_rows(std::uint8_t* page, std::size_t stride, const std::uint64_t* words, int top, int bottom,
                                    std::size_t n) {
    for (int y = top; y <= bottom; ++y)
        wide_pattern_run(page + static_cast<std::size_t>(y) * stride, words[y & 7], n);
}
}  // namespace
#endif

// Row r's word turned so its first byte is pixel x (the pattern is
// anchored to the page's columns).
std::uint64_t Filler::word_at(int r, int x) const {
    std::uint8_t twice[16];
    std::memcpy(twice, &rows_[static_cast<std::size_t>(r & 7)], 8);
    std::memcpy(twice + 8, twice, 8);
    std::uint64_t word;
    std::memcpy(&word, twice + (x & 7), 8);
    return word;
}

void Filler::pattern_span(int y, int x1, int x2) const {
    std::uint8_t* p = page_ + static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x1);
    std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    const std::uint64_t word = word_at(y, x1);
#ifdef DOSGRAPH_WIDE_ROWS
    if (n >= 64 && has_avx2()) return wide_pattern_span(p, word, n);
#endif
    if (n >= 64) {  // long runs go out in 64-byte blocks, which compilers vectorise
        std::uint8_t block[64];
        for (int k = 0; k < 64; k += 8) std::memcpy(block + k, &word, 8);
        for (; n >= 64; n -= 64, p += 64) std::memcpy(p, block, 64);
    }
    for (; n >= 8; n -= 8, p += 8) std::memcpy(p, &word, 8);
    std::memcpy(p, &word, n);
}

void fill_bytes(std::uint8_t* p, std::size_t n, std::uint8_t value) {
#ifdef DOSGRAPH_WIDE_ROWS
    if (n >= 64 && has_avx2()) return wide_pattern_span(p, broadcast(value), n);
#endif
    std::memset(p, value, n);
}

bool Filler::wide_pattern_rect(int top, int bottom, int x1, int x2) const {
#ifdef DOSGRAPH_WIDE_ROWS
    const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    if (solid_ || n < 64 || !has_avx2()) return false;
    std::uint64_t words[8];
    for (int r = 0; r < 8; ++r) words[r] = word_at(r, x1);
    wide_pattern_rows(page_ + static_cast<std::size_t>(x1), stride_, words, top, bottom, n);
    return true;
#else
    (void)top, (void)bottom, (void)x1, (void)x2;
    return false;
#endif
}

namespace {
using Words8 = std::uint32_t __attribute__((vector_size(32)));

// Up to the next 32-byte boundary one pixel at a time (page memory is
// 4-byte aligned), then 128 bytes a round, then the rest.
[[gnu::always_inline]] inline void words_run(std::uint32_t* p, std::size_t n, std::uint32_t c) {
    while (n && (reinterpret_cast<std::uintptr_t>(p) & 31)) *p++ = c, --n;
    const Words8 v = {c, c, c, c, c, c, c, c};
    for (; n >= 32; n -= 32, p += 32) {
        std::memcpy(p, &v, 32);
        std::memcpy(p + 8, &v, 32);
        std::memcpy(p + 16, &v, 32);
        std::memcpy(p + 24, &v, 32);
    }
    for (; n >= 8; n -= 8, p += 8) std::memcpy(p, &v, 32);
    while (n) *p++ = c, --n;
}
#ifdef DOSGRAPH_WIDE_ROWS
DOSGRAPH_AVX2 void words_run_avx2(std::uint32_t* p, std::size_t n, std::uint32_t c) { words_run(p, n, c); }
#endif

// The same with a pattern row: pixel by pixel up to the boundary, then the
// row turned to start there, one store of it per 8 pixels.
[[gnu::always_inline]] inline void pattern_run(std::uint32_t* p, std::size_t n, const std::uint32_t* row, int x) {
    unsigned k = static_cast<unsigned>(x) & 7;
    while (n && (reinterpret_cast<std::uintptr_t>(p) & 31)) *p++ = row[k++ & 7], --n;
    Words8 v;
    for (unsigned i = 0; i < 8; ++i) v[i] = row[(k + i) & 7];
    for (; n >= 32; n -= 32, p += 32) {
        std::memcpy(p, &v, 32);
        std::memcpy(p + 8, &v, 32);
        std::memcpy(p + 16, &v, 32);
        std::memcpy(p + 24, &v, 32);
    }
    for (; n >= 8; n -= 8, p += 8) std::memcpy(p, &v, 32);
    for (unsigned i = 0; i < n; ++i) p[i] = v[i];
}
#ifdef DOSGRAPH_WIDE_ROWS
DOSGRAPH_AVX2 void pattern_run_avx2(std::uint32_t* p, std::size_t n, const std::uint32_t* row, int x) {
    pattern_run(p, n, row, x);
}
#endif
}  // namespace

void pattern_words_wide(std::uint32_t* p, std::size_t n, const std::uint32_t* row, int x) {
#ifdef DOSGRAPH_WIDE_ROWS
    if (has_avx2()) return pattern_run_avx2(p, n, row, x);
#endif
    pattern_run(p, n, row, x);
}

void fill_words_wide(std::uint32_t* p, std::size_t n, std::uint32_t c) {
#ifdef DOSGRAPH_WIDE_ROWS
    if (has_avx2()) return words_run_avx2(p, n, c);
#endif
    words_run(p, n, c);
}

Filler32::BasicFiller(const Canvas32& canvas, const FillStyle& style) : page_(canvas.pixels), stride_(canvas.stride) {
    const std::uint32_t colour = style.colour & kRgbMask, back = style.back & kRgbMask;
    bool all_set = true, all_clear = true;
    for (std::size_t r = 0; r < 8; ++r) {
        const std::uint8_t bits = style.rows[r];
        all_set = all_set && bits == 0xFF;
        all_clear = all_clear && bits == 0;
        for (unsigned k = 0; k < 8; ++k) rows_[r][k] = (bits >> (7 - k)) & 1 ? colour : back;
    }
    solid_ = all_set || all_clear;
    solid_colour_ = all_set ? colour : back;
}

namespace {
// The rectangle of a true-colour page: rows of one colour, or of the
// pattern, in aligned 32-byte stores.
void fill_rect32(const Canvas32& canvas, int x1, int x2, int top, int bottom, const FillStyle& style) {
    const Filler32 fill(canvas, style);
    if (fill.solid() && x1 == 0 && x2 == canvas.width - 1 && canvas.stride == static_cast<std::size_t>(canvas.width)) {
        fill_words(canvas.row(top), static_cast<std::size_t>(bottom - top + 1) * canvas.stride, fill.solid_colour());
        return;
    }
    // Every row written afresh: stores alone beat copying the row 8 above.
    for (int y = top; y <= bottom; ++y) fill.span(y, x1, x2);
}
}  // namespace

template <typename P>
void fill_rect(const BasicCanvas<P>& canvas, i64 l, i64 t, i64 r, i64 b, const FillStyle& style) {
    const ClipRect& clip = canvas.clip;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    l = std::max<i64>(l, clip.x1);
    r = std::min<i64>(r, clip.x2);
    t = std::max<i64>(t, clip.y1);
    b = std::min<i64>(b, clip.y2);
    if (l > r || t > b) return;
    const int x1 = static_cast<int>(l), x2 = static_cast<int>(r);
    const int top = static_cast<int>(t), bottom = static_cast<int>(b);
    if constexpr (sizeof(P) != 1) {
        fill_rect32(canvas, x1, x2, top, bottom, style);
    } else {
    const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    std::uint64_t pattern;
    std::memcpy(&pattern, style.rows.data(), 8);
    if (n <= 16 && (pattern == 0 || pattern == ~std::uint64_t{0})) {
        // Narrow solid bars (markers, cells, small sprites' backgrounds):
        // each row in two overlapping stores of one word, without the
        // pattern's rows worked out first.
        const std::uint8_t c = pattern ? static_cast<std::uint8_t>(style.colour & canvas.colour_mask) : 0;
        for (int y = top; y <= bottom; ++y) short_run(canvas.row(y) + x1, n, c);
        return;
    }
    const Filler fill(canvas, style);
    // Whole rows of a page without gaps between them: one run.
    if (fill.solid() && x1 == 0 && x2 == canvas.width - 1 && canvas.stride == static_cast<std::size_t>(canvas.width)) {
        fill_bytes(canvas.row(static_cast<int>(t)), static_cast<std::size_t>(b - t + 1) * canvas.stride, fill.solid_colour());
        return;
    }
    // With 32-byte stores, writing the pattern runs as fast as memset.
    if (fill.wide_pattern_rect(top, bottom, x1, x2)) return;
    // Otherwise, for whole rows of a page without gaps: the pattern repeats
    // every 8 rows, so the first 8 are drawn and then copied on, 8 rows at a
    // time from the same place (it stays in the first-level cache). A copy
    // of a few kilobytes at once writes faster than narrow stores.
    if (!fill.solid() && x1 == 0 && x2 == canvas.width - 1 &&
        canvas.stride == static_cast<std::size_t>(canvas.width) && bottom - top >= 16) {
        for (int y = top; y < top + 8; ++y) fill.span(y, x1, x2);
        std::uint8_t* const first = canvas.row(top);
        const std::size_t block = 8 * canvas.stride;
        const std::size_t all = static_cast<std::size_t>(bottom - top + 1) * canvas.stride;
        for (std::size_t done = block; done < all; done += block) std::memcpy(first + done, first, std::min(block, all - done));
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        if (y - top < 8 || fill.solid()) {
            fill.span(y, x1, x2);
        } else {  // the pattern repeats every 8 rows: copy the row 8 above, still in cache
            std::memcpy(canvas.row(y) + x1, canvas.row(y - 8) + x1, n);
        }
    }
    }
}

template void fill_rect(const Canvas&, i64, i64, i64, i64, const FillStyle&);
template void fill_rect(const Canvas32&, i64, i64, i64, i64, const FillStyle&);

}  // namespace graph::detail
