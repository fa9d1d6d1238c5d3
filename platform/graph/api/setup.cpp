// Set-up: installing drivers, starting and ending graphics, switching between
// graphics and the text screen.
#include "../adapters/adapters.h"
#include "../adapters/builtin_adapters.h"
#include "entry.h"
#include "../driver/file.h"
#include "../driver/trace.h"

#include "dos.h"

namespace graph {
namespace {
using namespace detail;

// Display drivers announce themselves in the video bits (4-5) of the BIOS
// equipment byte, as a video BIOS would: 10b colour, 11b monochrome.
void announce_display(const ModeDesc& mode) {
    std::uint8_t& eq = dos::equipment_byte();
    // Only bits 4-5 change: 0x01 becomes 0x31 for a two-colour mode and 0x21 for others.
    eq = static_cast<std::uint8_t>((eq & ~0x30u) | (mode.colours == 2 ? 0x30u : 0x20u));
}

// Picks the installed driver and mode initgraph asked for; -2 when none.
int choose_driver(const Registry& registry, int driver, int mode, int& index, int& chosen_mode) {
    const std::vector<InstalledDriver>& drivers = registry.drivers();
    // Driver 0 asks for detection: drivers are tried in the order of the list, and the first whose
    // detect function returns 0 or more wins, with that value as its mode. The caller's mode is
    // ignored.
    if (driver == 0) {
        for (std::size_t i = 0; i < drivers.size(); ++i) {
            if (!drivers[i].detect) continue;
            const int m = drivers[i].detect();
            if (m >= 0) {
                index = static_cast<int>(i);
                chosen_mode = m;
                return grOk;
            }
        }
        return grNotDetected;
    }
    // User drivers are numbered from kFirstUserDriver, so kFirstUserDriver + 2 is index 2. The
    // mode is passed on unchecked, since the number of modes is known only once the file is
    // loaded.
    if (driver >= kFirstUserDriver && driver - kFirstUserDriver < static_cast<int>(drivers.size())) {
        index = driver - kFirstUserDriver;
        chosen_mode = mode;
        return grOk;
    }
    return grNotDetected;
}

// For an installed driver, finds and loads its file, checks the mode, then hands the driver to the
// open mode and starts it. On that path mode and number are written only on success.
int start_graphics(Context& ctx, int driver, int& mode, std::string_view path, int& number) {
    int index = 0, chosen = 0;
    // No installed driver: a built-in adapter, when the program allows them.
    if (choose_driver(ctx.registry, driver, mode, index, chosen) != grOk)
        return start_builtin_adapter(ctx, driver, mode, number);
    const std::string name = ctx.registry.drivers()[static_cast<std::size_t>(index)].name;

    const std::string file = find_driver_file(path, name);
    if (file.empty()) {
        ctx.registry.set_missing_file(driver_file_name(path, name));
        return grFileNotFound;
    }
    DriverDesc desc;
    if (int rc = load_driver_file(file, desc); rc != grOk) {
        // The file was found a moment ago but can be gone by the time it is loaded, so its name is
        // recorded here too.
        if (rc == grFileNotFound) ctx.registry.set_missing_file(file);
        return rc;
    }
    // Covers modes from detect functions as well as the program's own. It comes before
    // take_driver, so a bad mode never replaces the open mode's driver.
    if (chosen < 0 || chosen >= static_cast<int>(desc.modes.size())) return grInvalidMode;

    ctx.registry.keep_settings_for(name);
    // desc is moved away here; the lines below must read the driver through open_mode.
    ctx.open_mode.take_driver(std::move(desc), name, kFirstUserDriver + index, file);
    if (int rc = ctx.start_mode(chosen); rc != grOk) return rc;
    if (ctx.open_mode.driver().device == DeviceKind::Window) announce_display(ctx.open_mode.mode_desc());
    number = ctx.open_mode.driver_number();
    mode = chosen;
    return grOk;
}

}  // namespace

int installuserdriver(std::string_view name, DetectFn detect) {
    Context& ctx = context();
    const int number = ctx.registry.install_driver(name, detect);
    // A negative number is itself the error code, so it is both recorded and returned.
    if (number < 0) ctx.registry.fail(number);
    if (trace::on()) trace::Line("installuserdriver").arg(name).ret(number);
    return number;
}

unsigned setgraphbufsize(unsigned bytes) {
    Registry& registry = context().registry;
    const unsigned before = registry.bufsize();
    registry.set_bufsize(bytes);
    if (trace::on()) trace::Line("setgraphbufsize").arg(bytes);
    return before;
}

// Starts nothing. Installed drivers come first, then the built-in adapters if allowed; when
// neither will do, graphdriver takes the error code and graphmode keeps its value.
void detectgraph(int& graphdriver, int& graphmode) {
    Context& ctx = context();
    int index = 0, mode = 0;
    if (choose_driver(ctx.registry, 0, 0, index, mode) == grOk) {
        graphdriver = kFirstUserDriver + index;
        graphmode = mode;
    } else if (ctx.registry.builtin_adapters_allowed()) {
        graphdriver = kDetectedAdapter;
        graphmode = kDetectedMode;
    } else {
        graphdriver = grNotDetected;
        ctx.registry.fail(grNotDetected);
    }
    if (trace::on()) trace::Line("detectgraph").ret_record({graphdriver, graphmode});
}

void graphdefaults() {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        ctx.reset_drawing_settings();
        ctx.present_now();
    }
    if (trace::on()) trace::Line("graphdefaults");
}

