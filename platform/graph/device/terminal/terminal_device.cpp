// The terminal device: the visual page on the controlling terminal, as
// images (sixel, kitty, inline images) or coloured character cells.
//
// As with the window, drawing never waits for the terminal: the program's
// thread copies the visual page into a hand-over buffer when a frame is due
// (at most about 30 times a second), and a thread of the device turns it into
// bytes and writes them. Drawing calls reach the device only while a frame
// is due; otherwise it reads the page's change count when it offers one.
// The terminal is written through its own descriptor of /dev/tty, never
// standard output, so ">File" and the printer log are left alone. Keys keep
// coming through the console, which also gives the screen back on every way
// out (see console::hold_screen), and so does the mouse: the terminal is
// asked for its mouse reports while the device holds the screen, and each
// report's cell is taken to the mode's pixel under the cell's centre.
#include "terminal_device.h"

#include "../../graph.h"
#include "../mouse_state.h"
#include "../window.h"
#include "console.h"
#include "detect.h"
#include "render.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace graph::detail {
namespace {

using namespace terminal;
using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::microseconds(33333);
// How often the drawing thread looks for a resized terminal at the latest.
constexpr auto kIdle = std::chrono::milliseconds(50);
// How long a terminal may take to answer the queries (over a slow link too).
constexpr int kAnswerMs = 400;
// A terminal that takes no output for this long loses the frame.
constexpr int kWriteWaitMs = 1000;
constexpr std::size_t kChunk = 16384;
// Where a terminal tells neither: a common cell of about that shape.
constexpr int kDefaultCellW = 8, kDefaultCellH = 16;

// --- what the terminal told, for the whole run ---
std::atomic<int> g_cell_w{0}, g_cell_h{0};  // its cell size answer
std::atomic<int> g_area_w{0}, g_area_h{0};  // its text area answer
std::atomic<bool> g_attributes{false};      // it answered the device attributes
std::atomic<bool> g_sixel{false};           // ... listing sixel graphics
bool g_asked = false;
std::atomic<bool> g_resized{false};  // lock-free: set by the signal handler

// The console hands over every reply-shaped sequence; these are the answers
// to our queries. None of them looks like a key, so a late one is taken too.
bool take_reply(std::string_view reply) {
    if (const auto sixel = sixel_in_attributes(reply)) {
        g_sixel = *sixel;
        g_attributes = true;
        return true;
    }
    if (const auto cell = cell_size_reply(reply)) {
        g_cell_w = cell->width;
        g_cell_h = cell->height;
        return true;
    }
    if (const auto area = area_size_reply(reply)) {
        g_area_w = area->width;
        g_area_h = area->height;
        return true;
    }
    return false;
}

bool attributes_answered() { return g_attributes; }

void on_resize(int) { g_resized = true; }

// The kernel's window size gives the pixels too where the terminal filled them in.
bool pixels_in(const winsize& ws) {
    return ws.ws_col > 0 && ws.ws_row > 0 && ws.ws_xpixel >= ws.ws_col && ws.ws_ypixel >= ws.ws_row;
}

// The text area now, and its cell size from the best source there is: the
// kernel's window size (which most terminals fill in), the answers, a guess.
Screen screen_of(int fd) {
    winsize ws{};
    Screen s;
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) ws = winsize{};
    if (ws.ws_col > 0 && ws.ws_row > 0) {
        s.cols = ws.ws_col;
        s.rows = ws.ws_row;
    }
    if (pixels_in(ws)) {
        s.cell_w = ws.ws_xpixel / s.cols;
        s.cell_h = ws.ws_ypixel / s.rows;
    } else if (g_cell_w > 0 && g_cell_h > 0) {
        s.cell_w = g_cell_w;
        s.cell_h = g_cell_h;
    } else if (g_area_w >= s.cols && g_area_h >= s.rows) {
        s.cell_w = g_area_w / s.cols;
        s.cell_h = g_area_h / s.rows;
    } else {
        s.cell_w = kDefaultCellW;
        s.cell_h = kDefaultCellH;
    }
    return s;
}

bool pixels_known(int fd) {
    winsize ws{};
    return ::ioctl(fd, TIOCGWINSZ, &ws) == 0 && pixels_in(ws);
}

