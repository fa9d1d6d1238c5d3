#include "registry.h"

#include <algorithm>

namespace graph::detail {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
               return up(x) == up(y);
           });
}

}  // namespace

int Registry::install_driver(std::string_view name, DetectFn detect) {
    if (name.empty() || name.size() > 8) return grError;
    auto it = std::find_if(drivers_.begin(), drivers_.end(),
                           [&](const InstalledDriver& d) { return same_name(d.name, name); });
    if (it != drivers_.end()) {
        it->detect = detect;
        return kFirstUserDriver + static_cast<int>(it - drivers_.begin());
    }
    if (drivers_.size() >= static_cast<std::size_t>(kMaxInstalledDrivers)) return grError;
    drivers_.push_back({std::string(name), detect});
    return kFirstUserDriver + static_cast<int>(drivers_.size()) - 1;
}

void Registry::keep_settings_for(std::string_view driver) {
    if (settings_driver_ == driver) return;
    const std::string trace_file = settings_.trace_file;
    settings_ = Settings{};
    settings_.trace_file = trace_file;
    settings_driver_.clear();
}

void Registry::take_settings_text(std::string_view text, std::string_view driver, DeviceKind device,
                                  const std::string& driver_file) {
    settings_driver_ = std::string(driver);
    if (const int rc = apply_settings_text(text, device, settings_, driver_file); rc != grOk) fail(rc);
}

void Registry::take_adapter_settings(const Settings& settings, std::string_view driver) {
    const std::string trace_file = settings_.trace_file;
    settings_ = settings;
    if (settings_.trace_file.empty()) settings_.trace_file = trace_file;
    settings_driver_ = std::string(driver);
}

void Registry::count_lost(LostOutputKind what) {
    switch (what) {
    case LostOutputKind::Sheet: ++lost_.sheets; break;
    case LostOutputKind::Trace: lost_.trace = true; break;
    case LostOutputKind::Recording: lost_.recording = true; break;
    case LostOutputKind::Document: lost_.document = true; break;
    }
}

}  // namespace graph::detail
