// Printed sheets on disk: sheet-NNN.png in the output folder, numbered on
// from the highest one there, each whole or absent.
#pragma once

#include "../rgb.h"

#include <string>

namespace graph::detail {

// Prints the page as the next sheet in `dir` (made when missing). On failure
// reports one line naming the sheet and the reason, counts the sheet as lost
// and leaves no file behind, temporary or not, whatever signal comes
// meanwhile. Returns the sheet's path, or empty on failure (which the
// printer reports as -12).
std::string print_sheet(const std::string& dir, const std::uint8_t* pixels, int width, int height, int colours,
                        const RgbTable& rgb);

// The highest NNN of the sheet-NNN.png files in dir; 0 when there are none.
int highest_sheet_number(const std::string& dir);

}  // namespace graph::detail