// Asks once a run, and only what neither the settings nor the environment
// nor the kernel tell.
void ask_terminal(int fd, bool protocol_open) {
    if (g_asked) return;
    const bool cell = !pixels_known(fd);
    if (!cell && !protocol_open) return;
    g_asked = true;
    console::set_reply_filter(take_reply);
    std::string query = cell ? std::string(kCellSizeQuery) : std::string();
    query += kAttributesQuery;
    console::query_terminal(query, kAnswerMs, attributes_answered);
}

// The visual page and its colours, copied for the drawing thread.
struct Snapshot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    RgbTable colours{};
    bool operator==(const Snapshot&) const = default;
};

// The one place that reads pixels and colours out of a frame.
void take_frame(const Frame& frame, Snapshot& out) {
    out.width = frame.width;
    out.height = frame.height;
    const std::size_t w = static_cast<std::size_t>(frame.width);
    out.pixels.resize(w * static_cast<std::size_t>(frame.height));
    copy_indexed(frame, out.pixels.data(), out.colours);
}

class TerminalDevice;
TerminalDevice* g_terminal = nullptr;  // the open device, for the console's hook

class TerminalDevice final : public Device {
public:
    ~TerminalDevice() override { close(); }

    int open(const DeviceContext& ctx) override;
    void close() override;
    // Called by drawing calls while a frame is due, and when the page moved.
    void changed(const Frame& visual) override {
        latest_ = visual;
        // Hidden, nothing is offered: drawing calls need not say so.
        if (!showing_) set_due(false);
        if (due()) offer();
    }
    void present_now(const Frame& visual) override {
        latest_ = visual;
        offer();
    }
    void hide() override;
    void show(const Frame& visual) override;

private:
    static void pump_hook() {
        if (g_terminal) g_terminal->pump();
    }
    static void mouse_hook(const console::TerminalMouse& event) {
        if (g_terminal) g_terminal->mouse(event);
    }

    // --- the program's thread ---
    int abandon_open();  // undoes a half-done open: -2
    void pump();
    void mouse(const console::TerminalMouse& event);
    bool page_differs() const;
    // The drawing thread would take a frame now; drawing calls on the
    // visual page then call changed().
    bool due() const { return wants_drawing_call(); }
    void set_due(bool on) { want_drawing_call(on); }
    void offer();
    bool take_screen();
    void leave_screen();
    // Under write_mu_; a frame stops when the screen is no longer ours.
    bool write_bytes(std::string_view bytes, bool frame);

    // --- the drawing thread ---
    void run();
    void draw(bool whole);

    int fd_ = -1;
    bool open_ = false;
    Protocol protocol_ = Protocol::Symbols;
    int xasp_ = 10000, yasp_ = 10000;
    int width_ = 0, height_ = 0;       // the mode's
    MouseState* pointer_ = nullptr;  // where the mouse reports go
    std::string take_, leave_;
    struct sigaction before_resize_ {};

    // Program's thread only: the visual page as last handed over, and what
    // the last snapshot held.
    Frame latest_;
    std::uint64_t shown_changes_ = 0;  // the page's change count in the last snapshot
    int shown_visual_ = -1;
    RgbTable shown_rgb_{};

    std::atomic<bool> showing_{false};  // between setgraphmode and restorecrtmode
    std::atomic<bool> redraw_{false};   // the screen was taken (again): draw it whole

    // Shared, under mu_.
    std::mutex mu_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool frame_ready_ = false;
    Snapshot pending_;

    // One writer on the terminal at a time: frames, and taking and leaving
    // the screen.
    std::mutex write_mu_;

    // Drawing thread only.
    std::unique_ptr<Renderer> renderer_;
    Snapshot current_, drawn_;
    bool have_frame_ = false;
    Layout layout_{};
    Clock::time_point last_frame_{};
    std::thread thread_;
};

// --- the program's thread ---

