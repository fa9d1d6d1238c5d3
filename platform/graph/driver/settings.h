// The settings text a program hands to a title mode through outtext:
// comma-separated items, each key=value or a bare key.
#pragma once

#include "../driver_desc.h"
#include "../run_settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace graph::detail {

// One item of a settings text as written, its key and its value (empty for
// a bare key), spaces and tabs around each trimmed.
struct SettingsItem {
    std::string_view text, key, value;
    bool has_value = false;
};
// Calls `each` for every non-empty item of a comma-separated settings text:
// the one reading of that format, for driver settings and the environment's.
void for_each_settings_item(std::string_view text, const std::function<void(const SettingsItem&)>& each);

// How one item was taken.
enum class ItemVerdict {
    Taken,
    NotForDevice,  // the device takes no item of that name
    BadValue,      // a known item with a value it cannot use
    SameFile,      // an output naming the file another output already writes
};
// An output a taken item asks for: the reader only names it, and whoever
// applies the settings starts it (state/registry.h).
struct OutputStart {
    enum class What : std::uint8_t { None, Trace, Recording, RecordLimit } what = What::None;
    std::string file;  // Trace, Recording
    int seconds = 0;   // RecordLimit
};
struct ItemOutcome {
    ItemVerdict verdict = ItemVerdict::Taken;
    std::string why;     // for all but Taken: what is wrong, for a person
    OutputStart start;  // for Taken: what is to start now
};

// Reads one item for a device into `settings`: the device's items from its
// row in device/devices.h, the outputs every device takes. An output refused
// as SameFile is not named to start (the caller reports it as it reports
// its other items).
ItemOutcome read_setting(std::string_view key, std::string_view value, bool has_value, Settings& settings,
                         DeviceKind device);

// The item (as "trace=", "record=" or "png=") whose file is `path`, other
// than the one named `key`; empty when no other output writes there.
std::string output_writing_to(std::string_view path, std::string_view key, const Settings& settings);

}  // namespace graph::detail
