#include "present.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace graph::detail {

void build_lut(const RgbTable& rgb, std::uint32_t* lut) {
    for (std::size_t v = 0; v < rgb.size(); ++v)
        lut[v] = 0xFF000000u | (std::uint32_t{rgb[v][0]} << 16) | (std::uint32_t{rgb[v][1]} << 8) | rgb[v][2];
}

namespace {

// dst[i] = lut[src[i]], eight pixel values per load: the one-byte-at-a-time
// loop spends more on loads and loop control than on the lookups themselves.
void convert_each(const std::uint8_t* src, std::size_t n, const std::uint32_t* lut, std::uint32_t* dst) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, src + i, sizeof v);
        for (int k = 0; k < 8; ++k) {
            const int shift = std::endian::native == std::endian::little ? 8 * k : 56 - 8 * k;
            dst[i + static_cast<std::size_t>(k)] = lut[(v >> shift) & 0xFF];
        }
    }
    for (; i < n; ++i) dst[i] = lut[src[i]];
}

#if defined(__wasm_simd128__)
// In the browser, where a lookup costs several instructions and there is no
// gather, sixteen pixel values at a time wherever they share their high four
// bits (pictures of sixteen colours or fewer, and runs of nearby colours in
// any picture). The low four bits then pick each byte of the colour from a
// sixteen-entry table, one swizzle per byte of the word, and shuffles weave
// the four byte planes back into words. A block of two values, or of up to
// three high fours, takes masks; noise is looked up one value at a time.
constexpr std::size_t kBlock = 16;

struct NibbleTables {
    v128_t plane[16][4];  // [high four bits][byte of the word], by the low four bits
};

void build_nibble_tables(const std::uint32_t* lut, NibbleTables& t) {
    for (int high = 0; high < 16; ++high)
        for (int byte = 0; byte < 4; ++byte) {
            alignas(16) std::uint8_t lanes[16];
            for (int low = 0; low < 16; ++low)
                lanes[low] = static_cast<std::uint8_t>(lut[high * 16 + low] >> (8 * byte));
            t.plane[high][byte] = wasm_v128_load(lanes);
        }
}

