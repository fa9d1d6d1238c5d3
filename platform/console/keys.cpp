// One queue of key codes fed by the terminal, the graphics window and tests,
// in the order the keys came.
#include "internal.h"

#include "dos.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace console::detail {

bool g_fed = false;
WindowHooks g_hooks;
void (*g_sync_hook)(bool poll) = nullptr;
void (*g_machine_hook)(bool poll) = nullptr;
bool (*g_key_filter)(int code) = nullptr;

void enqueue(int code) {
    if (g_key_filter && g_key_filter(code)) return;
    queue().push_back(code);
}

std::deque<int>& queue() {
    // Never destroyed: exit procedures may still wait for keys at the end.
    static auto* q = new std::deque<int>;
    return *q;
}

namespace {

void decode_held() {
    std::vector<int> codes;
    std::vector<TerminalMouse> mouse;
    terminal_bytes().decode(Clock::now(), codes, &mouse);
    for (int c : codes) enqueue(c);
    if (g_hooks.mouse)
        for (const TerminalMouse& m : mouse) g_hooks.mouse(m);
}

// Milliseconds until the held bytes settle, rounded up; -1 when none are held.
int held_wait() {
    const auto settles = terminal_bytes().settles();
    if (!settles) return -1;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*settles - Clock::now()).count();
    return ms > 0 ? static_cast<int>(ms) : 0;
}

}  // namespace

void pump(bool poll) {
    if (g_hooks.pump) g_hooks.pump();
    if (g_machine_hook) g_machine_hook(poll);
    if (g_sync_hook) g_sync_hook(poll);
    check_break();
}

namespace {

bool (*g_shown_hook)() = nullptr;

void (*g_mouse_hook)(const MouseSample&) = nullptr;

// Keys and mouse samples given in advance that have not joined the queue
// yet: each group after its pause, counted from when the group before it
// joined.
struct TimedKeys {
    Clock::duration wait;
    std::vector<int> codes;
    std::vector<MouseSample> mouse;
};

void take_group(const std::vector<int>& codes, const std::vector<MouseSample>& mouse) {
    for (int c : codes) enqueue(c & 0xFF);
    if (g_mouse_hook)
        for (const MouseSample& m : mouse) g_mouse_hook(m);
}
std::deque<TimedKeys>& timed() {
    static auto* t = new std::deque<TimedKeys>;
    return *t;
}
Clock::time_point g_timed_since{};  // when the keys before the first group joined

// The groups whose pause is over join the queue.
void release_timed() {
    std::deque<TimedKeys>& t = timed();
    const Clock::time_point now = Clock::now();
    while (!t.empty() && now - g_timed_since >= t.front().wait) {
        const TimedKeys group = std::move(t.front());
        t.pop_front();
        take_group(group.codes, group.mouse);
        g_timed_since = now;
    }
}

// Milliseconds until the next group joins, rounded up; -1 when none waits.
int timed_wait() {
    if (timed().empty()) return -1;
    const auto due = g_timed_since + timed().front().wait;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    return ms > 0 ? static_cast<int>(ms) : 0;
}

// A window that is there but hidden gives no keys.
bool window_gives_keys() { return g_hooks.pump && (!g_shown_hook || g_shown_hook()); }

}  // namespace

bool terminal_usable() { return !g_fed && tty() >= 0; }

