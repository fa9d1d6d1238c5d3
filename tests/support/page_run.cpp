#include "page_run.h"

#include "graph.h"
#include "kaleido.h"
#include "state/context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pagetest {

Options Opts(int mode, std::string keys, std::uint32_t seed) {
    Options o;
    o.mode = mode;
    o.keys = std::move(keys);
    o.seed = seed;
    return o;
}

namespace {

std::vector<std::pair<int, int>> g_schedule;
int g_schedule_polls = 0;

void SchedulePump() {
    ++g_schedule_polls;
    for (const auto& [at, key] : g_schedule)
        if (at == g_schedule_polls) console::push_key(key);
}

// The key that stops an animation comes from the window hook, which the
// keyboard calls whenever the program polls it: the hook watches the
// generator and queues the key when the page has drawn what the test wants.
std::uint32_t g_stop_state = 0;
int g_stop_left = 0;
std::uint32_t g_last_seen = 0;
long g_polls = 0;
bool g_armed = false;

void StopPump() {
    if (!g_armed) return;
    ++g_polls;
    if (RandSeed != g_last_seen) {
        g_last_seen = RandSeed;
        if (RandSeed == g_stop_state && --g_stop_left == 0) {
            g_armed = false;
            console::push_key(13);
            return;
        }
    }
    // A page that never reaches the state must not hang the test.
    if (g_polls > 20'000'000) {
        ADD_FAILURE() << "the page never reached the stop state";
        g_armed = false;
        console::push_key(13);
    }
}

}  // namespace

void KeysAtPolls(std::vector<std::pair<int, int>> schedule, console::WindowHooks hooks) {
    g_schedule = std::move(schedule);
    g_schedule_polls = 0;
    hooks.pump = SchedulePump;
    console::set_window_hooks(hooks);
}

int Polls() { return g_schedule_polls; }

void SetAspect(int xasp, int yasp) {
    if (xasp == 0) {  // the library refuses it; the page still must not divide by it
        graph::detail::DrawState& draw = graph::detail::context().draw;
        draw.set_aspect(0, draw.yasp());
    } else {
        graph::setaspectratio(xasp, yasp);
    }
}

std::int16_t Nearest(double x) { return static_cast<std::int16_t>(std::lround(x)); }

PageRun RunPage(void (*page)(), const RunOptions& options) {
    // The hook is in place before start-up too: without a terminal, a key
    // test with nothing that could ever bring a key ends the program.
    console::WindowHooks hooks;
    hooks.pump = &StopPump;
    g_armed = false;
    console::set_window_hooks(hooks);

    Start(Opts(options.mode, options.animated ? "" : options.keys, options.seed));
    console::set_window_hooks(hooks);  // start-up takes its own hooks out
    if (options.setup) options.setup();
    Mark();

    if (options.animated) {
        g_stop_state = options.stop_state;
        g_stop_left = options.stop_occurrence;
        g_last_seen = RandSeed;
        g_polls = 0;
        g_armed = true;
    }
    page();
    g_armed = false;
    console::clear_window_hooks();

    PageRun run;
    run.all = Trace();
    const std::string drawing = DrawingViewPortLine();
    const std::string full = Call("setviewport", {0, 0, MaxX, MaxY, 1});
    int wanted = options.animated ? 2 : 1;
    auto it = run.all.begin();
    for (; it != run.all.end() && wanted > 0; ++it)
        if (*it == drawing) --wanted;
    const auto last_full = std::find(run.all.rbegin(), run.all.rend(), full);
    auto end = last_full == run.all.rend() ? run.all.end() : std::prev(last_full.base());
    if (end < it) end = it;
    run.head.assign(run.all.begin(), it);
    run.body.assign(it, end);
    run.tail.assign(end, run.all.end());
    return run;
}

RunOptions Static(int mode, std::uint32_t seed) {
    RunOptions o;
    o.mode = mode;
    o.seed = seed;
    return o;
}

RunOptions Animated(int mode, std::uint32_t seed, std::uint32_t stop_state, int occurrence) {
    RunOptions o = Static(mode, seed);
    o.animated = true;
    o.stop_state = stop_state;
    o.stop_occurrence = occurrence;
    return o;
}

std::uint32_t StateAfter(std::uint32_t seed, long draws) {
    Rng r{seed};
    for (long i = 0; i < draws; ++i) r(1);
    return r.state;
}

std::string DrawingViewPortLine() {
    return traceexpect::DrawingViewPort({MaxX, MaxY, MaxColor});
}

}  // namespace pagetest
