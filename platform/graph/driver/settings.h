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
    // A PNG file that gets the visual page whenever the device closes, so
    // the last frame is there after closegraph (built-in adapters only).
    std::string last_frame;
};

// Applies the items of `text` that a driver of `device` takes to `settings`;
// a trace or record item starts the trace or the recording at once, neither
// of them into `driver_file` (the driver in use). Returns 0, grIOerror when
// a trace or recording file cannot be made, or grError when an item is
// unknown (which wins, as the later failure does in the pending result).
int apply_settings_text(std::string_view text, DeviceKind device, Settings& settings, const std::string& driver_file);

// Applies one item for a device; false when that device does not take it or
// its value is unusable. A trace or recording that cannot start sets
// `result` to grIOerror.
bool apply_setting(std::string_view key, std::string_view value, bool has_value, Settings& settings, DeviceKind device,
                   const std::string& driver_file, int& result);

}  // namespace graph::detail
