// The controlling terminal: opened as /dev/tty (standard input may be
// redirected), switched between key mode and line mode, and always put back
// as it was, on every end of the program and on the ending signals.
//
// Key mode lasts while a key is awaited or polled, and for as long as a
// graphics device holds the screen; otherwise the terminal is in its line
// mode with echo, so that the C library's own reads of standard input get
// whole, edited lines between key reads. A loop of key polls keeps key mode
// from one poll to the next, so that a poll costs no change of modes: a
// thread of the console gives the line mode back once the polls have
// stopped for a moment (see end_key_poll).
#include "internal.h"
#include "terminal_modes.h"

#include "dos.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace console::detail {
namespace {

int g_tty = -1;
bool g_tried = false;
termios g_saved{};
// Read by the signal handler and by the lingering thread: lock-free.
std::atomic<bool> g_changed{false};
std::atomic<bool> g_key_mode{false};
std::atomic<bool> g_line_mode{false};
termios g_key_termios{};  // what key mode set, read by the lingering thread

// --- key mode that lingers after a poll ---
// Polls stopped this long: the line mode comes back (within twice that).
constexpr auto kLinger = std::chrono::milliseconds(50);
// Key mode lingers for the next poll; the program's thread sets it, the
// mode changes and a way out clear it.
std::atomic<bool> g_linger{false};
// Counts the key reads and polls, which all enter key mode; the program's
// thread alone writes it.
std::atomic<unsigned> g_key_reads{0};
// Counts the ways out that gave the terminal back (restore_terminal).
std::atomic<unsigned> g_restores{0};
bool g_linger_thread = false;

// The mode changes, from the program's thread and the lingering one.
// Never destroyed: the thread may outlive the static objects.
std::mutex& modes_mu() {
    static auto* mu = new std::mutex;
    return *mu;
}
std::condition_variable& linger_wake() {
    static auto* cv = new std::condition_variable;
    return *cv;
}

// What gives a device's screen back; read by the signal handlers, so plain
// storage and lock-free flags only.
constexpr std::size_t kMaxLeave = 128;
char g_leave[kMaxLeave];
std::atomic<std::size_t> g_leave_size{0};
std::atomic<bool> g_screen_held{false};
// What gives the terminal back what the text console changed (its cursor).
constexpr std::size_t kMaxTextLeave = 32;
char g_text_leave[kMaxTextLeave];
std::atomic<std::size_t> g_text_leave_size{0};
// Room in the terminal's output may be taken by a frame still going out.
constexpr int kLeaveWaitMs = 200;

void end_hook() { restore_terminal(); }

// Under modes_mu().
void set_key_mode() {
    termios t = g_saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_lflag |= ISIG;  // Ctrl-C stays the break key
    // Enter as 13 as on the PC, and Ctrl-S / Ctrl-Q as keys, not flow control.
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    // Our descriptor never blocks; a blocking read of standard input (the C
    // library's, while graphics holds the screen) waits for a key instead of
    // taking "nothing there" for the end of the input.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(g_tty, TCSANOW, &t) == 0) {
        g_key_termios = t;
        g_changed = true;
        g_key_mode = true;
        g_line_mode = false;
    }
}

