#include "settings.h"

#include "../record/recording.h"
#include "../graph.h"
#include "trace.h"

#include <algorithm>
#include <charconv>

namespace graph::detail {
namespace {

constexpr int kMaxZoom = 16;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool key_is(std::string_view key, std::string_view want) {
    return key.size() == want.size() &&
           std::equal(key.begin(), key.end(), want.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// Applies one item; returns false when the driver's device does not take it
// or its value is unusable.
bool apply(std::string_view key, std::string_view value, bool has_value, Settings& set, DeviceKind device,
           const std::string& driver_file, int& result) {
    if (key_is(key, "trace")) {
        if (!has_value || value.empty()) return false;
        set.trace_file = std::string(value);
        if (!trace::start(set.trace_file, driver_file)) result = grIOerror;
        return true;
    }
    if (key_is(key, "record")) {
        if (!has_value || value.empty()) return false;
        if (!start_recording(std::string(value), driver_file)) result = grIOerror;
        return true;
    }
    if (key_is(key, "record-limit")) {
        int n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (!has_value || ec != std::errc() || end != value.data() + value.size() || n < 1) return false;
        set_recording_limit(n);
        return true;
    }
    if (device == DeviceKind::Window && key_is(key, "zoom")) {
        int n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (!has_value || ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxZoom) return false;
        set.zoom = n;
        return true;
    }
    if (device == DeviceKind::Window && key_is(key, "fullscreen")) {
        if (has_value) return false;
        set.fullscreen = true;
        return true;
    }
    if (device == DeviceKind::Printer && key_is(key, "dir")) {
        if (!has_value || value.empty()) return false;
        set.printer_dir = std::string(value);
        return true;
    }
    return false;
}

}  // namespace

bool apply_setting(std::string_view key, std::string_view value, bool has_value, Settings& settings, DeviceKind device,
                   const std::string& driver_file, int& result) {
    return apply(key, value, has_value, settings, device, driver_file, result);
}

int apply_settings_text(std::string_view text, DeviceKind device, Settings& settings, const std::string& driver_file) {
    int result = grOk;
    bool unknown = false;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        if (!item.empty()) {
            const std::size_t eq = item.find('=');
            const std::string_view key = trim(item.substr(0, eq));
            const std::string_view value = eq == std::string_view::npos ? std::string_view() : trim(item.substr(eq + 1));
            if (!apply(key, value, eq != std::string_view::npos, settings, device, driver_file, result)) unknown = true;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return unknown ? grError : result;
}

}  // namespace graph::detail
