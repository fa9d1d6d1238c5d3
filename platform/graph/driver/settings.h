// The settings text a program hands to a title mode through outtext:
// comma-separated items, each key=value or a bare key.
#pragma once

#include "driver_desc.h"

#include <functional>
#include <string>
#include <string_view>

namespace graph::detail {

// Items of the settings text; they stay in force for the rest of the run.
struct Settings {
    std::string trace_file;
    int zoom = 0;
    bool fullscreen = false;
    std::string printer_dir = "printout";
    bool screen_ink = false;  // print the screen's colours, not ink on paper
    // A PNG file that gets the visual page whenever the device closes, so
    // the last frame is there after closegraph (built-in adapters only).
    std::string last_frame;
    std::string screen;  // window drivers: "window", "terminal", or empty (the terminal without a display)
    std::string term;    // terminal protocol: "sixel", "kitty", "iterm", "symbols", or empty (detected)
};

// One item of a settings text as written, its key and its value (empty for
// a bare key), spaces and tabs around each trimmed.
struct SettingsItem {
    std::string_view text, key, value;
    bool has_value = false;
};
// Calls `each` for every non-empty item of a comma-separated settings text:
// the one reading of that format, for driver settings and the environment's.
void for_each_settings_item(std::string_view text, const std::function<void(const SettingsItem&)>& each);

// Applies the items of `text` that a driver of `device` takes to `settings`;
// a trace or record item starts the trace or the recording at once, neither
// of them into `driver_file` (the driver in use). Returns 0, grIOerror when
// a trace or recording file cannot be made, or grError when an item is
// unknown (which wins, as the later failure does in the pending result).
int apply_settings_text(std::string_view text, DeviceKind device, Settings& settings, const std::string& driver_file);

// How one item was taken.
enum class ItemVerdict {
    Taken,
    NotForDevice,  // the device takes no item of that name
    BadValue,      // a known item with a value it cannot use
    SameFile,      // an output naming the file another output already writes
};
struct ItemOutcome {
    ItemVerdict verdict = ItemVerdict::Taken;
    std::string why;  // for all but Taken: what is wrong, for a person
};

// Applies one item for a device. A trace or recording that cannot start
// sets `result` to grIOerror; one refused as SameFile is not started (the
// caller reports it as it reports its other items).
ItemOutcome apply_setting(std::string_view key, std::string_view value, bool has_value, Settings& settings,
                          DeviceKind device, const std::string& driver_file, int& result);

// The item (as "trace=", "record=" or "png=") whose file is `path`, other
// than the one named `key`; empty when no other output writes there.
std::string output_writing_to(std::string_view path, std::string_view key, const Settings& settings);

}  // namespace graph::detail
