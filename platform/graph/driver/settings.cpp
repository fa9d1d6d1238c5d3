/*
 * Reads settings text item by item and stores what each item asks for in a Settings.
 * for_each_settings_item() cuts the text into trimmed keys and values, and read_setting() judges
 * one such item for one device. Options such as zoom or dir are stored directly, while an output
 * to start is named in the returned ItemOutcome and left for the caller to start. Before a trace
 * or recording is accepted, output_writing_to() makes sure that no other output uses the same
 * file.
 */
#include "settings.h"
#include "dos.h"

#include "../device/devices.h"
#include "../device/terminal/render.h"
#include "../graph.h"
#include "../output/output_file.h"
#include "../record/recording.h"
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

ItemOutcome bad(std::string why) { return {ItemVerdict::BadValue, std::move(why), {}}; }

std::string quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

// A whole decimal number, nothing before or after it.
bool whole_number(std::string_view value, int& n) {
    // from_chars takes no leading blank or '+', and reports an overflow through ec. It does accept
    // a minus sign, so the callers check the lower bound themselves. Comparing end with the end of
    // the value refuses trailing text such as "3x".
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    return ec == std::errc() && end == value.data() + value.size();
}

}  // namespace

ItemOutcome read_setting(std::string_view key, std::string_view value, bool has_value, Settings& set,
                         DeviceKind device) {
    // The three output items come before the device check below, so they work for every device.
    // Their outcome carries what is to start; nothing is opened here.
    if (dos::same_ignoring_case(key, "trace")) {
        if (!has_value || value.empty()) return bad("trace= needs a file name");
        if (std::string other = output_writing_to(value, "trace", set); !other.empty())
            return {ItemVerdict::SameFile, "the same file as " + other, {}};
        set.trace_file = std::string(value);
        return {ItemVerdict::Taken, {}, {OutputStart::What::Trace, set.trace_file}};
    }
    if (dos::same_ignoring_case(key, "record")) {
        if (!has_value || value.empty()) return bad("record= needs a file name");
        if (std::string other = output_writing_to(value, "record", set); !other.empty())
            return {ItemVerdict::SameFile, "the same file as " + other, {}};
        // Unlike trace=, the file name is not kept in the settings; it travels only in the
        // outcome.
        return {ItemVerdict::Taken, {}, {OutputStart::What::Recording, std::string(value)}};
    }
    if (dos::same_ignoring_case(key, "record-limit")) {
        int n = 0;
        if (!has_value || !whole_number(value, n) || n < 1)
            return bad("record-limit takes a whole number of seconds from 1 on, not " + quoted(value));
        return {ItemVerdict::Taken, {}, {OutputStart::What::RecordLimit, {}, n}};
    }
    const DeviceRow& row = device_of(device);
    // Past this point an item counts only if the device's row lists it. A key that the row does
    // not list gets NotForDevice whatever its value is.
    if (!device_takes(device, key)) return {ItemVerdict::NotForDevice, std::string("not an item for ") + row.called, {}};
    if (dos::same_ignoring_case(key, "zoom")) {
        int n = 0;
        if (!has_value || !whole_number(value, n) || n < 1 || n > kMaxZoom)
            return bad("zoom takes a whole number from 1 to " + std::to_string(kMaxZoom) + ", not " + quoted(value));
        set.zoom = n;
        // A default ItemOutcome means Taken with nothing to start.
        return {};
    }
    if (dos::same_ignoring_case(key, "fullscreen")) {
        if (has_value) return bad("fullscreen takes no value");
        set.fullscreen = true;
        return {};
    }
    if (dos::same_ignoring_case(key, "screen")) {
        if (!has_value || !(dos::same_ignoring_case(value, "window") || dos::same_ignoring_case(value, "terminal")))
            return bad("screen is window or terminal, not " + quoted(value));
        // Stores one fixed lower-case spelling whatever case was typed, so later code can compare
        // it directly.
        set.screen = dos::same_ignoring_case(value, "window") ? "window" : "terminal";
        return {};
    }
    if (dos::same_ignoring_case(key, "term")) {
        const auto protocol = terminal::protocol_named(value);
        if (!has_value || !protocol) return bad("term is sixel, kitty, iterm or symbols, not " + quoted(value));
        set.term = terminal::protocol_name(*protocol);
        return {};
    }
    if (dos::same_ignoring_case(key, "dir")) {
        if (!has_value || value.empty()) return bad("dir= needs a folder name");
        set.printer_dir = std::string(value);
        return {};
    }
    if (dos::same_ignoring_case(key, "ink")) {
        // No has_value test is needed: a bare "ink" has an empty value, matches neither word and
        // is refused.
        if (dos::same_ignoring_case(value, "screen")) set.screen_ink = true;
        else if (dos::same_ignoring_case(value, "paper")) set.screen_ink = false;
        else return bad("ink is screen or paper, not " + quoted(value));
        return {};
    }
    // A row that names an item this reader does not know.
    return {ItemVerdict::NotForDevice, std::string("not an item for ") + row.called, {}};
}

// Skips the output named by key, so giving trace= again with its current file is not a clash with
// itself. The trace file compared is that of the running trace, not settings.trace_file. The first
// match in the order trace, record, png is the one reported.
std::string output_writing_to(std::string_view path, std::string_view key, const Settings& settings) {
    const std::string file(path);
    const std::pair<const char*, std::string> outputs[] = {
        {"trace", trace::file()}, {"record", recording_file()}, {"png", settings.last_frame}};
    for (const auto& [name, other] : outputs)
        if (!dos::same_ignoring_case(key, name) && same_output(file, other)) return std::string(name) + "=";
    return {};
}

// For " zoom = 3 ,, fullscreen" this calls each twice: key "zoom" with value "3", then the bare
// key "fullscreen". Empty items are skipped. The views point into the caller's text and are valid
// only as long as it is.
void for_each_settings_item(std::string_view text, const std::function<void(const SettingsItem&)>& each) {
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        if (!item.empty()) {
            // Only the first '=' separates, so a value may hold more of them: "dir=a=b" has the
            // value "a=b". A comma cannot be part of a value, as it ends the item.
            const std::size_t eq = item.find('=');
            const bool has_value = eq != std::string_view::npos;
            each(SettingsItem{item, trim(item.substr(0, eq)), has_value ? trim(item.substr(eq + 1)) : std::string_view(),
                              has_value});
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace graph::detail
