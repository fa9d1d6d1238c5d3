// What lives for the whole run: the installed drivers, the registered
// fonts, the working memory asked for, the pending result and the settings
// text. closegraph leaves all of it as it is.
#pragma once

#include "driver/settings.h"
#include "graph.h"
#include "text/font_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace graph::detail {

constexpr int kMaxInstalledDrivers = 10;
constexpr int kFirstUserDriver = 10;

struct InstalledDriver {
    std::string name;
    DetectFn detect = nullptr;
};

class Registry {
public:
    // Adds a driver, or takes the new callback for a name already there
    // (names compare ignoring case). Its driver number, or grError.
    int install_driver(std::string_view name, DetectFn detect);
    const std::vector<InstalledDriver>& drivers() const { return drivers_; }

    // Registers a stroked font; its font number or a result code.
    int register_font(std::span<const std::uint8_t> data) { return fonts_.add(data); }
    // The font with this number, or null.
    const StrokeFont* font(int number) const { return fonts_.find(number); }

    // Working memory of floodfill and the fillpoly scan for the next initgraph.
    void set_bufsize(unsigned bytes) { bufsize_ = bytes; }
    unsigned bufsize() const { return bufsize_; }

    // Sets the pending result code: the latest failure is what graphresult reads.
    void fail(int code) { result_ = code; }
    // initgraph succeeded: nothing is pending.
    void clear_result() { result_ = grOk; }
    // The pending result, which is then 0 again.
    int take_result() {
        const int code = result_;
        result_ = grOk;
        return code;
    }

    // The file that the last -3 or -8 could not find, named by grapherrormsg.
    void set_missing_file(std::string file) { missing_file_ = std::move(file); }
    const std::string& missing_file() const { return missing_file_; }

    const Settings& settings() const { return settings_; }
    // A driver is about to start: the device items of a settings text given
    // to another driver are dropped; the trace belongs to the run and goes on.
    void keep_settings_for(std::string_view driver);
    // Takes the settings text handed to `driver`'s title mode.
    void take_settings_text(std::string_view text, std::string_view driver, DeviceKind device);

private:
    std::vector<InstalledDriver> drivers_;
    FontStore fonts_;
    unsigned bufsize_ = 4096;
    int result_ = grOk;
    std::string missing_file_;
    Settings settings_;
    std::string settings_driver_;  // the driver the settings were given to
};

}  // namespace graph::detail