void initgraph(int& graphdriver, int& graphmode, std::string_view path) {
    // Kept for the trace line, as both arguments may be overwritten below.
    const int driver_in = graphdriver, mode_in = graphmode;
    Context& ctx = context();
    // Closes what was open before trying the new driver, so a failed call does not bring the old
    // graphics back.
    ctx.close_graphics();
    ctx.registry.set_missing_display(false);
    // A copy, so that the caller's graphmode is unchanged when the start fails.
    int number = 0, mode = graphmode;
    const int rc = start_graphics(ctx, graphdriver, mode, path, number);
    if (rc == grOk) {
        graphdriver = number;
        graphmode = mode;
        ctx.registry.clear_result();
    } else {
        // The start can fail after the driver was taken, so whatever was half opened is closed
        // before the error is recorded.
        ctx.close_graphics();
        graphdriver = rc;
        ctx.registry.fail(rc);
    }
    if (trace::on())
        trace::Line("initgraph").arg(driver_in).arg(mode_in).arg(path).ret_record({graphdriver, graphmode});
}

void closegraph() {
    // Every window initwindow opened, and the mode of the current context.
    if (!windows().empty()) windows().close_all();
    // The context is looked up after the windows are closed, so this acts on the one current by
    // then.
    context().close_graphics();
    if (trace::on()) trace::Line("closegraph");
}

void restorecrtmode() {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        // Only hides the device and marks text mode; the graphics mode stays open, so setgraphmode
        // can return to it.
        if (Device* d = ctx.open_mode.device()) d->hide();
        ctx.open_mode.set_text_mode(true);
    }
    if (trace::on()) trace::Line("restorecrtmode");
}

// Asking for the mode already set, with a device present, resets the defaults and shows the same
// device again. Otherwise start_mode sets the mode up afresh.
void setgraphmode(int mode) {
    Context& ctx = context();
    if (!graphics_open(ctx)) {
    } else if (mode < 0 || mode > ctx.open_mode.highest_mode()) {
        ctx.registry.fail(grInvalidMode);
    } else if (Device* d = ctx.open_mode.device(); mode == ctx.open_mode.mode() && d) {
        ctx.pages_ending();
        if (!ctx.reset_defaults()) {
            ctx.registry.fail(grNoLoadMem);
        } else {
            // Undoes restorecrtmode's mark, but only once the reset has succeeded; after a failure
            // the text screen stays.
            ctx.open_mode.set_text_mode(false);
            d->show(ctx.frame(ctx.pages.visual()));
            ctx.present_now();
        }
    } else if (int rc = ctx.start_mode(mode); rc != grOk) {
        ctx.registry.fail(rc);
    } else if (ctx.open_mode.driver().device == DeviceKind::Window) {
        // The new mode may have a different number of colours, so the equipment byte is written
        // again.
        announce_display(ctx.open_mode.mode_desc());
    }
    if (trace::on()) trace::Line("setgraphmode").arg(mode);
}

}  // namespace graph
