// The settings text as a program hands it to a title mode through outtext,
// for each kind of device: any text is taken or left pending as -11, and the
// settings kept are within their limits.
#include "fuzz_support.h"

#include "state/context.h"
#include "device/terminal/render.h"
#include "testing.h"
#include "graph.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace graph::detail;
    if (size == 0) return 0;
    const auto kind = static_cast<DeviceKind>(data[0] % 3);
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::DisarmTrace(text);

    // A title mode of a driver of that kind, in a run of its own.
    const OwnContext fresh;
    open_test_title_mode(kind);

    graph::outtext(text);
    const int rc = graph::graphresult();
    if (rc != 0 && rc != graph::grError) std::abort();
    const Settings& set = fresh.context.registry.settings();
    if (set.zoom < 0 || set.zoom > 16) std::abort();
    if (kind != DeviceKind::Window && (set.zoom != 0 || set.fullscreen)) std::abort();
    if (set.printer_dir.empty()) std::abort();
    if (kind != DeviceKind::Printer && set.printer_dir != "printout") std::abort();
    if (!set.trace_file.empty()) std::abort();
    if (set.screen != "" && set.screen != "window" && set.screen != "terminal") std::abort();
    if (!set.term.empty() && !terminal::protocol_named(set.term)) std::abort();
    if (kind != DeviceKind::Window && !(set.screen.empty() && set.term.empty())) std::abort();
    graph::closegraph();
    return 0;
}
