// Drawing a laid-out text on a canvas.
#pragma once

#include "../raster/canvas.h"
#include "layout.h"

#include <cstdint>
#include <string_view>

namespace graph::detail {

// Draws `text` in `colour` into the box `placement` gives it, clipped pixel
// by pixel to the canvas. False when there was nothing to draw.
template <typename P>
bool draw_text(const BasicCanvas<P>& canvas, const Style& style, const Placement& placement, std::string_view text,
               std::uint32_t colour);

}  // namespace graph::detail
