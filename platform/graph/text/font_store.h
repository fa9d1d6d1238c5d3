// The registered stroked fonts, numbered as the interface promises.
#pragma once

#include "stroke_format.h"

namespace graph::detail {

inline constexpr int kMaxFonts = 20;  // font numbers 1..20

// The font with this number (1 and up), or null when none is registered.
const StrokeFont* stroked_font(int number);

}  // namespace graph::detail