bool read_terminal(int wait_ms) {
    if (!terminal_usable()) return false;
    enter_key_mode();
    const int held = held_wait();
    if (held >= 0 && (wait_ms < 0 || held < wait_ms)) wait_ms = held;
    pollfd p{tty(), POLLIN, 0};
    int ready = ::poll(&p, 1, wait_ms);
    bool got = false;
    if (ready > 0) {
        char buf[256];
        for (;;) {
            ssize_t n = ::read(tty(), buf, sizeof buf);
            if (n > 0) {
                terminal_bytes().add({buf, static_cast<std::size_t>(n)}, Clock::now());
                got = true;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;
        }
    }
    check_break();
    if (!terminal_bytes().empty()) decode_held();
    return got;
}

void no_keyboard() {
    dos::flush(1);
    dos::writeln(2, "No keyboard: there is no terminal or window to read a key from.");
    dos::halt(1);
}

namespace {

// Nothing can ever put a key into the queue.
bool hopeless() {
#ifdef __EMSCRIPTEN__
    return false;  // in a web page the page's keys can always come
#endif
    return queue().empty() && terminal_bytes().empty() && timed().empty() && !window_gives_keys() &&
           !terminal_usable();
}

// Nothing can ever give a mouse event, nor a key that could end the wait.
bool mouse_hopeless() { return timed().empty() && !window_gives_keys() && !terminal_usable(); }

// One look that found nothing is an answer; looking on and on where nothing
// can ever come is a wait that would never end.
class HopelessPolls {
public:
    // True once the looks have found nothing, hopelessly, for long enough.
    bool too_long(bool hopeless) {
        if (!hopeless) {
            on_ = false;
            return false;
        }
        if (!on_) {
            on_ = true;
            since_ = Clock::now();
            return false;
        }
        return Clock::now() - since_ > kHopelessPoll;
    }

private:
    static constexpr auto kHopelessPoll = std::chrono::milliseconds(500);
    bool on_ = false;
    Clock::time_point since_;
};

}  // namespace

}  // namespace console::detail

namespace console {

using namespace detail;


bool keypressed() {
    arm();
    pump(true);
    release_timed();
    if (queue().empty()) read_terminal(0);
    static HopelessPolls polls;
    if (polls.too_long(queue().empty() && hopeless())) no_keyboard();
    return !queue().empty();
}

int readkey() {
    arm();
    for (;;) {
        pump(false);
        release_timed();
        if (!queue().empty()) break;
        if (hopeless()) no_keyboard();
        // With a window the wait is short, so that it keeps presenting and
        // delivering its keys; without one it is still bounded, since a
        // signal that lands just before the poll does not wake it.
        int wait = g_hooks.pump ? 10 : 100;
        if (const int due = timed_wait(); due >= 0 && due < wait) wait = due;
        if (terminal_usable()) read_terminal(wait);
        else ::usleep(static_cast<useconds_t>(std::min(wait, 10)) * 1000);
    }
    int code = queue().front();
    queue().pop_front();
    return code;
}

int peekkey(std::size_t at) { return at < queue().size() ? queue()[at] : -1; }

void set_window_hooks(const WindowHooks& hooks) {
    arm();
    g_hooks = hooks;
}

void clear_window_hooks() { g_hooks = WindowHooks{}; }

void set_sync_hook(void (*hook)(bool poll)) { g_sync_hook = hook; }

void set_machine_hook(void (*hook)(bool poll)) { g_machine_hook = hook; }

void set_key_filter(bool (*filter)(int code)) { g_key_filter = filter; }

void queue_key_code(int code) { queue().push_back(code & 0xFF); }

namespace {
void (*g_release_hook)(int scan) = nullptr;
}  // namespace

void set_release_hook(void (*hook)(int scan)) { g_release_hook = hook; }

void key_released(int scan) {
    if (g_release_hook) g_release_hook(scan & 0x7F);
}

void set_shown_hook(bool (*shown)()) { g_shown_hook = shown; }

void schedule_keys(unsigned wait_ms, const std::vector<int>& codes, const std::vector<MouseSample>& mouse) {
    if (timed().empty()) {
        g_timed_since = Clock::now();
        if (wait_ms == 0) {
            take_group(codes, mouse);
            return;
        }
    }
    timed().push_back({std::chrono::milliseconds(wait_ms), codes, mouse});
}

void set_mouse_hook(void (*hook)(const MouseSample& sample)) { g_mouse_hook = hook; }

void mouse_looked(bool found) {
    static HopelessPolls looks;
    if (looks.too_long(!found && mouse_hopeless())) {
        dos::flush(1);
        dos::writeln(2, "No mouse: there is no window, terminal or mouse item of keys= to take the mouse from.");
        dos::halt(1);
    }
}

void gather_input() {
    arm();
    if (g_hooks.pump) g_hooks.pump();
    release_timed();
    // Only a terminal that is in key mode anyway, for the device holding its
    // screen: reading now leaves it as it was.
    if (screen_held() && terminal_usable()) read_terminal(0);
}

void push_key(int code) { enqueue(code & 0xFF); }

void push_extended_key(int second) {
    enqueue(0);
    enqueue(second & 0xFF);
}

void feed_keys(std::string_view codes) {
    g_fed = true;
    for (unsigned char c : codes) queue().push_back(c);
}

}  // namespace console
