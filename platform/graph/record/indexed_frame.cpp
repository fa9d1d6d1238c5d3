// copy_indexed (frame.h): a frame as pixel values and a colour table, for
// the consumers that take a table. 32-bit frames are looked up in a small
// open hash of the colours met so far; past 256 of them the frame is
// rounded to a fixed cube instead.
#include "../frame.h"

#include <array>

namespace graph::detail {
namespace {

// One pass turns a frame into one byte per pixel plus a table. One-byte frames keep their own
// values and table; in others, colours are numbered in the order they first appear, row by row. A
// 257th colour makes cube() start over from the first pixel, overwriting the indices and the table
// filled so far. The result is the number of table entries in use.
constexpr int kCubeR = 6, kCubeG = 8, kCubeB = 5;  // 240 colours

Rgb rgb_of(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16)};
}

// Rounds an 8-bit component to the nearest of `steps` even levels, the 127 being half the divisor.
// With 6 steps, 128 gives (640 + 127) / 255 = 3, while 127 gives 2.
std::uint8_t level(std::uint32_t c, int steps) {
    return static_cast<std::uint8_t>((c * static_cast<std::uint32_t>(steps - 1) + 127) / 255);
}

int cube(const Frame& f, std::uint8_t* dst, RgbTable& rgb) {
    rgb = {};
    // The entry order must match the index computed per pixel below: the last entry is (5 * 8 + 7)
    // * 5 + 4 = 239.
    for (int r = 0; r < kCubeR; ++r)
        for (int g = 0; g < kCubeG; ++g)
            for (int b = 0; b < kCubeB; ++b)
                rgb[static_cast<std::size_t>((r * kCubeG + g) * kCubeB + b)] = {
                    static_cast<std::uint8_t>(r * 255 / (kCubeR - 1)), static_cast<std::uint8_t>(g * 255 / (kCubeG - 1)),
                    static_cast<std::uint8_t>(b * 255 / (kCubeB - 1))};
    const std::size_t w = static_cast<std::size_t>(f.width);
    for (int y = 0; y < f.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(f.pixels + static_cast<std::size_t>(y) * f.stride);
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t v = row[x];
            out[x] = static_cast<std::uint8_t>((level(v & 0xFF, kCubeR) * kCubeG + level((v >> 8) & 0xFF, kCubeG)) * kCubeB +
                                               level((v >> 16) & 0xFF, kCubeB));
        }
    }
    return kCubeR * kCubeG * kCubeB;
}

}  // namespace

int copy_indexed(const Frame& f, std::uint8_t* dst, RgbTable& rgb) {
    const std::size_t w = static_cast<std::size_t>(f.width), h = static_cast<std::size_t>(f.height);
    if (f.pixel_bytes == 1) {
        copy_rows(f, dst);
        if (f.rgb) rgb = *f.rgb;
        else rgb = {};
        return f.colours;
    }
    rgb = {};
    if (!f.pixels) {
        std::fill(dst, dst + w * h, std::uint8_t{0});
        return 1;
    }
    // Keys are colour + 1, so 0 marks a free slot.
    constexpr std::size_t kSlots = 1024;
    std::array<std::uint32_t, kSlots> keys{};
    std::array<std::uint8_t, kSlots> values{};
    int used = 0;
    // No masked 24-bit value equals this, so the first pixel is looked up in the table.
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t last_index = 0;
    for (std::size_t y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(f.pixels + y * f.stride);
        std::uint8_t* out = dst + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            // The top byte is dropped, so pixels differing only there share one index.
            const std::uint32_t v = row[x] & 0x00FFFFFF;
            if (v != last) {
                // The product wraps at 32 bits and its top 10 bits pick one of the 1024 slots.
                // Probing ends because at most 256 slots are ever filled.
                std::size_t i = (v * 2654435761u) >> 22;
                while (keys[i] != 0 && keys[i] != v + 1) i = (i + 1) & (kSlots - 1);
                if (keys[i] == 0) {
                    // Tested before storing, so an index stays within 0..255.
                    if (used == 256) return cube(f, dst, rgb);
                    keys[i] = v + 1;
                    values[i] = static_cast<std::uint8_t>(used);
                    rgb[static_cast<std::size_t>(used)] = rgb_of(v);
                    ++used;
                }
                last = v;
                last_index = values[i];
            }
            out[x] = last_index;
        }
    }
    return used;
}

}  // namespace graph::detail