// Under modes_mu().
void set_line_mode() {
    termios t = g_saved;
    t.c_lflag |= ICANON | ECHO | ISIG;
    t.c_iflag |= ICRNL;
    if (::tcsetattr(g_tty, TCSANOW, &t) == 0) {
        g_changed = true;
        g_line_mode = true;
    }
    g_key_mode = false;
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The lingering thread: once no key read or poll came for kLinger, the line
// mode comes back, as end_key_read would have given it. It leaves alone a
// terminal whose modes someone else changed meanwhile (a child process, the
// program itself), and one a way out gave back.
void linger_loop() {
    std::unique_lock lock(modes_mu());
    for (;;) {
        linger_wake().wait(lock, [] { return g_linger.load(); });
        const unsigned reads = g_key_reads.load();
        linger_wake().wait_for(lock, kLinger);
        if (!g_linger || g_key_reads.load() != reads) continue;
        g_linger = false;
        termios now{};
        if (g_screen_held || !g_key_mode || ::tcgetattr(g_tty, &now) != 0 || !same_modes(now, g_key_termios))
            continue;
        const unsigned restores = g_restores.load();
        set_line_mode();
        // A way out gave the terminal back meanwhile: as it left it.
        if (g_restores.load() != restores) ::tcsetattr(g_tty, TCSANOW, &g_saved);
    }
}

// Starts the lingering thread once, with every signal blocked: they belong to
// the program's thread.
void start_linger_thread() {
    if (g_linger_thread) return;
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
        std::thread(linger_loop).detach();
        g_linger_thread = true;
    } catch (const std::system_error&) {
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

int tty() {
    if (!g_tried) {
        g_tried = true;
        int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0 && ::tcgetattr(fd, &g_saved) == 0) {
            g_tty = fd;
            arm();
            dos::add_end_hook(end_hook);
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    return g_tty;
}

void enter_key_mode() {
    // Every key read and poll passes here: the lingering thread sees them.
    g_key_reads.store(g_key_reads.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (g_key_mode.load(std::memory_order_relaxed) || tty() < 0) return;
    std::lock_guard lock(modes_mu());
    if (!g_key_mode) set_key_mode();
}

void enter_line_mode() {
    g_linger = false;
    if (g_line_mode || tty() < 0) return;
    std::lock_guard lock(modes_mu());
    g_linger = false;
    if (!g_line_mode) set_line_mode();
}

bool write_terminal(std::string_view bytes, int wait_ms) {
    if (g_tty < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(g_tty, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        pollfd p{g_tty, POLLOUT, 0};
        if (::poll(&p, 1, wait_ms) <= 0) return false;
    }
    return true;
}

// Async-signal-safe: called from the signal handler too.
void restore_terminal() {
    if (g_screen_held.exchange(false)) {
        const int saved_errno = errno;
        write_terminal({g_leave, g_leave_size.load()}, kLeaveWaitMs);
        errno = saved_errno;
    }
    if (const std::size_t n = g_text_leave_size.load(); n > 0 && g_tty >= 0) {
        const int saved_errno = errno;
        write_terminal({g_text_leave, n}, kLeaveWaitMs);
        errno = saved_errno;
    }
    // The lingering thread leaves the terminal alone from now on.
    g_linger = false;
    g_restores.fetch_add(1);
    if (g_changed && g_tty >= 0) ::tcsetattr(g_tty, TCSANOW, &g_saved);
    g_changed = false;
    g_key_mode = false;
    g_line_mode = false;
}

}  // namespace console::detail

namespace console {

using namespace detail;

bool hold_screen(std::string_view leave) {
    if (tty() < 0) return false;
    // Filled while not held, so a signal now writes nothing half-made.
    g_screen_held = false;
    const std::size_t n = std::min(leave.size(), kMaxLeave);
    std::copy_n(leave.data(), n, g_leave);
    g_leave_size = n;
    g_screen_held = true;
    enter_key_mode();
    return true;
}

void release_screen() {
    g_screen_held = false;
    // Given back as it was before the device took it: between reads.
    end_key_read();
}

void end_key_read() {
    if (g_fed || g_tty < 0) return;  // never touched
    if (g_screen_held) enter_key_mode();
    else enter_line_mode();
}

void end_key_poll() {
    if (g_fed || g_tty < 0) return;  // never touched
    if (g_screen_held || !g_key_mode.load(std::memory_order_relaxed)) {
        end_key_read();
        return;
    }
    if (g_linger.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(modes_mu());
    if (!g_key_mode) return;
    start_linger_thread();
    g_linger = true;
    linger_wake().notify_one();
}

void gather_keys() {
    if (terminal_usable()) read_terminal(0);
}

void set_text_leave(std::string_view bytes) {
    // The terminal's descriptor, and the handlers of every way out, are
    // there from now on, even in a program that never reads a key.
    if (!bytes.empty()) tty();
    g_text_leave_size = 0;  // a signal now writes nothing half-made
    const std::size_t n = std::min(bytes.size(), kMaxTextLeave);
    std::copy_n(bytes.data(), n, g_text_leave);
    g_text_leave_size = n;
}

bool screen_held() { return g_screen_held; }

}  // namespace console
