// Set-up: installing drivers, starting and ending graphics, switching between
// graphics and the text screen.
#include "adapters/adapters.h"
#include "core.h"
#include "device/record/recording.h"
#include "driver/file.h"
#include "device/terminal/terminal_device.h"
#include "driver/trace.h"

#include "dos.h"

#include <algorithm>

namespace graph {
namespace {
using namespace detail;

// initgraph closes what was open, then start_graphics chooses a driver, loads its file into the
// shared State and has start_mode set up the pages and open the device. Without a matching
// installed driver it turns to the built-in adapters. close_graphics is the common way back, used
// by closegraph, by a new initgraph and by failed starts. setgraphmode either resets the running
// mode or goes through start_mode again, and restorecrtmode merely hides the device. Failures end
// up as the pending result that fail() sets.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
               return up(x) == up(y);
           });
}

// A window driver may get the terminal device instead, depending on the settings in force. Memory,
// and a kind not listed, ends at the memory device.
std::unique_ptr<Device> make_device(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::Window:
        return terminal_screen_wanted(S().settings) ? make_terminal_device() : make_window_device();
    case DeviceKind::Printer: return make_printer_device();
    case DeviceKind::Memory: break;
    }
    return make_memory_device();
}

// Display drivers announce themselves in the video bits (4-5) of the BIOS
// equipment byte, as a video BIOS would: 10b colour, 11b monochrome.
void announce_display(const ModeDesc& mode) {
    std::uint8_t& eq = dos::equipment_byte();
    // Only the two video bits change: a byte of 0x0D becomes 0x3D for a two-colour mode and 0x2D
    // for others.
    eq = static_cast<std::uint8_t>((eq & ~0x30u) | (mode.colours == 2 ? 0x30u : 0x20u));
}

// Picks the installed driver and mode initgraph asked for; -2 when none.
int choose_driver(int driver, int mode, int& index, int& chosen_mode) {
    const State& s = S();
    // Driver 0 asks the detect callbacks in the order of installation. The first result of 0 or
    // more wins and is itself the mode; drivers without a callback are passed over.
    if (driver == 0) {
        for (std::size_t i = 0; i < s.drivers.size(); ++i) {
            if (!s.drivers[i].detect) continue;
            const int m = s.drivers[i].detect();
            if (m >= 0) {
                index = static_cast<int>(i);
                chosen_mode = m;
                return 0;
            }
        }
        return grNotDetected;
    }
    // Numbers count from kFirstUserDriver, so 12 means index 2 and needs three installed drivers.
    // The mode is passed on unchecked, since the driver's modes are known only once its file is
    // loaded.
    if (driver >= kFirstUserDriver && driver - kFirstUserDriver < static_cast<int>(s.drivers.size())) {
        index = driver - kFirstUserDriver;
        chosen_mode = mode;
        return 0;
    }
    return grNotDetected;
}

int start_graphics(int driver, int& mode, std::string_view path, int& number) {
    State& s = S();
    int index = 0, chosen = 0;
    // No installed driver: a built-in adapter, when the program allows them.
    if (choose_driver(driver, mode, index, chosen) != 0) return start_builtin_adapter(driver, mode, number);
    const std::string name = s.drivers[static_cast<std::size_t>(index)].name;

    const std::string file = find_driver_file(path, name);
    if (file.empty()) {
        s.missing_file = driver_file_name(path, name);
        return grFileNotFound;
    }
    DriverDesc desc;
    if (int rc = load_driver_file(file, desc); rc != 0) {
        if (rc == grFileNotFound) s.missing_file = file;
        return rc;
    }
    // start_mode indexes the mode list without a check, so a mode from the program or a detect
    // callback has to be tested here.
    if (chosen < 0 || chosen >= static_cast<int>(desc.modes.size())) return grInvalidMode;

    // Device settings belong to the driver they were given to; the trace
    // belongs to the run and goes on.
    if (s.settings_driver != name) {
        // Taken out first because the assignment below resets the whole structure.
        const std::string trace_file = s.settings.trace_file;
        s.settings = Settings{};
        s.settings.trace_file = trace_file;
        s.settings_driver.clear();
    }

    // Must be in place before start_mode, which reads the mode from s.driver and hands the device
    // pointers into it.
    s.driver = std::move(desc);
    s.driver_name = name;
    s.driver_file = file;
    s.driver_number = kFirstUserDriver + index;
    if (int rc = start_mode(chosen); rc != 0) return rc;
    if (s.driver.device == DeviceKind::Window) announce_display(s.driver.modes[static_cast<std::size_t>(chosen)]);
    number = s.driver_number;
    mode = chosen;
    return 0;
}

