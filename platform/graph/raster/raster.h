// Inner drawing routines shared by the families. They take screen
// coordinates; each says whether its caller clips.
#pragma once

#include "../core.h"

#include <cstdint>

namespace graph::detail {

// A solid one-pixel line in copy mode, clipped here to `clip`.
// Used by the stroked fonts, whatever the line style is.
void plot_line_clipped(int x1, int y1, int x2, int y2, std::uint8_t colour, const ClipRect& clip);

}  // namespace graph::detail
