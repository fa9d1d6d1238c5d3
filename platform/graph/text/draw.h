// Drawing a text into the active page.
#pragma once

#include <string_view>

namespace graph::detail {

// Draws `text` at viewport point (x, y) in the current style, colour and
// justification, clipped pixel by pixel.
void draw_text(int x, int y, std::string_view text);

}  // namespace graph::detail