// A title mode shows and prints nothing, so it needs no real device and
// works on machines without a display.
std::unique_ptr<Device> make_device_for(DeviceKind kind, bool title) {
    return title ? make_memory_device() : make_device(kind);
}

}  // namespace

namespace detail {

// The caller guarantees that m is a valid index. `md` refers into s.driver, which close_graphics
// replaces, so both failure paths return right after that call without touching it.
int start_mode(int m) {
    State& s = S();
    const ModeDesc& md = s.driver.modes[static_cast<std::size_t>(m)];
    // The old device closes before its pages are released, because closing may still print them.
    if (s.device) {
        s.device->close();
        s.device.reset();
    }
    release_pages();
    s.mode = m;
    s.width = md.width;
    s.height = md.height;
    s.colours = md.colours;
    // For a power of two this sets all the bits a pixel value uses: 16 colours give 0x0F, 256 give
    // 0xFF.
    s.colour_mask = static_cast<std::uint8_t>(md.colours - 1);
    s.pages.assign(static_cast<std::size_t>(md.pages), Page{});
    // A size asked for with setgraphbufsize takes effect here, not in a mode already running.
    s.bufsize = s.bufsize_requested;
    s.open = true;
    s.in_text_mode = false;
    reset_defaults();
    // Without an active page after the reset, the start counts as out of memory. No device exists
    // yet, so only the state is undone.
    if (!s.act) {
        close_graphics();
        return grNoLoadMem;
    }
    s.device = with_last_frame(make_device_for(s.driver.device, md.title));
    const DeviceContext ctx{&s.driver, &md, m, s.driver_name, &s.settings};
    if (int rc = s.device->open(ctx); rc != 0) {
        // Dropped first, so that close_graphics does not call close() on a device that failed to
        // open.
        s.device.reset();
        close_graphics();
        return rc;
    }
    colours_changed();
    return 0;
}

void close_graphics() {
    State& s = S();
    // Finishes only a recording that already holds frames. One started before initgraph therefore
    // survives the close that initgraph begins with.
    recording_graphics_closed();
    if (s.device) {
        // The printer prints what is left on its pages here, so the pages
        // must still be there.
        s.device->close();
        s.device.reset();
    }
    release_pages();
    s.open = false;
    s.in_text_mode = false;
    s.driver = DriverDesc{};
    s.driver_name.clear();
    s.driver_file.clear();
    s.driver_number = 0;
    s.mode = 0;
    s.width = s.height = s.colours = 0;
    s.colour_mask = 0;
}

}  // namespace detail

int installuserdriver(std::string_view name, DetectFn detect) {
    State& s = S();
    int number = grError;
    // Names have 1 to 8 characters; others leave number at grError, as does a new name when the
    // list is full.
    if (!name.empty() && name.size() <= 8) {
        auto it = std::find_if(s.drivers.begin(), s.drivers.end(),
                               [&](const InstalledDriver& d) { return same_name(d.name, name); });
        if (it != s.drivers.end()) {
            // A known name keeps its place and so its number, even when the list is full.
            it->detect = detect;
            number = kFirstUserDriver + static_cast<int>(it - s.drivers.begin());
        } else if (s.drivers.size() < static_cast<std::size_t>(kMaxInstalledDrivers)) {
            s.drivers.push_back({std::string(name), detect});
            number = kFirstUserDriver + static_cast<int>(s.drivers.size()) - 1;
        }
    }
    if (number < 0) fail(number);
    if (trace::on()) trace::Line("installuserdriver").arg(name).ret(number);
    return number;
}

