// Starting a built-in adapter: its description, the device its settings
// text picks, and the keys it queues.
#include "builtin_adapters.h"

#include "adapters.h"
#include "../device/terminal/terminal_device.h"
#include "../device/window.h"
#include "../output/reports.h"

#include "console.h"

#include <cstdlib>
#include <optional>

namespace graph::detail {
namespace {

// Read once, at the first start: the text, and a trace it names, belong to
// the whole run (like the environment itself), and the keys are queued once.
EnvironmentSettings& environment() {
    static std::optional<EnvironmentSettings> env;
    if (!env) {
        const char* text = std::getenv(kSettingsVariable);
        // Where a person can see it: the window drivers' screen, which is the
        // terminal when there is no display but a terminal (as for KALEIDO).
        const bool screen = display_available() || terminal_screen_wanted(Settings{});
        env = parse_environment_settings(text ? text : "", screen);
    }
    return *env;
}

// The mouse items of group g (after g pauses).
std::vector<console::MouseSample> mouse_of_group(const EnvironmentSettings& env, std::size_t g) {
    std::vector<console::MouseSample> samples;
    for (const MouseItem& m : env.mouse)
        if (m.group == g) samples.push_back({m.x, m.y, m.buttons});
    return samples;
}

void queue_keys_once(const EnvironmentSettings& env) {
    static bool queued = false;
    if (queued) return;
    queued = true;
    std::size_t from = 0, group = 0;
    unsigned wait = 0;
    for (const KeyPause& pause : env.pauses) {
        console::schedule_keys(wait,
                               {env.keys.begin() + static_cast<std::ptrdiff_t>(from),
                                env.keys.begin() + static_cast<std::ptrdiff_t>(pause.before)},
                               mouse_of_group(env, group++));
        from = pause.before;
        wait = pause.ms;
    }
    console::schedule_keys(wait, {env.keys.begin() + static_cast<std::ptrdiff_t>(from), env.keys.end()},
                           mouse_of_group(env, group));
}

}  // namespace

void queue_environment_keys() { queue_keys_once(environment()); }

bool environment_reports_calls() { return environment().report_calls; }

int start_builtin_adapter(Context& ctx, int driver, int& mode, int& number) {
    if (!ctx.registry.builtin_adapters_allowed()) return grNotDetected;
    const int adapter = driver == 0 ? kDetectedAdapter : driver;
    const int chosen = driver == 0 ? kDetectedMode : mode;
    const DriverDesc* desc = builtin_adapter(adapter);
    if (!desc) return grNotDetected;
    if (chosen < 0 || chosen >= static_cast<int>(desc->modes.size())) return grInvalidMode;

    const EnvironmentSettings& env = environment();
    ctx.registry.take_adapter_settings(env.settings, builtin_adapter_name(adapter));
    DriverDesc served = *desc;
    served.device = env.device;
    ctx.open_mode.take_driver(std::move(served), builtin_adapter_name(adapter), adapter);
    if (int rc = ctx.start_mode(chosen); rc != grOk) return rc;
    queue_keys_once(env);
    number = adapter;
    mode = chosen;
    return grOk;
}

int start_window_mode(Context& ctx, ModeDesc mode, bool shown_elsewhere) {
    if (!ctx.registry.builtin_adapters_allowed()) return grNotDetected;
    const EnvironmentSettings& env = environment();
    ctx.registry.take_adapter_settings(env.settings, kWindowDriverName);
    DriverDesc served;
    served.device = env.device;
    served.modes.push_back(mode);
    const bool on_screen = shown_elsewhere && env.device == DeviceKind::Window;
    // The terminal in the window's place, and the page, show one window.
    if (on_screen && (!windows_side_by_side() || terminal_screen_wanted(ctx.registry.settings()))) {
        served.device = DeviceKind::Memory;
        static bool said = false;
        if (!said) report("initwindow: the screen shows one window at a time; the next ones are kept in memory");
        said = true;
    }
    ctx.open_mode.take_driver(DriverDesc(served), kWindowDriverName, 0);
    int rc = ctx.start_mode(0);
    if (rc != grOk && on_screen && served.device == DeviceKind::Window) {
        // The desktop took the first window but not this one.
        static bool said = false;
        if (!said) report("initwindow: a further window could not open on the screen; it is kept in memory");
        said = true;
        served.device = DeviceKind::Memory;
        ctx.open_mode.take_driver(std::move(served), kWindowDriverName, 0);
        rc = ctx.start_mode(0);
    }
    if (rc != grOk) return rc;
    queue_keys_once(env);
    return grOk;
}

}  // namespace graph::detail

namespace graph {

// Not traced: it is no operation of the classic interface, and the C
// interface switches it on before each call that may need it.
void usebuiltinadapters(bool on) { detail::context().registry.allow_builtin_adapters(on); }

}  // namespace graph
