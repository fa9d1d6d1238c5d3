// The classic adapters 1..9, built into the library: a program that names
// one (or asks DETECT) draws without any driver file on disk.
#pragma once

#include "../core.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace graph::detail {

constexpr int kFirstAdapter = 1, kLastAdapter = 9;
// What DETECT picks when no installed driver answers: VGA, VGAHI.
constexpr int kDetectedAdapter = 9, kDetectedMode = 2;

// The name getdrivername gives and the modes of adapter n (1..9), or null.
// The device is left to the starter.
const DriverDesc* builtin_adapter(int number);
const std::string& builtin_adapter_name(int number);

// The program allows the built-in adapters (usebuiltinadapters).
bool builtin_adapters_on();

// initgraph found no installed driver for `driver` (0 is DETECT): starts a
// built-in adapter instead. Returns 0 with number and mode set, -2 when
// there is no such adapter or the program does not allow them, -10 for a
// mode the adapter lacks, or what opening the device gave.
int start_builtin_adapter(int driver, int& mode, int& number);

// What the environment's settings text asks of a built-in adapter.
struct EnvironmentSettings {
    Settings settings;          // trace, zoom, fullscreen, last frame
    DeviceKind device = DeviceKind::Memory;
    std::vector<int> keys;      // key codes to queue, as the keyboard gives them
};
// The environment variable that holds it.
inline constexpr const char* kSettingsVariable = "DOSGRAPH_SETTINGS";
// Parses a settings text for the built-in adapters. Items it cannot use are
// named on standard error and left out; the rest still count.
EnvironmentSettings parse_environment_settings(std::string_view text, bool display);

// The device as it is, or wrapped so that it writes the visual page to
// S().settings.last_frame as PNG whenever it closes, when that is set.
std::unique_ptr<Device> with_last_frame(std::unique_ptr<Device> device);

}  // namespace graph::detail