unsigned setgraphbufsize(unsigned bytes) {
    // Returns the size requested before, which need not be the one the current mode runs with.
    const unsigned before = S().bufsize_requested;
    S().bufsize_requested = bytes;
    if (trace::on()) trace::Line("setgraphbufsize").arg(bytes);
    return before;
}

void detectgraph(int& graphdriver, int& graphmode) {
    int index = 0, mode = 0;
    if (choose_driver(0, 0, index, mode) == 0) {
        graphdriver = kFirstUserDriver + index;
        graphmode = mode;
    } else if (builtin_adapters_on()) {
        // No adapter is probed here: these are fixed values that stand for the built-in choice.
        graphdriver = kDetectedAdapter;
        graphmode = kDetectedMode;
    } else {
        graphdriver = grNotDetected;
        fail(grNotDetected);
    }
    if (trace::on()) trace::Line("detectgraph").ret_record({graphdriver, graphmode});
}

void graphdefaults() {
    if (check_open()) {
        reset_drawing_settings();
        colours_changed();
    }
    if (trace::on()) trace::Line("graphdefaults");
}

void initgraph(int& graphdriver, int& graphmode, std::string_view path) {
    // Kept for the trace line, as both references may be overwritten below.
    const int driver_in = graphdriver, mode_in = graphmode;
    State& s = S();
    // Runs before the new driver is even looked up, so a failed initgraph also ends the graphics
    // that was open.
    close_graphics();
    int number = 0, mode = graphmode;
    const int rc = start_graphics(graphdriver, mode, path, number);
    if (rc == 0) {
        graphdriver = number;
        graphmode = mode;
        s.result = grOk;
    } else {
        // A failure can come after parts of the state were set, and this clears them. Closing
        // twice does no harm, as the device is already gone by then. graphmode keeps the caller's
        // value.
        close_graphics();
        graphdriver = rc;
        fail(rc);
    }
    if (trace::on())
        trace::Line("initgraph").arg(driver_in).arg(mode_in).arg(path).ret_record({graphdriver, graphmode});
}

void closegraph() {
    close_graphics();
    if (trace::on()) trace::Line("closegraph");
}

void restorecrtmode() {
    State& s = S();
    if (check_open()) {
        // The device and pages stay, so setgraphmode can show the same mode again without opening
        // a new device.
        if (s.device) s.device->hide();
        s.in_text_mode = true;
    }
    if (trace::on()) trace::Line("restorecrtmode");
}

void setgraphmode(int mode) {
    State& s = S();
    if (!check_open()) {
    } else if (mode < 0 || mode >= static_cast<int>(s.driver.modes.size())) {
        // A wrong number leaves the current mode running, whereas a failure in start_mode below
        // closes graphics altogether.
        fail(grInvalidMode);
    } else if (mode == s.mode && s.device) {
        // The device hears about each page before reset_defaults runs; the order matters to a
        // device that still has use for the old picture.
        for (int p = 0; p < static_cast<int>(s.pages.size()); ++p) s.device->before_clear(p);
        reset_defaults();
        s.in_text_mode = false;
        s.device->show();
        colours_changed();
    } else if (int rc = start_mode(mode); rc != 0) {
        fail(rc);
    } else if (s.driver.device == DeviceKind::Window) {
        // start_mode does not touch the equipment byte, so its callers announce the mode once it
        // has succeeded.
        announce_display(s.driver.modes[static_cast<std::size_t>(mode)]);
    }
    if (trace::on()) trace::Line("setgraphmode").arg(mode);
}

}  // namespace graph
