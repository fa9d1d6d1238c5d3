// dos.h's interrupt vectors for the timer (0x08, and 0x1C that its handler
// calls) and the keyboard (0x09), and the machine's work at each sync
// point. A handler runs on the program's own thread at its sync points, as
// often as its interrupt came due; nothing runs it from another thread or
// a signal. While the platform's own timer handlers are in place, a thread
// of the platform keeps the tick count at 0x40:0x6C current by itself, so
// a program that watches it between sync points sees it move.
#include "hardware.h"

#include "console.h"
#include "pc_keys.h"
#include "state/context.h"

#include "dos.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

namespace classic::hw {

using Handler = void (*)(...);

namespace {

using Clock = std::chrono::steady_clock;

// 1,193,182 Hz over 65,536: 18.2065 ticks a second.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
constexpr long long kTicksPerDay = 0x1800B0;
// A program that left no sync point for long gets at most a minute of ticks
// run at the next one.
constexpr long long kMostTicksAtOnce = 1092;

void timer_default(...);
void user_tick_default(...) {}
void keyboard_default(...);

Handler g_timer = &timer_default, g_user_tick = &user_tick_default, g_keyboard = &keyboard_default;

// The clock's ticks: where the count stood when the program started, and
// how many the handlers have been run for.
Clock::time_point g_start;
long long g_start_ticks = 0;
std::atomic<long long> g_ticks_run{0};
std::atomic<bool> g_own_timer{true};  // the platform's handlers for 0x08 and 0x1C

long long ticks_due() {
    return static_cast<long long>(std::chrono::duration<double>(Clock::now() - g_start).count() * kTicksPerSecond);
}

std::uint32_t* tick_count() { return reinterpret_cast<std::uint32_t*>(dosgraph_bios_data + 0x6C); }

void store_ticks(long long count) {
    __atomic_store_n(tick_count(), static_cast<std::uint32_t>(count % kTicksPerDay), __ATOMIC_RELAXED);
}

// The platform's own 0x08: the tick count one on, then 0x1C.
void timer_default(...) {
    const std::uint32_t t = __atomic_load_n(tick_count(), __ATOMIC_RELAXED);
    store_ticks(static_cast<long long>(t) + 1);
    g_user_tick();
}

// Keys that came while a handler of the program's own had the keyboard.
struct Key {
    int first = 0, second = -1;  // an extended key: 0, then its code
    int released = 0;            // a release alone: the scan code let go
};
std::deque<Key> g_keys_waiting;
Key g_key_now;             // the key the keyboard handler is called for
bool g_key_is_break = false;
int g_half_key = -1;       // the 0 of an extended key came, its code not yet
int g_scan = 0;            // what port 0x60 reads
bool g_scan_released = false;
// A source reports releases (the window): a key gives its make code alone,
// and its break code comes when it is let go.
bool g_releases_reported = false;

int scan_of(const Key& k) {
    return k.first == 0 ? console::pc::extended_scan_code(k.second) : console::pc::scan_code(k.first) & 0x7F;
}

// The platform's own 0x09: the key it was called for into the queue getch
// reads, as it is pressed.
void keyboard_default(...) {
    if (g_key_is_break) return;
    console::queue_key_code(g_key_now.first);
    if (g_key_now.first == 0) console::queue_key_code(g_key_now.second);
}

// Every code a source hands the queue: its scan code for port 0x60, and the
// key itself kept for the program's handler when it has the keyboard.
bool filter_key(int code) {
    Key k;
    if (g_half_key >= 0) {
        k = {0, code};
        g_half_key = -1;
    } else if (code == 0) {
        g_half_key = 0;
    } else {
        k = {code, -1};
    }
    const bool own = g_keyboard == &keyboard_default;
    if (g_half_key >= 0) return !own;  // held until its second code comes
    g_scan = scan_of(k);
    g_scan_released = false;
    if (own) return false;
    g_keys_waiting.push_back(k);
    return true;
}

// A source let go of a key.
void key_released(int scan) {
    g_releases_reported = true;
    if (g_keyboard == &keyboard_default) {
        g_scan = scan;
        g_scan_released = true;
        return;
    }
    Key k;
    k.released = scan;
    g_keys_waiting.push_back(k);
}

// With the platform's own timer handlers the count is all a tick does: it
// is brought up to the ticks due at once.
void catch_up_ticks(long long due) {
    g_ticks_run.store(due, std::memory_order_relaxed);
    store_ticks(g_start_ticks + due);
}

[[maybe_unused]] void ticker() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (g_own_timer.load(std::memory_order_relaxed)) catch_up_ticks(ticks_due());
    }
}