int TerminalDevice::open(const DeviceContext& ctx) {
    close();
    if (!ctx.mode) return grNotDetected;
    fd_ = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return grNotDetected;
    if (!::isatty(fd_)) {
        ::close(fd_);
        fd_ = -1;
        return grNotDetected;
    }
    const std::string setting = ctx.settings ? ctx.settings->term : std::string();
    const Capabilities caps = from_environment(environ);
    ask_terminal(fd_, setting.empty() && !caps.kitty && !caps.iterm && !caps.sixel);
    protocol_ = choose_protocol(setting, caps, g_sixel);
    renderer_ = std::make_unique<Renderer>(protocol_, caps.colours);
    xasp_ = ctx.mode->xasp;
    yasp_ = ctx.mode->yasp;
    width_ = ctx.mode->width;
    height_ = ctx.mode->height;
    pointer_ = ctx.mouse;
    if (pointer_) pointer_->reset();

    // The mouse: presses and releases (1000), moves with a button held
    // (1002) and without (1003), reported in the SGR form (1006). A terminal
    // takes the last of the first three it knows.
    take_ = "\x1b[?1049h\x1b[?25l\x1b[2J\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
    // A frame cut short by a signal may have left an image sequence open: the
    // string terminator ends it before anything else is said.
    leave_ = protocol_ == Protocol::Symbols ? "" : "\x1b\\";
    if (protocol_ == Protocol::Kitty) leave_ += "\x1b_Ga=d,q=2\x1b\\";
    leave_ += "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l";

    struct sigaction sa {};
    sa.sa_handler = on_resize;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &sa, &before_resize_);

    latest_ = Frame{};
    shown_changes_ = 0;
    shown_visual_ = -1;
    set_due(true);
    quit_ = false;
    frame_ready_ = false;
    have_frame_ = false;
    layout_ = Layout{};
    showing_ = true;
    if (!take_screen()) return abandon_open();

    // Signals belong to the program's thread, where the console handles
    // them; the faults stay open, so a crash in here is reported as one.
    sigset_t block, before;
    sigfillset(&block);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&block, sig);
    ::pthread_sigmask(SIG_BLOCK, &block, &before);
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        leave_screen();
        return abandon_open();
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    open_ = true;
    g_terminal = this;
    console::set_window_hooks({&TerminalDevice::pump_hook, nullptr, nullptr, &TerminalDevice::mouse_hook});
    return 0;
}

int TerminalDevice::abandon_open() {
    showing_ = false;
    ::sigaction(SIGWINCH, &before_resize_, nullptr);
    ::close(fd_);
    fd_ = -1;
    renderer_.reset();
    return grNotDetected;
}

