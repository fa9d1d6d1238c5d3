// The settings text of the built-in adapters. A program that starts one
// cannot hand a settings text to a title mode, so it comes from the
// environment: the same items as for driver files, and a few that only make
// sense without one.
//
//   screen=window|terminal|memory
//                          the device; memory only here, as a driver file
//                          names its device itself (default: the window
//                          when there is a display, the terminal when there
//                          is one, else memory)
//   png=FILE               the last frame as PNG, written when the device
//                          closes and however the program ends
//   keys=TEXT              keys queued before any typed ones; {name} for the
//                          keys without a character (see kNamedKeys),
//                          {wait N} for a pause of N ms before the next key,
//                          and {mouse X Y B} for the mouse at (X, Y) of the
//                          mode with the buttons B held (1 left, 2 right,
//                          4 middle) from then on
//   bios=report            each BIOS call and port that the platform does not
//                          answer is named on standard error
#include "adapters.h"
#include "dos.h"

#include "../graph.h"
#include "../output/reports.h"
#include "../state/registry.h"

#include <cstdio>
#include <string>

namespace graph::detail {
namespace {

// A key's codes: its character, or 0 and its scan code.
struct NamedKey {
    std::string_view name;
    int first, second;
};
constexpr NamedKey kNamedKeys[] = {
    {"enter", 13, -1}, {"esc", 27, -1},   {"tab", 9, -1},     {"bs", 8, -1},
    {"space", 32, -1}, {"comma", 44, -1}, {"lbrace", 123, -1},
    {"up", 0, 72},     {"down", 0, 80},   {"left", 0, 75},    {"right", 0, 77},
    {"home", 0, 71},   {"end", 0, 79},    {"pgup", 0, 73},    {"pgdn", 0, 81},
    {"ins", 0, 82},    {"del", 0, 83},
    {"f1", 0, 59},     {"f2", 0, 60},     {"f3", 0, 61},      {"f4", 0, 62},
    {"f5", 0, 63},     {"f6", 0, 64},     {"f7", 0, 65},      {"f8", 0, 66},
    {"f9", 0, 67},     {"f10", 0, 68},
};

// The pause of a {wait N}: N whole milliseconds, at most kMaxKeyPauseMs.
bool parse_pause(std::string_view name, unsigned& ms, std::string& why) {
    std::string_view n = name.substr(4);
    while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    unsigned long long value = 0;
    bool ok = !n.empty() && n.size() <= 10;
    for (char c : n) {
        if (c < '0' || c > '9') ok = false;
        else value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (n.empty()) {
        why = "{" + std::string(name) + "} needs its pause: {wait N}, N milliseconds";
        return false;
    }
    if (!ok || value > kMaxKeyPauseMs) {
        why = "{" + std::string(name) + "}: the pause is a whole number of milliseconds from 0 to " +
              std::to_string(kMaxKeyPauseMs) + ", not '" + std::string(n) + "'";
        return false;
    }
    ms = static_cast<unsigned>(value);
    return true;
}

// An item named `word`, alone or with its arguments, but not a name that
// merely begins so.
bool is_item(std::string_view name, std::string_view word) {
    return name.size() >= word.size() && dos::same_ignoring_case(name.substr(0, word.size()), word) &&
           (name.size() == word.size() || name[word.size()] == ' ');
}

// {wait N} and {wait}.
bool is_pause(std::string_view name) { return is_item(name, "wait"); }

// {mouse X Y B}: three whole numbers, X and Y up to kMaxMouseCoordinate and
// B up to 7.
bool is_mouse(std::string_view name) { return is_item(name, "mouse"); }

bool parse_mouse(std::string_view name, MouseItem& item, std::string& why) {
    long long value[3] = {};
    int count = 0;
    bool ok = true;
    std::string_view n = name.substr(5);
    while (ok) {
        while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
        if (n.empty()) break;
        std::size_t digits = 0;
        while (digits < n.size() && n[digits] >= '0' && n[digits] <= '9') ++digits;
        if (digits == 0 || digits > 6 || (digits < n.size() && n[digits] != ' ') || count == 3) {
            ok = false;
            break;
        }
        for (std::size_t i = 0; i < digits; ++i) value[count] = value[count] * 10 + (n[i] - '0');
        ++count;
        n.remove_prefix(digits);
    }
    if (!ok || count != 3 || value[0] > kMaxMouseCoordinate || value[1] > kMaxMouseCoordinate || value[2] > 7) {
        why = "{" + std::string(name) + "}: a mouse item is {mouse X Y B}: where the pointer is in the mode (X and Y "
              "from 0 to " + std::to_string(kMaxMouseCoordinate) +
              ") and the buttons held (B from 0 to 7: 1 left, 2 right, 4 middle)";
        return false;
    }
    item.x = static_cast<int>(value[0]);
    item.y = static_cast<int>(value[1]);
    item.buttons = static_cast<int>(value[2]);
    return true;
}

// The codes, pauses and mouse items of a keys= value; false (and nothing)
// for an unknown {name}, a bad pause or a bad mouse item.
bool parse_keys(std::string_view text, std::vector<int>& codes, std::vector<KeyPause>& pauses,
                std::vector<MouseItem>& mouse, std::string& why) {
    std::vector<int> out;
    std::vector<KeyPause> waits;
    std::vector<MouseItem> moves;
    while (!text.empty()) {
        if (text.front() != '{') {
            out.push_back(static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const std::size_t close = text.find('}');
        const std::string_view name = text.substr(1, close == std::string_view::npos ? text.npos : close - 1);
        if (close != std::string_view::npos && is_pause(name)) {
            unsigned ms = 0;
            if (!parse_pause(name, ms, why)) return false;
            waits.push_back({codes.size() + out.size(), ms});
            text.remove_prefix(close + 1);
            continue;
        }
        if (close != std::string_view::npos && is_mouse(name)) {
            MouseItem item{pauses.size() + waits.size(), 0, 0, 0};
            if (!parse_mouse(name, item, why)) return false;
            moves.push_back(item);
            text.remove_prefix(close + 1);
            continue;
        }
        const NamedKey* key = nullptr;
        for (const NamedKey& k : kNamedKeys)
            if (close != std::string_view::npos && dos::same_ignoring_case(k.name, name)) key = &k;
        if (!key) {
            why = "no key named {" + std::string(name) + (close == std::string_view::npos ? "" : "}");
            return false;
        }
        out.push_back(key->first);
        if (key->second >= 0) out.push_back(key->second);
        text.remove_prefix(close + 1);
    }
    codes.insert(codes.end(), out.begin(), out.end());
    pauses.insert(pauses.end(), waits.begin(), waits.end());
    mouse.insert(mouse.end(), moves.begin(), moves.end());
    return true;
}

void warn(std::string_view item, const std::string& why) {
    report(std::string(kSettingsVariable) + ": '" + std::string(item) + "' left out: " + why);
}

}  // namespace

EnvironmentSettings parse_environment_settings(std::string_view text, bool screen) {
    EnvironmentSettings env;
    env.device = screen ? DeviceKind::Window : DeviceKind::Memory;
    // The device first: which of the other items count depends on it.
    for_each_settings_item(text, [&](const SettingsItem& it) {
        const std::string_view item = it.text, key = it.key, value = it.value;
        if (!dos::same_ignoring_case(key, "screen")) return;
        if (dos::same_ignoring_case(value, "window")) env.device = DeviceKind::Window;
        else if (dos::same_ignoring_case(value, "memory")) env.device = DeviceKind::Memory;
        else if (dos::same_ignoring_case(value, "terminal")) {
            env.device = DeviceKind::Window;
            env.settings.screen = "terminal";
        } else warn(item, "the screen is window, terminal or memory");
    });
    for_each_settings_item(text, [&](const SettingsItem& it) {
        const std::string_view item = it.text, key = it.key, value = it.value;
        const bool has_value = it.has_value;
        if (dos::same_ignoring_case(key, "screen")) return;
        if (dos::same_ignoring_case(key, "png")) {
            if (value.empty()) warn(item, "png= needs a file name");
            else if (const std::string other = output_writing_to(value, "png", env.settings); !other.empty())
                warn(item, "the same file as " + other);
            else env.settings.last_frame = std::string(value);
        } else if (dos::same_ignoring_case(key, "keys")) {
            std::string why;
            if (!parse_keys(value, env.keys, env.pauses, env.mouse, why)) warn(item, why);
        } else if (dos::same_ignoring_case(key, "bios")) {
            if (dos::same_ignoring_case(value, "report")) env.report_calls = true;
            else if (dos::same_ignoring_case(value, "quiet")) env.report_calls = false;
            else warn(item, "bios= is report or quiet");
        } else {
            // A trace or recording that cannot start is reported as it is
            // tried; its result code is not kept, as initgraph sets the
            // result afresh once the adapter has started or failed to.
            const ItemOutcome outcome = read_setting(key, value, has_value, env.settings, env.device);
            start_output(outcome.start, {});
            if (outcome.verdict != ItemVerdict::Taken) warn(item, outcome.why);
        }
    });
    return env;
}

}  // namespace graph::detail
