// The classic adapters 1..9, built into the library: a program that names
// one (or asks DETECT) draws without any driver file on disk. What is here
// (the table, the environment's settings) knows nothing of
// the library's state; starting one is the entry layer's (builtin_adapters.h).
#pragma once

#include "../device/device.h"
#include "../driver_desc.h"
#include "../driver/settings.h"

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

// A pause in the keys: the keys from `before` on join the queue `ms`
// milliseconds after the ones before them.
struct KeyPause {
    std::size_t before;
    unsigned ms;
    bool operator==(const KeyPause&) const = default;
};

// A mouse item of the keys: the pointer at (x, y) of the mode with `buttons`
// held (1 left, 2 right, 4 middle), with the keys after `group` pauses (0:
// before the first).
struct MouseItem {
    std::size_t group;
    int x, y, buttons;
    bool operator==(const MouseItem&) const = default;
};
// The largest coordinate a mouse item takes (the pointer is kept inside the
// mode as it comes).
constexpr int kMaxMouseCoordinate = 32767;

// What the environment's settings text asks of a built-in adapter.
struct EnvironmentSettings {
    Settings settings;          // trace, zoom, fullscreen, last frame
    DeviceKind device = DeviceKind::Memory;
    std::vector<int> keys;      // key codes to queue, as the keyboard gives them
    std::vector<KeyPause> pauses;  // in order of `before`
    std::vector<MouseItem> mouse;  // in order
    bool report_calls = false;  // bios=report: name the calls nobody answers
};
// The longest pause keys= takes: an hour.
constexpr unsigned kMaxKeyPauseMs = 3600000;
// Parses a settings text for the built-in adapters. Without a screen item
// the device is the window when something can show it (`screen`: a display,
// or a terminal the window drivers fall back on), else memory. Items it
// cannot use are named on standard error and left out; the rest still count.
EnvironmentSettings parse_environment_settings(std::string_view text, bool screen);

}  // namespace graph::detail
