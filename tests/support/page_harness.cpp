// Starts graphics on the memory driver the way the program's start-up does,
// with the trace switched on through the title mode's settings text.
#include "page_harness.h"

#include "driver/trace.h"
#include "graph.h"
#include "testing.h"
#include "console.h"
#include "stroked_fonts.h"
#include "kaleido.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pagetest {

namespace {

std::string g_trace_file;
std::streamoff g_mark = 0;
std::streamoff g_start = 0;  // where the late keys start counting

std::vector<std::string> ReadTrace(std::streamoff from) {
    std::vector<std::string> lines;
    std::ifstream in(g_trace_file, std::ios::binary);
    if (!in) return lines;
    in.seekg(from);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::streamoff TraceSize() {
    std::ifstream in(g_trace_file, std::ios::binary | std::ios::ate);
    return in ? static_cast<std::streamoff>(in.tellg()) : 0;
}

Options::LateKeys g_late;

// Each installed driver gets its own detection callback, so that only the
// driver a test asks for answers the detection of initgraph.
int g_wanted = -1;
template <int Slot>
int DetectSlot() { return g_wanted == Slot ? AutoDetect() : -1; }
constexpr graph::DetectFn DetectSlots[] = {DetectSlot<0>, DetectSlot<1>, DetectSlot<2>,
                                           DetectSlot<3>, DetectSlot<4>, DetectSlot<5>,
                                           DetectSlot<6>, DetectSlot<7>, DetectSlot<8>,
                                           DetectSlot<9>};
std::vector<std::string> g_installed;

void SelectDriver(const std::string& name) {
    std::size_t slot = 0;
    while (slot < g_installed.size() && g_installed[slot] != name) ++slot;
    if (slot == g_installed.size()) {
        if (slot == std::size(DetectSlots)) {
            ADD_FAILURE() << "too many drivers for the harness";
            slot = 0;
        } else {
            g_installed.push_back(name);
        }
    }
    g_wanted = static_cast<int>(slot);
    DriverCode = static_cast<std::int16_t>(graph::installuserdriver(name, DetectSlots[slot]));
}

int CountLines(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

void LateKeysPump() {
    if (CountLines(ReadTrace(g_start), g_late.prefix) < g_late.count) return;
    console::clear_window_hooks();  // once only; a poll after that finds no keyboard
    console::feed_keys(g_late.keys);
}

bool Init(int mode, const char* what) {
    DriverMode = static_cast<std::int16_t>(mode);
    int driver = 0, graphMode = 0;
    graph::initgraph(driver, graphMode, DriverPath);
    const int result = graph::graphresult();
    if (result != 0) {
        ADD_FAILURE() << what << ": initgraph(MEMORY, " << mode << ") failed: "
                      << graph::grapherrormsg(result);
        return false;
    }
    return true;
}

void RemoveTraceFile() {
    if (!g_trace_file.empty()) std::remove(g_trace_file.c_str());
    g_trace_file.clear();
}

// A test that ends without Stop (a page that ends the program, say) leaves
// no trace file behind either.
struct TraceFileCleanup {
    ~TraceFileCleanup() { RemoveTraceFile(); }
} g_cleanup;

}  // namespace

void Start(const Options& options) {
    graph::closegraph();
    RemoveTraceFile();
    char name[] = "/tmp/kaleido-trace-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) ::close(fd);
    g_trace_file = name;

    static bool once = [] {
        graph::setgraphbufsize(32768);
        graph::registerfarbgifont(fonts::gothic());
        graph::registerfarbgifont(fonts::sansserif());
        graph::registerfarbgifont(fonts::small());
        graph::registerfarbgifont(fonts::triplex());
        return true;
    }();
    (void)once;
    DriverPath = options.driver_dir.empty() ? std::string(DRIVERS_DIR) : options.driver_dir;
    DriverName = options.driver;
    DriverSettings.clear();
    SelectDriver(DriverName);

    if (!Init(0, "title mode")) return;
    graph::outtext("trace=" + g_trace_file);
    if (!Init(options.mode, "requested mode")) return;

    PrinterMode = options.printer_mode;
    WriteModeBase = 0;
    PrepareDemonstrationState();

    // Nothing left from an earlier test. A hook stands in for a keyboard
    // meanwhile: with no keyboard at all an empty queue ends the program.
    console::WindowHooks idle;
    idle.pump = [] {};
    console::set_window_hooks(idle);
    while (console::keypressed()) console::readkey();
    console::clear_window_hooks();
    console::feed_keys(options.keys);
    RandSeed = options.seed;
    Mark();
    g_start = g_mark;
    console::clear_window_hooks();
    g_late = options.late_keys;
    if (!g_late.keys.empty()) {
        console::WindowHooks hooks;
        hooks.pump = LateKeysPump;
        console::set_window_hooks(hooks);
    }
}

void Mark() {
    g_mark = TraceSize();
}

std::vector<std::string> Trace() {
    return ReadTrace(g_mark);
}

void Stop() {
    console::clear_window_hooks();
    graph::closegraph();
    graph::detail::trace::stop();
    RemoveTraceFile();
    g_mark = 0;
}

const graph::detail::Frame* Shown() { return graph::detail::memory_frame(); }

}  // namespace pagetest
