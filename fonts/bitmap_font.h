// The 8x8 bitmap font, compiled from the grid in bitmap8x8.txt.
#pragma once

#include <cstdint>
#include <span>

namespace fonts {

// Eight rows per code, codes 0-255 in order; bit 7 is the leftmost dot.
std::span<const std::uint8_t, 2048> bitmap8x8();

}  // namespace fonts
