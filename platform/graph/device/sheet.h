// One sheet as the printer hands it to what it prints on: the page's pixels,
// the colours they print in and the size of a dot.
#pragma once

#include "../rgb.h"

#include <cstdint>
#include <cstring>

namespace graph::detail {

struct Sheet {
    const std::uint8_t* pixels = nullptr;  // width x height bytes, values below `colours`
    int width = 0, height = 0;
    int colours = 0;
    RgbTable rgb{};                        // the printed colour of each pixel value
    int xdpi = 0, ydpi = 0;                // dots per inch across and down; 0 when not known
};

// The low bits of eight pixels from px on as one byte, on a little-endian
// machine: pixel 0 in the high bit (first_high) or in the low bit. One
// multiplication moves each pixel's bit to its place; no two products meet.
inline std::uint8_t low_bits_of_eight(const std::uint8_t* px, bool first_high) {
    std::uint64_t v;
    std::memcpy(&v, px, sizeof v);
    v &= 0x0101010101010101ull;
    return static_cast<std::uint8_t>((v * (first_high ? 0x8040201008040201ull : 0x0102040810204080ull)) >> 56);
}

}  // namespace graph::detail
