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
EM_JS(int, kaleido_js_screen_width, (), { return typeof screen !== 'undefined' && screen.width > 0 ? screen.width : 0; });
EM_JS(int, kaleido_js_screen_height, (), { return typeof screen !== 'undefined' && screen.height > 0 ? screen.height : 0; });
EM_JS(void, kaleido_js_title, (const char* title), {
    if (Module.kaleidoPage) Module.kaleidoPage.title(UTF8ToString(title));
});
EM_JS(void, kaleido_js_tone, (int hz), {
    if (Module.kaleidoPage) Module.kaleidoPage.tone(hz);
});
EM_JS(int, kaleido_js_has_page, (), { return Module.kaleidoPage ? 1 : 0; });
// Lets the page run and comes back: after ms milliseconds, or for 0 after
// one turn of its event loop (a message to itself, which no timer clamp
// of 4 ms delays).
EM_JS(void, kaleido_js_wait, (int ms), {
    Asyncify.handleSleep(function(wakeUp) {
        if (ms > 0) setTimeout(wakeUp, ms);
        else Module.kaleidoPage.turn(wakeUp);
    });
});

namespace graph::detail::page {
namespace {

// How long the program may keep the page from drawing at looks for a key.
constexpr double kFrameMs = 16;
double g_last_wait = 0;

}  // namespace

double g_slept_ms = 0;  // the time spent in sleeps, for measuring a run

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
bool screen_size(int& width, int& height) {
    const int w = kaleido_js_screen_width(), h = kaleido_js_screen_height();
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}
void set_title(const char* title) { kaleido_js_title(title); }
void tone(unsigned hz) { kaleido_js_tone(static_cast<int>(hz)); }
void silence() { kaleido_js_tone(0); }

void pump() {
    if (emscripten_get_now() - g_last_wait >= kFrameMs) wait(0);
}

void wait(unsigned ms) {
    if (!kaleido_js_has_page()) return;
    kaleido_js_wait(static_cast<int>(ms));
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
        const double before = emscripten_get_now();
        graph::detail::page::wait(static_cast<unsigned>(ms));
        graph::detail::page::g_slept_ms += emscripten_get_now() - before;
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

// The milliseconds the program spent in sleeps so far.
extern "C" EMSCRIPTEN_KEEPALIVE double kaleido_page_slept_ms() { return graph::detail::page::g_slept_ms; }
