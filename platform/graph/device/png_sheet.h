// Encodes one page as an indexed PNG image.
#pragma once

#include "sheet.h"

#include <cstdio>
#include <string>

namespace graph::detail {

// Writes the sheet to `out` as a PNG with the smallest bit depth that holds
// its colours, its printed colours as the palette and, when its dots per
// inch are known, their size (pHYs), so that a print dialog prints it at its
// real size. Returns an empty text on success, else what went wrong. Fast
// compression: a large sheet must not stall the program that prints it.
std::string write_png_sheet(std::FILE* out, const Sheet& sheet);

// Writes w x h pixels of 3 bytes each (red first, rows top to bottom) as
// a PNG in full colour.
std::string write_png_rgb(std::FILE* out, const std::uint8_t* rgb3, int w, int h);

// Dots per inch as PNG gives them, in dots per metre.
unsigned dots_per_metre(int dpi);

}  // namespace graph::detail
