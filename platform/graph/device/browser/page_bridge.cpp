#include "page_bridge.h"

#include "console.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/stat.h>

// The page's side lives in web/page.js as Module.kaleidoPage; a program run
// without it (under node, a build tool) shows and sounds nothing.
EM_JS(void, kaleido_js_frame_waiting, (), {
    if (Module.kaleidoPage) Module.kaleidoPage.frameWaiting();
});
EM_JS(void, kaleido_js_show_canvas, (int shown, int fullscreen), {
    if (Module.kaleidoPage) Module.kaleidoPage.showCanvas(!!shown, !!fullscreen);
});
EM_JS(void, kaleido_js_tone, (int hz), {
    if (Module.kaleidoPage) Module.kaleidoPage.tone(hz);
});
EM_JS(int, kaleido_js_has_page, (), { return Module.kaleidoPage ? 1 : 0; });

namespace graph::detail::page {
namespace {

// How long the program may keep the page from drawing at looks for a key.
constexpr double kFrameMs = 16;
double g_last_wait = 0;

}  // namespace

double g_slept_ms = 0;  // the sleeps asked for, for measuring a run

namespace {

bool tone_hook(unsigned hz) {
    if (!kaleido_js_has_page()) return false;
    tone(hz);
    return true;
}
void silence_hook() { silence(); }

// Every key wait and look for a key, every step of a delay goes through
// the console's pump hook: the page's keys come in while it waits.
//
// The run time starts with a umask of 0777, which would make every file the
// program writes one nobody may read; a shell's usual mask instead.
struct Hooks {
    Hooks() {
        ::umask(022);
        console::set_window_hooks({&pump, &tone_hook, &silence_hook});
    }
};
const Hooks g_hooks;

}  // namespace

void frame_waiting() { kaleido_js_frame_waiting(); }
void show_canvas(bool shown, bool fullscreen) { kaleido_js_show_canvas(shown, fullscreen); }
void tone(unsigned hz) { kaleido_js_tone(static_cast<int>(hz)); }
void silence() { kaleido_js_tone(0); }

void pump() {
    if (emscripten_get_now() - g_last_wait >= kFrameMs) wait(0);
}

void wait(unsigned ms) {
    if (!kaleido_js_has_page()) return;
    emscripten_sleep(ms);
    g_last_wait = emscripten_get_now();
}

}  // namespace graph::detail::page

// The C library's sleeps wait in the page, so that it draws and takes keys
// meanwhile: the console's delay and key waits sleep through these, and so
// do a program's own calls.
extern "C" int nanosleep(const struct timespec* req, struct timespec* rem) {
    if (!req || req->tv_nsec < 0 || req->tv_nsec >= 1000000000L || req->tv_sec < 0) {
        errno = EINVAL;
        return -1;
    }
    const double ms = static_cast<double>(req->tv_sec) * 1000.0 + static_cast<double>(req->tv_nsec) / 1e6;
    const double until = emscripten_get_now() + ms;
    if (kaleido_js_has_page()) {
        graph::detail::page::g_slept_ms += ms;
        graph::detail::page::wait(static_cast<unsigned>(ms));
    } else {
        while (emscripten_get_now() < until) {}
    }
    if (rem) *rem = {};
    return 0;
}

extern "C" int usleep(unsigned us) {
    const timespec t{static_cast<time_t>(us / 1000000u), static_cast<long>(us % 1000000u) * 1000L};
    return nanosleep(&t, nullptr);
}

// The milliseconds of sleep the program asked for so far.
extern "C" EMSCRIPTEN_KEEPALIVE double kaleido_page_slept_ms() { return graph::detail::page::g_slept_ms; }
