// Sheets are paper: what the screen shows on black, a printer puts in ink on
// white.
#pragma once

#include "../rgb.h"

namespace graph::detail {

// Turns the colours a page shows into the colours its sheet prints: black
// (0, 0, 0) becomes white paper and white (255, 255, 255) black ink, as
// printers of the time did with screen dumps; every other colour prints as
// it shows.
void print_on_paper(RgbTable& colours);

}  // namespace graph::detail
