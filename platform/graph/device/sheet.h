// One sheet as the printer hands it to what it prints on: the page's pixels,
// the colours they print in and the size of a dot.
#pragma once

#include "../rgb.h"

#include <cstdint>

namespace graph::detail {

struct Sheet {
    const std::uint8_t* pixels = nullptr;  // width x height bytes, values below `colours`
    int width = 0, height = 0;
    int colours = 0;
    RgbTable rgb{};                        // the printed colour of each pixel value
    int xdpi = 0, ydpi = 0;                // dots per inch across and down; 0 when not known
};

}  // namespace graph::detail
