// Drawing a laid-out text on a canvas.
#pragma once

#include "../raster/canvas.h"
#include "layout.h"

#include <cstdint>
#include <string_view>

namespace graph::detail {

// Draws `text` in `colour` into the box `placement` gives it, clipped pixel
// by pixel to the canvas. False when there was nothing to draw.
bool draw_text(const Canvas& canvas, const Style& style, const Placement& placement, std::string_view text,
               std::uint8_t colour);

}  // namespace graph::detail
