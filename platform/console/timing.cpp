// Pauses and sound.
#include "internal.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace console {
namespace {

bool g_sounding = false;
bool g_window_tone = false;

}  // namespace

void delay(unsigned ms) {
    detail::arm();
    using Clock = std::chrono::steady_clock;
    auto until = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        detail::pump(false);
        auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) return;
        // Short steps keep a window presenting and a break noticed.
        std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(10)));
    }
}

void sound(unsigned hz) {
    if (detail::g_hooks.tone && detail::g_hooks.tone(hz)) {
        g_window_tone = true;
        g_sounding = true;
        return;
    }
    if (g_sounding) return;  // one bell per tone, not one per frequency change
    g_sounding = true;
    int fd = detail::tty();
    if (fd >= 0) {
        ssize_t ignored = ::write(fd, "\a", 1);
        (void)ignored;
    }
}

void nosound() {
    if (g_window_tone && detail::g_hooks.silence) detail::g_hooks.silence();
    g_window_tone = false;
    g_sounding = false;
}

}  // namespace console
