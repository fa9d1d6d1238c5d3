/*
 * Keeps the driver list and the settings across modes. Settings carry the name of the driver they
 * were given to, so keep_settings_for() can drop them when a different one starts, while the trace
 * file name is carried over. Failures while reading a settings text do not stop the reading; they
 * are gathered into one pending result at the end.
 */
#include "registry.h"

#include "../driver/trace.h"
#include "../record/recording.h"

#include "dos.h"

#include <algorithm>

namespace graph::detail {
namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. Only a
// to z are folded, whatever the locale.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
               return up(x) == up(y);
           });
}

}  // namespace

bool start_output(const OutputStart& start, const std::string& driver_file) {
    switch (start.what) {
    case OutputStart::What::None: break;
    case OutputStart::What::Trace: return trace::start(start.file, driver_file);
    case OutputStart::What::Recording: return start_recording(start.file, driver_file);
    case OutputStart::What::RecordLimit: set_recording_limit(start.seconds); break;
    }
    return true;
}

// A driver's number is 10 plus its place in the list, so the first gets 10 and the third 12.
// Entries are not removed or reordered, which keeps numbers already handed out valid. The name is
// looked up before the limit is tested, so a known driver can change its callback even when the
// list is full.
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
    // Copied out first, since the next line overwrites the settings that hold it.
    const std::string trace_file = settings_.trace_file;
    settings_ = Settings{};
    settings_.trace_file = trace_file;
    settings_driver_.clear();
}

void Registry::take_settings_text(std::string_view text, std::string_view driver, DeviceKind device,
                                  const std::string& driver_file) {
    settings_driver_ = std::string(driver);
    int result = grOk;
    bool unknown = false;
    // The return inside the lambda ends one item, not the walk, so later items are still read. A
    // text with one bad value and one trace file that cannot be made sets both unknown and result,
    // and grError is then reported. When all goes well fail() is not called, and an older pending
    // result stays.
    for_each_settings_item(text, [&](const SettingsItem& item) {
        const ItemOutcome outcome = read_setting(item.key, item.value, item.has_value, settings_, device);
        if (!start_output(outcome.start, driver_file)) result = grIOerror;
        if (outcome.verdict == ItemVerdict::NotForDevice || outcome.verdict == ItemVerdict::BadValue) unknown = true;
        if (outcome.verdict != ItemVerdict::SameFile) return;
        // Refused as a file that cannot be written is: said at once, counted
        // as lost output.
        const bool is_trace = dos::same_ignoring_case(item.key, "trace");
        report_lost(is_trace ? LostOutputKind::Trace : LostOutputKind::Recording,
                    (is_trace ? "Trace file " : "Recording ") + std::string(item.value) + " not written: it is " +
                        outcome.why);
        result = grIOerror;
    });
    // An unknown item wins, as the later failure does in the pending result.
    if (const int rc = unknown ? grError : result; rc != grOk) fail(rc);
}

void Registry::take_adapter_settings(const Settings& settings, std::string_view driver) {
    const std::string trace_file = settings_.trace_file;
    settings_ = settings;
    if (settings_.trace_file.empty()) settings_.trace_file = trace_file;
    settings_driver_ = std::string(driver);
}

// Sheets are counted one by one, the others only flagged: three lost sheets add 3, two lost traces
// still read true.
void Registry::count_lost(LostOutputKind what) {
    switch (what) {
    case LostOutputKind::Sheet: ++lost_.sheets; break;
    case LostOutputKind::Trace: lost_.trace = true; break;
    case LostOutputKind::Recording: lost_.recording = true; break;
    case LostOutputKind::Document: lost_.document = true; break;
    }
}

}  // namespace graph::detail