// Where the tick count starts: the time of day when first asked.
void start_count() {
    static bool started = false;
    if (started) return;
    started = true;
    const dos::TimeOfDay t = dos::get_time();
    const long long hundredths = ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
    g_start_ticks = static_cast<long long>(static_cast<double>(hundredths) * kTicksPerSecond / 100.0);
    g_start = Clock::now();
    store_ticks(g_start_ticks);
}

// The thread that keeps the count moving between sync points: for programs
// that use the machine's services, from their first call.
void start_clock() {
    start_count();
    static bool started = false;
    if (started) return;
    started = true;
#ifndef __EMSCRIPTEN__
    std::thread(&ticker).detach();
#endif  // a web page has no threads: the count moves at the sync points alone
}

void machine_sync_point(bool) {
    run_due_interrupts();
    take_in_video_memory();
    if (take_colour_change()) graph::detail::context().present_now();
}

}  // namespace

Handler* vector_of(int intno) {
    switch (intno) {
    case 0x08: return &g_timer;
    case 0x09: return &g_keyboard;
    case 0x1C: return &g_user_tick;
    default: return nullptr;
    }
}

int last_scan_code() { return g_scan | (g_scan_released ? 0x80 : 0); }

void install_machine_hooks() {
    console::set_machine_hook(&machine_sync_point);
    console::set_key_filter(&filter_key);
    console::set_release_hook(&key_released);
}

void connect() {
    static bool connected = false;
    if (connected) return;
    connected = true;
    install_machine_hooks();
    start_clock();
}

void run_due_interrupts() {
    start_count();
    const long long due = ticks_due();
    if (g_own_timer.load(std::memory_order_relaxed)) {
        catch_up_ticks(due);
    } else {
        long long run = g_ticks_run.load(std::memory_order_relaxed);
        if (due - run > kMostTicksAtOnce) run = due - kMostTicksAtOnce;
        for (; run < due; ++run) {
            g_ticks_run.store(run + 1, std::memory_order_relaxed);
            g_timer();
        }
    }
    // Where no source reports releases, the key at port 0x60 is let go by
    // the next sync point.
    if (!g_releases_reported) g_scan_released = g_scan != 0;
    while (!g_keys_waiting.empty()) {
        g_key_now = g_keys_waiting.front();
        g_keys_waiting.pop_front();
        if (g_key_now.released == 0) {
            g_scan = scan_of(g_key_now);
            g_scan_released = false;
            g_key_is_break = false;
            g_keyboard();
            if (g_releases_reported) continue;
        } else {
            g_scan = g_key_now.released;
        }
        g_scan_released = true;
        g_key_is_break = true;
        g_keyboard();
    }
}

}  // namespace classic::hw

extern "C" {

void (*getvect(int intno))(...) {
    classic::hw::connect();
    classic::hw::Handler* v = classic::hw::vector_of(intno);
    if (!v) classic::hw::report_unknown("getvect " + classic::hw::hex(static_cast<unsigned>(intno), 2));
    return v ? *v : nullptr;
}

void setvect(int intno, void (*handler)(...)) {
    using namespace classic::hw;
    connect();
    Handler* v = vector_of(intno);
    if (!v) {
        report_unknown("setvect " + hex(static_cast<unsigned>(intno), 2));
        return;
    }
    if (!handler) handler = intno == 0x08 ? &timer_default : intno == 0x09 ? &keyboard_default : &user_tick_default;
    if (intno != 0x09) {
        const bool own = (intno == 0x08 ? handler : g_timer) == &timer_default &&
                         (intno == 0x1C ? handler : g_user_tick) == &user_tick_default;
        // From now on the handlers count the ticks, from where they stand.
        if (!own) g_ticks_run.store(ticks_due(), std::memory_order_relaxed);
        g_own_timer.store(own, std::memory_order_relaxed);
    }
    *v = handler;
}

}  // extern "C"
