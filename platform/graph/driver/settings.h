// The settings text a program hands to a title mode through outtext:
// comma-separated items, each key=value or a bare key.
#pragma once

#include "driver_desc.h"

#include <string>
#include <string_view>

namespace graph::detail {

// Items of the settings text; they stay in force for the rest of the run.
struct Settings {
    std::string trace_file;
    int zoom = 0;
    bool fullscreen = false;
    std::string printer_dir = "printout";
};

// Applies the items of `text` that a driver of `device` takes to `settings`;
// a trace item starts the trace at once. Returns 0, grIOerror when the trace
// file cannot be made, or grError when an item is unknown (the later of the
// two wins, as the pending result does).
int apply_settings_text(std::string_view text, DeviceKind device, Settings& settings);

}  // namespace graph::detail
