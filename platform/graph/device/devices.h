// Every device a driver file can name, in one table: its word in the file,
// its factory and the settings items it takes. A new device is its own files
// and one row here (and the driver files that name it).
#pragma once

#include "../driver_desc.h"
#include "../run_settings.h"

#include <memory>
#include <span>
#include <string_view>

namespace graph::detail {

class Device;

struct DeviceRow {
    DeviceKind kind;
    std::string_view word;  // after "device" in a driver file
    const char* called;     // the device in a sentence for a person
    // The settings items it takes besides the outputs every device takes
    // (trace, record, record-limit); driver/settings.cpp reads each.
    std::span<const std::string_view> items;
    std::unique_ptr<Device> (*make)(const Settings& settings);
    // Why a device of this kind failed to open was a display that is not
    // there; null for a device that needs none.
    bool (*display_missing)(const Settings& settings) = nullptr;
};

// The rows, in the order a driver file's error lists their words.
std::span<const DeviceRow> devices();

// The row of the device a driver file calls `word`; null for none.
const DeviceRow* device_named(std::string_view word);

// The row of a kind of device.
const DeviceRow& device_of(DeviceKind kind);

// Whether a device of this kind takes the item `key` (in any case) beyond
// the outputs every device takes.
bool device_takes(DeviceKind kind, std::string_view key);

}  // namespace graph::detail
