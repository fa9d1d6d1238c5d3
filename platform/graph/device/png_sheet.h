// Encodes one page as an indexed PNG image.
#pragma once

#include "../rgb.h"

#include <cstdio>
#include <string>

namespace graph::detail {

// Writes `pixels` (width x height bytes, values below `colours`) to `out` as
// a PNG with the smallest bit depth that holds the colours and `rgb` as its
// palette. Returns an empty text on success, else what went wrong. Fast
// compression: a large sheet must not stall the program that prints it.
std::string write_png_sheet(std::FILE* out, const std::uint8_t* pixels, int width, int height, int colours,
                            const RgbTable& rgb);

}  // namespace graph::detail
