// What lives for the whole run: the installed drivers, the registered
// fonts, the working memory asked for, the pending result, the settings
// text, whether the built-in adapters may start, and where the library's
// own messages go with the count of the output it lost. closegraph leaves
// all of it as it is.
#pragma once

#include "../driver/settings.h"
#include "../graph.h"
#include "../output/reports.h"
#include "../text/font_store.h"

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

    // The driver file that the last -3 could not find or read, named by
    // grapherrormsg(-3) alone.
    void set_missing_file(std::string file) { missing_file_ = std::move(file); }
    const std::string& missing_file() const { return missing_file_; }
    // The font file installuserfont could not read, named for -8.
    void set_missing_font(std::string file) { missing_font_ = std::move(file); }
    const std::string& missing_font() const { return missing_font_; }
    // The last initgraph's -2 came from a window without a display to open
    // it on (not from a driver number no driver has, say).
    void set_missing_display(bool missing) { missing_display_ = missing; }
    bool missing_display() const { return missing_display_; }

    const Settings& settings() const { return settings_; }
    // A driver is about to start: the device items of a settings text given
    // to another driver are dropped; the trace belongs to the run and goes on.
    void keep_settings_for(std::string_view driver);
    // Takes the settings text handed to `driver`'s title mode; a trace or a
    // recording it names may not be `driver_file`, the driver in use.
    void take_settings_text(std::string_view text, std::string_view driver, DeviceKind device,
                            const std::string& driver_file);
    // A built-in adapter starts with the settings of the environment; a
    // trace already running goes on when they name none.
    void take_adapter_settings(const Settings& settings, std::string_view driver);

    // The program lets initgraph start the built-in adapters.
    void allow_builtin_adapters(bool on) { builtin_adapters_ = on; }
    bool builtin_adapters_allowed() const { return builtin_adapters_; }

    // Where the library's own messages go; null: standard error.
    void set_message_handler(MessageFn handler) { message_handler_ = handler; }
    MessageFn message_handler() const { return message_handler_; }
    // Output the library writes on its own was lost.
    void count_lost(LostOutputKind what);
    const LostOutput& lost() const { return lost_; }

private:
    std::vector<InstalledDriver> drivers_;
    FontStore fonts_;
    unsigned bufsize_ = 4096;
    int result_ = grOk;
    std::string missing_file_;
    std::string missing_font_;
    bool missing_display_ = false;
    Settings settings_;
    std::string settings_driver_;  // the driver the settings were given to
    bool builtin_adapters_ = true;  // graph.h starts as graphics.h does
    MessageFn message_handler_ = nullptr;
    LostOutput lost_{};
};

// Starts the output a settings item named (the trace, the recording, its
// limit), neither of them into `driver_file` (the driver in use); false when
// its file cannot be made.
bool start_output(const OutputStart& start, const std::string& driver_file);

}  // namespace graph::detail
