// The settings text of the built-in adapters. A program that starts one
// cannot hand a settings text to a title mode, so it comes from the
// environment: the same items as for driver files, and a few that only make
// sense without one.
//
//   screen=window|memory   the device (default: window when there is a
//                          display, else memory)
//   png=FILE               the last frame as PNG, written at closegraph
//   keys=TEXT              keys queued before any typed ones; {name} for the
//                          keys without a character (see kNamedKeys)
#include "adapters.h"
#include "dos.h"

#include "../graph.h"
#include "../reports.h"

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

// The codes of a keys= value; false (and nothing) for an unknown {name}.
bool parse_keys(std::string_view text, std::vector<int>& codes, std::string& why) {
    std::vector<int> out;
    while (!text.empty()) {
        if (text.front() != '{') {
            out.push_back(static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const std::size_t close = text.find('}');
        const std::string_view name = text.substr(1, close == std::string_view::npos ? text.npos : close - 1);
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
    return true;
}

void warn(std::string_view item, const std::string& why) {
    report(std::string(kSettingsVariable) + ": '" + std::string(item) + "' left out: " + why);
}

}  // namespace

EnvironmentSettings parse_environment_settings(std::string_view text, bool display) {
    EnvironmentSettings env;
    env.device = display ? DeviceKind::Window : DeviceKind::Memory;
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
            if (!parse_keys(value, env.keys, why)) warn(item, why);
        } else {
            // A trace or recording that cannot start is reported as it is
            // tried; its result code is not kept, as initgraph sets the
            // result afresh once the adapter has started or failed to.
            int result = grOk;
            if (const ItemOutcome outcome = apply_setting(key, value, has_value, env.settings, env.device, {}, result);
                outcome.verdict != ItemVerdict::Taken)
                warn(item, outcome.why);
        }
    });
    return env;
}

}  // namespace graph::detail
