// What the rasterizer draws on: the pixels of one page, the rectangle a
// call may touch, and the settings of the figure it draws. The entry points
// build these from the library's state once per call, so a primitive is a
// function of what it is handed and can be tested without opening a mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace graph::detail {

using i64 = long long;

// A rectangle in page coordinates, inclusive.
struct ClipRect {
    int x1, y1, x2, y2;
    // The point lies inside; coordinates of any size, as entry points map them.
    bool contains(long long x, long long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// One page of pixels of type P: one byte each (a palette mode's pixel
// values) or a 32-bit word each (a true-colour mode's 0x00BBGGRR). Its
// clip lies inside the page (the entry points normalise it), so a
// primitive that keeps to the clip never writes outside the page. The
// primitives are templates over P, built once for each width: the 8-bit
// loops are the same code they were before pages could be wider.
template <typename P>
struct BasicCanvas {
    using Pixel = P;
    P* pixels = nullptr;             // row 0
    int width = 0, height = 0;
    std::size_t stride = 0;          // pixels from one row to the next
    ClipRect clip{0, 0, -1, -1};
    P colour_mask = 0;               // palette modes: colours - 1, pixel values wrap into it

    P* row(int y) const { return pixels + static_cast<std::size_t>(y) * stride; }
};
using Canvas = BasicCanvas<std::uint8_t>;
using Canvas32 = BasicCanvas<std::uint32_t>;

// The colour bits of a true-colour pixel.
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

// How a line is drawn: colour (a pixel value of the page), style bits, xor
// or copy, 1 or 3 wide.
struct Pen {
    std::uint32_t colour = 0;
    std::uint16_t bits = 0xFFFF;
    bool xor_mode = false;
    int thickness = 1;
    bool skip_last = false;  // leave out the last pixel (polygon vertices)
};

// How an area is filled: pattern rows from the top (bit 7 leftmost, rows
// and columns aligned to the page), set bits in `colour`, clear bits in
// `back` (pixel value 0 in palette modes, whose background is a palette
// register; the background colour in true-colour modes).
struct FillStyle {
    std::array<std::uint8_t, 8> rows{};
    std::uint32_t colour = 0;
    std::uint32_t back = 0;
};

}  // namespace graph::detail
