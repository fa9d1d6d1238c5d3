// Starting a built-in adapter: its description, the device its settings
// text picks, and the keys it queues.
#include "adapters.h"

#include "../device/window.h"
#include "console.h"

#include <cstdlib>
#include <optional>

namespace graph::detail {
namespace {

bool g_allowed = false;

// Read once, at the first start: the text, and a trace it names, belong to
// the whole run, and the keys are queued once.
EnvironmentSettings& environment() {
    static std::optional<EnvironmentSettings> env;
    if (!env) {
        const char* text = std::getenv(kSettingsVariable);
        env = parse_environment_settings(text ? text : "", display_available());
    }
    return *env;
}

void queue_keys_once(const std::vector<int>& keys) {
    static bool queued = false;
    if (queued) return;
    queued = true;
    for (int k : keys) console::push_key(k);
}

}  // namespace

bool builtin_adapters_on() { return g_allowed; }

int start_builtin_adapter(int driver, int& mode, int& number) {
    if (!g_allowed) return grNotDetected;
    const int adapter = driver == 0 ? kDetectedAdapter : driver;
    const int chosen = driver == 0 ? kDetectedMode : mode;
    const DriverDesc* desc = builtin_adapter(adapter);
    if (!desc) return grNotDetected;
    if (chosen < 0 || chosen >= static_cast<int>(desc->modes.size())) return grInvalidMode;

    State& s = S();
    const EnvironmentSettings& env = environment();
    const std::string trace_file = s.settings.trace_file;
    s.settings = env.settings;
    if (s.settings.trace_file.empty()) s.settings.trace_file = trace_file;
    s.settings_driver = builtin_adapter_name(adapter);

    s.driver = *desc;
    s.driver.device = env.device;
    s.driver_name = builtin_adapter_name(adapter);
    s.driver_number = adapter;
    if (int rc = start_mode(chosen); rc != 0) return rc;
    queue_keys_once(env.keys);
    number = adapter;
    mode = chosen;
    return 0;
}

}  // namespace graph::detail

namespace graph {

// Not traced: it is no operation of the classic interface, and the C
// interface switches it on before each call that may need it.
void usebuiltinadapters(bool on) { detail::g_allowed = on; }

}  // namespace graph
