// Colours as a device shows or prints them: 8 bits per component.
#pragma once

#include <array>
#include <cstdint>

namespace graph::detail {

using Rgb = std::array<std::uint8_t, 3>;
// The colour of every pixel value.
using RgbTable = std::array<Rgb, 256>;

}  // namespace graph::detail
