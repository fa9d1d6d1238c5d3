// The last frame as a PNG file, for the settings that name one.
#pragma once

#include "../frame.h"

#include <string>

namespace graph::detail {

// Writes the frame as a PNG file, whole or not at all; the reason when it
// could not. The library writes the visual page so whenever the device
// closes while the settings name a last frame (Settings::last_frame).
std::string write_last_frame(const std::string& file, const Frame& frame);

}  // namespace graph::detail