// Four byte planes (byte k of sixteen words each) as sixteen words at dst.
inline void weave(v128_t p0, v128_t p1, v128_t p2, v128_t p3, std::uint32_t* dst) {
    const v128_t p01_lo = wasm_i8x16_shuffle(p0, p1, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t p01_hi = wasm_i8x16_shuffle(p0, p1, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    const v128_t p23_lo = wasm_i8x16_shuffle(p2, p3, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t p23_hi = wasm_i8x16_shuffle(p2, p3, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    wasm_v128_store(dst, wasm_i8x16_shuffle(p01_lo, p23_lo, 0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20, 21, 6, 7, 22, 23));
    wasm_v128_store(dst + 4, wasm_i8x16_shuffle(p01_lo, p23_lo, 8, 9, 24, 25, 10, 11, 26, 27, 12, 13, 28, 29, 14, 15, 30, 31));
    wasm_v128_store(dst + 8, wasm_i8x16_shuffle(p01_hi, p23_hi, 0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20, 21, 6, 7, 22, 23));
    wasm_v128_store(dst + 12, wasm_i8x16_shuffle(p01_hi, p23_hi, 8, 9, 24, 25, 10, 11, 26, 27, 12, 13, 28, 29, 14, 15, 30, 31));
}

// A block of mixed high bits: each of its high fours' tables, kept in the
// lanes that have them. Worth it for up to three different ones (the edges
// between a few colours); more are looked up one value at a time.
constexpr int kMostHighs = 3;
// After a block of more, this many blocks are looked up without trying.
constexpr std::size_t kLookupBlocks = 32;

inline bool convert_mixed_block(const std::uint8_t* src, v128_t low, v128_t high_of,
                                const NibbleTables& t, std::uint32_t* dst) {
    v128_t p0 = wasm_i8x16_splat(0), p1 = p0, p2 = p0, p3 = p0;
    std::uint32_t left = 0xFFFF;  // the lanes not looked up yet
    for (int highs = 0; left != 0; ++highs) {
        if (highs == kMostHighs) return false;
        const std::uint8_t high = src[std::countr_zero(left)] >> 4;
        const v128_t mine = wasm_i8x16_eq(high_of, wasm_i8x16_splat(static_cast<std::int8_t>(high << 4)));
        left &= ~wasm_i8x16_bitmask(mine);
        const v128_t* plane = t.plane[high];
        p0 = wasm_v128_or(p0, wasm_v128_and(wasm_i8x16_swizzle(plane[0], low), mine));
        p1 = wasm_v128_or(p1, wasm_v128_and(wasm_i8x16_swizzle(plane[1], low), mine));
        p2 = wasm_v128_or(p2, wasm_v128_and(wasm_i8x16_swizzle(plane[2], low), mine));
        p3 = wasm_v128_or(p3, wasm_v128_and(wasm_i8x16_swizzle(plane[3], low), mine));
    }
    weave(p0, p1, p2, p3, dst);
    return true;
}

// A block of two values (the edge of a shape, a line, text): each word one
// of their two colours, by the lanes that hold the first.
inline bool convert_two_values(const std::uint8_t* src, v128_t v, const std::uint32_t* lut, std::uint32_t* dst) {
    const v128_t is_a = wasm_i8x16_eq(v, wasm_i8x16_splat(static_cast<std::int8_t>(src[0])));
    const std::uint8_t b = src[std::countr_zero(~wasm_i8x16_bitmask(is_a))];
    const v128_t is_b = wasm_i8x16_eq(v, wasm_i8x16_splat(static_cast<std::int8_t>(b)));
    if (!wasm_i8x16_all_true(wasm_v128_or(is_a, is_b))) return false;
    const v128_t cb = wasm_i32x4_splat(static_cast<std::int32_t>(lut[b]));
    const v128_t diff = wasm_v128_xor(wasm_i32x4_splat(static_cast<std::int32_t>(lut[src[0]])), cb);
    // The lanes' masks widened to words: all ones where the word is a's.
    const v128_t lo = wasm_i16x8_extend_low_i8x16(is_a), hi = wasm_i16x8_extend_high_i8x16(is_a);
    wasm_v128_store(dst, wasm_v128_xor(cb, wasm_v128_and(diff, wasm_i32x4_extend_low_i16x8(lo))));
    wasm_v128_store(dst + 4, wasm_v128_xor(cb, wasm_v128_and(diff, wasm_i32x4_extend_high_i16x8(lo))));
    wasm_v128_store(dst + 8, wasm_v128_xor(cb, wasm_v128_and(diff, wasm_i32x4_extend_low_i16x8(hi))));
    wasm_v128_store(dst + 12, wasm_v128_xor(cb, wasm_v128_and(diff, wasm_i32x4_extend_high_i16x8(hi))));
    return true;
}

void convert_blocks(const std::uint8_t* src, std::size_t n, const std::uint32_t* lut, std::uint32_t* dst) {
    NibbleTables t;
    build_nibble_tables(lut, t);
    const v128_t low_bits = wasm_i8x16_splat(0x0F), high_bits = wasm_i8x16_splat(static_cast<std::int8_t>(0xF0));
    // The high bits of the last block that shared them, in every lane, and
    // their tables: a block with the same ones costs one test.
    v128_t shared = wasm_i8x16_splat(0);
    const v128_t* plane = t.plane[0];
    std::size_t i = 0;
    while (i + kBlock <= n) {
        const v128_t v = wasm_v128_load(src + i);
        const v128_t low = wasm_v128_and(v, low_bits), high_of = wasm_v128_and(v, high_bits);
        if (wasm_v128_any_true(wasm_v128_xor(high_of, shared))) {
            const std::uint8_t high = src[i] >> 4;
            const v128_t mine = wasm_i8x16_splat(static_cast<std::int8_t>(high << 4));
            if (wasm_v128_any_true(wasm_v128_xor(high_of, mine))) {
                if (convert_two_values(src + i, v, lut, dst + i)) {
                    i += kBlock;
                    continue;
                }
                if (convert_mixed_block(src + i, low, high_of, t, dst + i)) {
                    i += kBlock;
                } else {
                    // Values of many colours (noise, smooth shading): the
                    // next ones most likely too, so they are looked up.
                    const std::size_t run = std::min(n - i, kBlock * kLookupBlocks);
                    convert_each(src + i, run, lut, dst + i);
                    i += run;
                }
                continue;
            }
            shared = mine;
            plane = t.plane[high];
        }
        weave(wasm_i8x16_swizzle(plane[0], low), wasm_i8x16_swizzle(plane[1], low),
              wasm_i8x16_swizzle(plane[2], low), wasm_i8x16_swizzle(plane[3], low), dst + i);
        i += kBlock;
    }
    convert_each(src + i, n - i, lut, dst + i);
}
#endif

}  // namespace

void convert_frame(const std::uint8_t* src, std::size_t n, const std::uint32_t* lut,
                   std::uint32_t* dst) {
#if defined(__wasm_simd128__)
    // The tables cost about as much as converting a few hundred values.
    if (n >= 32 * kBlock) {
        convert_blocks(src, n, lut, dst);
        return;
    }
#endif
    convert_each(src, n, lut, dst);
}

void opaque_frame(const std::uint8_t* src, std::size_t n, std::uint32_t* dst) {
    // One pass, which the compiler turns into vector loads and stores where
    // it can (the browser build): a copy and then a pass of its own costs
    // twice as much.
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t word;
        std::memcpy(&word, src + 4 * i, sizeof word);
        dst[i] = word | 0xFF000000u;
    }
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