void TerminalDevice::close() {
    if (!open_) return;
    open_ = false;
    console::clear_window_hooks();
    if (g_terminal == this) g_terminal = nullptr;
    {
        std::lock_guard lock(mu_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
    showing_ = false;
    leave_screen();
    ::sigaction(SIGWINCH, &before_resize_, nullptr);
    ::close(fd_);
    fd_ = -1;
    renderer_.reset();
}

void TerminalDevice::pump() {
    // Back from Ctrl-Z: the console gave the screen back on the way out.
    if (showing_ && !console::screen_held() && !console::break_pending()) take_screen();
    if (g_resized || redraw_) wake_.notify_one();
    if (due()) offer();
}

void TerminalDevice::mouse(const console::TerminalMouse& event) {
    if (!pointer_ || !showing_) return;
    // Where the picture stands now: the same placement draw() gives it.
    const Layout l = fit(width_, height_, xasp_, yasp_, screen_of(fd_), protocol_);
    int x = 0, y = 0;
    mouse::to_mode(2 * event.col + 1, 2 * event.row + 1, 2 * l.col, 2 * l.row, 2 * l.cols, 2 * l.rows, width_,
                   height_, x, y);
    int buttons = pointer_->buttons();
    if (event.kind == console::TerminalMouse::Press) buttons |= event.button;
    else if (event.kind == console::TerminalMouse::Release) buttons &= ~event.button;
    pointer_->report_at(x, y, buttons);
}

bool TerminalDevice::page_differs() const {
    return changes_now(latest_) != shown_changes_ || latest_.page != shown_visual_ ||
           std::memcmp(latest_.rgb->data(), shown_rgb_.data(), sizeof shown_rgb_) != 0;
}

// The presentation rule lives here: a frame goes out when the library asks
// (a flip, a colour change, a poll or a wait) and one is due.
void TerminalDevice::offer() {
    // Nothing handed over yet: the library presents once the mode has started.
    if (!open_ || !showing_ || !latest_.rgb || !due() || !page_differs()) return;
    {
        std::lock_guard lock(mu_);
        take_frame(latest_, pending_);
        frame_ready_ = true;
    }
    set_due(false);
    wake_.notify_one();
    shown_changes_ = changes_now(latest_);
    shown_visual_ = latest_.page;
    shown_rgb_ = *latest_.rgb;
}

bool TerminalDevice::take_screen() {
    std::lock_guard lock(write_mu_);
    if (console::screen_held()) return true;
    write_bytes(take_, false);
    if (!console::hold_screen(leave_)) {
        write_bytes(leave_, false);
        return false;
    }
    redraw_ = true;
    wake_.notify_one();
    return true;
}

void TerminalDevice::leave_screen() {
    std::lock_guard lock(write_mu_);
    if (!console::screen_held()) return;  // a way out gave it back already
    console::release_screen();
    write_bytes(leave_, false);
}

bool TerminalDevice::write_bytes(std::string_view bytes, bool frame) {
    while (!bytes.empty()) {
        // Hidden, or given back by a signal: the rest of a frame would land
        // on the terminal's own screen.
        if (frame && (!showing_ || !console::screen_held())) return false;
        const ssize_t n = ::write(fd_, bytes.data(), std::min(bytes.size(), kChunk));
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        pollfd p{fd_, POLLOUT, 0};
        if (n < 0 && errno == EAGAIN && ::poll(&p, 1, kWriteWaitMs) > 0) continue;
        return false;
    }
    return true;
}

void TerminalDevice::hide() {
    if (!open_) return;
    showing_ = false;
    leave_screen();
}

void TerminalDevice::show(const Frame& visual) {
    latest_ = visual;
    if (!open_) return;
    showing_ = true;
    take_screen();
    shown_visual_ = -1;  // the next chance presents, changed or not
    set_due(true);
    present_now(visual);
}

// --- the drawing thread ---

void TerminalDevice::run() {
    last_frame_ = Clock::now() - kFrame;
    for (;;) {
        bool fresh = false;
        {
            std::unique_lock lock(mu_);
            auto until = Clock::now() + kIdle;
            if (!due()) until = std::min(until, last_frame_ + kFrame);
            wake_.wait_until(lock, until, [&] { return quit_ || frame_ready_ || redraw_ || g_resized; });
            if (quit_) break;
            if (frame_ready_) {
                std::swap(current_, pending_);
                frame_ready_ = false;
                have_frame_ = true;
                fresh = true;
            }
        }
        bool whole = redraw_.exchange(false);
        if (g_resized.exchange(false)) whole = true;
        if (have_frame_ && (fresh || whole)) draw(whole);
        if (!due() && Clock::now() - last_frame_ >= kFrame) set_due(true);
    }
}

void TerminalDevice::draw(bool whole) {
    const Layout layout = fit(current_.width, current_.height, xasp_, yasp_, screen_of(fd_), protocol_);
    if (!(layout == layout_)) whole = true;
    // Nothing changed since the last frame sent: nothing to send.
    if (!whole && current_ == drawn_) return;
    const Picture picture{current_.pixels.data(), current_.width, current_.height, current_.width,
                          &current_.colours};
    // After a resize or a return the old picture may stand somewhere else.
    std::string bytes = whole ? "\x1b[0m\x1b[2J" : "";
    bytes += renderer_->render(picture, layout);
    // A terminal that takes nothing is not tried more often than frames go.
    last_frame_ = Clock::now();
    {
        std::lock_guard lock(write_mu_);
        if (!write_bytes(bytes, true)) return;
    }
    layout_ = layout;
    drawn_ = current_;
}

bool controlling_terminal() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool tty = ::isatty(fd);
    ::close(fd);
    return tty;
}

}  // namespace

std::unique_ptr<Device> make_terminal_device() { return std::make_unique<TerminalDevice>(); }

bool terminal_screen_wanted(const Settings& settings) {
    if (settings.screen == "terminal") return true;
    if (settings.screen == "window") return false;
    return !display_available() && controlling_terminal();
}

}  // namespace graph::detail
