// The controlling terminal: opened as /dev/tty (standard input may be
// redirected), switched between key mode and line mode, and always put back
// as it was, on every end of the program and on the ending signals.
//
// Key mode lasts while a key is awaited or polled, and for as long as a
// graphics device holds the screen; otherwise the terminal is in its line
// mode with echo, so that the C library's own reads of standard input get
// whole, edited lines between key reads.
#include "internal.h"
#include "terminal_modes.h"

#include "dos.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace console::detail {
namespace {

int g_tty = -1;
bool g_tried = false;
termios g_saved{};
// Read by the signal handler.
volatile std::sig_atomic_t g_changed = 0;
volatile std::sig_atomic_t g_key_mode = 0;
volatile std::sig_atomic_t g_line_mode = 0;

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
    if (g_key_mode || tty() < 0) return;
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
        g_changed = 1;
        g_key_mode = 1;
        g_line_mode = 0;
    }
}

void enter_line_mode() {
    if (g_line_mode || tty() < 0) return;
    termios t = g_saved;
    t.c_lflag |= ICANON | ECHO | ISIG;
    t.c_iflag |= ICRNL;
    if (::tcsetattr(g_tty, TCSANOW, &t) == 0) {
        g_changed = 1;
        g_line_mode = 1;
    }
    g_key_mode = 0;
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
    if (g_changed && g_tty >= 0) ::tcsetattr(g_tty, TCSANOW, &g_saved);
    g_changed = 0;
    g_key_mode = 0;
    g_line_mode = 0;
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
