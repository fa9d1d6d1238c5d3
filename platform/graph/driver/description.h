// The description part of a driver file: text lines that say which device
// serves the driver and which modes it has. It is outside input, so every
// malformed description is rejected with a reason, never trusted.
#pragma once

#include "../graph.h"
#include "../driver_desc.h"

#include <string>
#include <string_view>

namespace graph::detail {

constexpr int kMaxModes = 100;
constexpr int kMaxModeSide = 8192;
constexpr int kMaxPages = 256;
constexpr int kMaxAspect = 65535;
constexpr int kMaxDpi = 10000;
// A printer mode whose description says nothing of its resolution.
constexpr int kDefaultPrinterDpi = 150;

// The geometry of the title mode of a driver that has a title and no mode:
// it shows nothing, yet graphics runs in it for the mode list.
constexpr int kTitleOnlyWidth = 640;
constexpr int kTitleOnlyHeight = 480;
constexpr int kTitleOnlyColours = 16;

// Parses a description into `out` (device, title and modes; the header text
// is left alone). Returns 0, or -4 with a one-line reason in `why`.
int parse_description(std::string_view text, DriverDesc& out, std::string* why = nullptr);

}  // namespace graph::detail
