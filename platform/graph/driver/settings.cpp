/*
 * Reads the settings text and carries out its items. for_each_settings_item cuts the text at
 * commas and each item at its first '=', and apply then matches the key without regard to case,
 * with some keys open only to a window or a printer driver. Most items just store a value in
 * Settings, while trace, record and record-limit act at once. A bad item does not stop the ones
 * after it; apply_settings_text sums up the outcome in one code.
 */
#include "settings.h"
#include "dos.h"

#include "../record/recording.h"
#include "../device/terminal/render.h"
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

// Applies one item; returns false when the driver's device does not take it
// or its value is unusable.
bool apply(std::string_view key, std::string_view value, bool has_value, Settings& set, DeviceKind device,
           const std::string& driver_file, int& result) {
    if (dos::same_ignoring_case(key, "trace")) {
        if (!has_value || value.empty()) return false;
        set.trace_file = std::string(value);
        // A trace that cannot start still counts as a known item: the return stays true and the
        // failure travels through result alone.
        if (!trace::start(set.trace_file, driver_file)) result = grIOerror;
        return true;
    }
    if (dos::same_ignoring_case(key, "record")) {
        if (!has_value || value.empty()) return false;
        if (!start_recording(std::string(value), driver_file)) result = grIOerror;
        return true;
    }
    if (dos::same_ignoring_case(key, "record-limit")) {
        int n = 0;
        // The whole value must be digits: 20x stops from_chars before the end and is refused, as
        // is a number too large for int.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (!has_value || ec != std::errc() || end != value.data() + value.size() || n < 1) return false;
        set_recording_limit(n);
        return true;
    }
    if (device == DeviceKind::Window && dos::same_ignoring_case(key, "zoom")) {
        int n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (!has_value || ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxZoom) return false;
        set.zoom = n;
        return true;
    }
    if (device == DeviceKind::Window && dos::same_ignoring_case(key, "fullscreen")) {
        // Takes no value at all, so even "fullscreen=" with nothing after the sign is refused.
        if (has_value) return false;
        set.fullscreen = true;
        return true;
    }
    if (device == DeviceKind::Window && dos::same_ignoring_case(key, "screen")) {
        if (!has_value || !(dos::same_ignoring_case(value, "window") || dos::same_ignoring_case(value, "terminal"))) return false;
        set.screen = dos::same_ignoring_case(value, "window") ? "window" : "terminal";
        return true;
    }
    if (device == DeviceKind::Window && dos::same_ignoring_case(key, "term")) {
        const auto protocol = terminal::protocol_named(value);
        if (!has_value || !protocol) return false;
        set.term = terminal::protocol_name(*protocol);
        return true;
    }
    if (device == DeviceKind::Printer && dos::same_ignoring_case(key, "dir")) {
        if (!has_value || value.empty()) return false;
        set.printer_dir = std::string(value);
        return true;
    }
    if (device == DeviceKind::Printer && dos::same_ignoring_case(key, "ink")) {
        // A bare "ink" arrives with an empty value, matches neither word and is refused, so
        // has_value needs no test here.
        if (dos::same_ignoring_case(value, "screen")) set.screen_ink = true;
        else if (dos::same_ignoring_case(value, "paper")) set.screen_ink = false;
        else return false;
        return true;
    }
    return false;
}

}  // namespace

bool apply_setting(std::string_view key, std::string_view value, bool has_value, Settings& settings, DeviceKind device,
                   const std::string& driver_file, int& result) {
    return apply(key, value, has_value, settings, device, driver_file, result);
}

// The views in each item point into text, so a callback must copy what it wants to keep. For "zoom
// = 2,,fullscreen" it is called twice: with key zoom and value 2, then with key fullscreen and
// has_value false. The empty item between the commas is skipped.
void for_each_settings_item(std::string_view text, const std::function<void(const SettingsItem&)>& each) {
    while (true) {
        // Without a comma this is npos, and substr(0, npos) takes all that is left. A value can
        // therefore not contain a comma, though it may contain a further '='.
        const std::size_t comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        if (!item.empty()) {
            const std::size_t eq = item.find('=');
            const bool has_value = eq != std::string_view::npos;
            each(SettingsItem{item, trim(item.substr(0, eq)), has_value ? trim(item.substr(eq + 1)) : std::string_view(),
                              has_value});
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}

int apply_settings_text(std::string_view text, DeviceKind device, Settings& settings, const std::string& driver_file) {
    // apply writes to result only on failure, so a later item that succeeds does not clear an
    // earlier grIOerror.
    int result = grOk;
    bool unknown = false;
    for_each_settings_item(text, [&](const SettingsItem& item) {
        if (!apply(item.key, item.value, item.has_value, settings, device, driver_file, result)) unknown = true;
    });
    return unknown ? grError : result;
}

}  // namespace graph::detail
