// The window device: an SDL2 window shows the visual page.
//
// Drawing never waits for the screen. One thread of the device, the
// presenter, owns everything SDL does with video (window, renderer, events)
// and shows the frames it is handed. The program's thread hands over a frame
// at the program's own sync points: when it delays, waits for a key, flips
// the visual page or changes the colours, and at a mere look for a key when
// nothing was handed over for a while. Between two sync points a program
// may be halfway through its picture (an animation erases its object and
// draws it again), so that is never copied; the copy itself is one memcpy.
//
// A drawing call does not call the device: the library counts the calls
// that change the visual page, and the device compares that count with the
// one it handed over. A program that draws and then computes without
// calling the library holds no sync point for a long time. The presenter
// watches the count for that: when it stood still for a moment and what
// was drawn is not on the screen, it copies the page itself, which holds
// still then. A program that draws on and on without any sync point has no
// frames to keep whole; the presenter asks its next drawing call to hand
// over.
//
// Keys travel the other way through a small queue that the console's pump
// hook drains on the program's thread, so the console is only ever called
// from there; so do the closing of the window and the loss of the display,
// which both act as the break key.
//
// Several windows may be open at once (initwindow), each a device with a
// presenter of its own. SDL's video is one per process: it is started by
// the first window and quit by the last, every presenter does its SDL work
// under one lock, and the events SDL hands whichever presenter asks are
// passed to the window they name. The console's hooks pump every open
// window.
#include "window.h"

#include "../graph.h"
#include "mouse_state.h"
#include "../output/reports.h"
#include "device.h"
#include "console.h"
#include "present.h"
#include "window_audio.h"
#include "window_keys.h"
#include "window_picture.h"
#include "window_place.h"
#include "window_x11.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace graph::detail {
namespace {

using Clock = std::chrono::steady_clock;
// Frames are shown at most this often; a newer one handed over meanwhile
// replaces the one waiting.
constexpr auto kFrame = std::chrono::microseconds(16667);
// How long the presenter sleeps at most, so window events are handled soon.
constexpr auto kEventPoll = std::chrono::milliseconds(5);
// What was drawn reaches the screen within about this long, and a mere
// look for a key hands over a frame only when none was for this long.
constexpr auto kStale = std::chrono::milliseconds(100);

// Once the X server went away, SDL's video cannot be used again in this
// process (quitting it would end the program from inside the X library).
std::atomic<bool> g_display_lost{false};

// SDL's video, shared by every open window: one presenter at a time calls
// SDL, while it holds this lock.
struct Video {
    std::mutex mu;
    int users = 0;  // windows on it: the first starts SDL's video, the last quits SDL
    // The events taken by one presenter for another window, by window id.
    std::map<Uint32, std::vector<SDL_Event>> mail;
};
Video& video() {
    // Never destroyed: a program may end with its windows open, their
    // presenters still running through the exit handlers.
    static Video* v = new Video;
    return *v;
}

// What the presenter shows: the mode's geometry and the factor asked for.
struct Config {
    int width = 0, height = 0, xasp = 10000, yasp = 10000;
    int option_zoom = 0, settings_zoom = 0;
    bool fullscreen = false;
    std::string title;
    int left = kWindowCentred, top = kWindowCentred;  // where initwindow put it
    bool words = false;  // 32-bit pixels (a true-colour mode), shown as they are
    std::size_t bytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (words ? 4 : 1);
    }
};

// Pixels and colours handed from the program to the presenter.
struct Handover {
    std::vector<std::uint8_t> pixels;
    bool has_pixels = false;
    std::uint64_t drawn = 0;  // the page's change count the pixels hold
    RgbTable rgb{};
};

class WindowDevice;
// The open windows, for the console's hooks (the program's thread only).
std::vector<WindowDevice*> g_windows;

class WindowDevice final : public Device {
public:
    ~WindowDevice() override { close(); }

    int open(const DeviceContext& ctx) override;
    void close() override;

    // Called by a drawing call when the presenter asked for a frame, or
    // when the watched page went away or moved.
    void changed(const Frame& visual) override {
        want_drawing_call(false);
        latest_ = visual;
        if (visual.pixels != watched_pixels_) watch(visual);
        if (overdue_.load(std::memory_order_relaxed)) snapshot(true);
    }
    void present_now(const Frame& visual) override;
    void sync_point(const Frame& visual, bool poll) override;
    int before_clear(const Frame& page) override;
    void option_code(int code) override;
    void hide() override { set_visible(false); }
    void show(const Frame& visual) override;

    static void pump_hook();
    static bool tone_hook(unsigned hz) { return window_audio::tone(hz); }
    static void silence_hook() { window_audio::silence(); }

private:
    // --- the program's thread ---
    void pump();
    void snapshot(bool with_pixels);
    void watch(const Frame& visual);
    bool colours_differ() const;
    bool geometry_differs() const;
    void reconfigure();
    void set_visible(bool visible);
    void wait_for_presenter(unsigned long seq);
    // The visual page changed since the last snapshot of its pixels.
    bool dirty() const { return changes_now(latest_) != snapshot_changes_; }

    // --- the presenter's thread ---
    void run();
    bool create_window();
    void destroy_window();
    void apply_config();
    void size_window();
    void set_fullscreen(bool on);
    void present_frame();
    void watchdog(Clock::time_point& last_present);
    bool show_watched(bool live_only);
    void redraw();
    void handle_event(const SDL_Event& e);
    void mouse_event(int kind, int wx, int wy);
    void take_events();
    // The X library's one handler serves every window: the display is gone
    // for all of them.
    static void display_lost(void*) { g_display_lost = true; }

    // Program's thread only.
    bool open_ = false;
    Frame latest_;        // the visual page as last handed over
    std::uint64_t snapshot_changes_ = 0;  // its change count at the last snapshot
    const std::uint8_t* watched_pixels_ = nullptr;  // what watched_ shows
    unsigned long sync_count_ = 0;
    Clock::time_point handed_over_{};  // the last snapshot
    MouseState* pointer_ = nullptr;  // where the mouse events go (handed over at open)
    int shown_visual_ = -1;
    RgbTable shown_rgb_{};

    std::thread thread_;
    // Written by the program's thread, read by the presenter's watch.
    std::atomic<const ChangeCount*> changes_{nullptr};  // the visual page's change count
    std::atomic<unsigned long> syncs_{0};  // sync points reached
    // Raised by the presenter, with want_drawing_call: the next drawing
    // call hands over a frame.
    std::atomic<bool> overdue_{false};

    // Shared, under mu_.
    std::mutex mu_;
    std::condition_variable wake_;  // to the presenter
    std::condition_variable done_;  // to the program
    Config config_;
    unsigned long config_seq_ = 0;
    bool want_visible_ = true;
    bool quit_ = false;
    bool ended_ = false;  // the presenter is gone (the display was lost)
    unsigned long request_seq_ = 0, done_seq_ = 0;
    int open_result_ = 1;  // 1 while opening
    Handover pending_;
    bool frame_ready_ = false;
    Frame watched_;  // the visual page, while its pixels are there to read
    std::vector<WindowKey> keys_;
    struct MouseEvent { int kind, x, y; };
    std::vector<MouseEvent> mouse_;  // in the mode's coordinates
    bool closed_ = false;  // the user closed the window, or the display went
    bool close_ends_ = false;     // initwindow(..., closeflag true)
    bool close_ignored_ = false;  // initwindow(..., closeflag false)
    std::string note_;     // a line for standard error

    // Presenter's thread only.
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    WindowPicture picture_;
    Config applied_;
    unsigned long applied_seq_ = 0;
    bool visible_ = true;
    bool fullscreen_ = false;
    std::vector<std::uint8_t> showing_;
    std::uint32_t lut_[256] = {};
    bool swallow_text_ = false;  // the text of a key already given as a code
    std::string noted_;          // the last zoom note, said once
    std::uint64_t presented_drawn_ = 0;  // the change count on the screen
    std::uint64_t seen_drawn_ = 0;
    unsigned long seen_syncs_ = 0;
    Clock::time_point drawn_at_{}, synced_at_{};  // when they last moved
};

}  // namespace

bool display_available() {
    // Without this check SDL would try drivers that take over the console's
    // own screen, which is not a window on a desktop.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && *forced) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool windows_side_by_side() { return true; }

void desktop_size(int& width, int& height) {
    if (!display_available() || !x11::desktop_size(width, height)) {
        width = kDesktopWidth;
        height = kDesktopHeight;
    }
}

namespace {

// --- the program's thread ---

int WindowDevice::open(const DeviceContext& ctx) {
    close();
    if (!display_available() || g_display_lost || !ctx.mode) return grNotDetected;
    // The console handles Ctrl-C and the other signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

    Config c;
    c.width = ctx.mode->width;
    c.height = ctx.mode->height;
    c.xasp = ctx.mode->xasp;
    c.yasp = ctx.mode->yasp;
    if (ctx.settings) {
        c.settings_zoom = ctx.settings->zoom;
        c.fullscreen = ctx.settings->fullscreen;
    }
    c.title = ctx.mode->window_title.empty() ? ctx.driver_name + " - " + ctx.mode->name : ctx.mode->window_title;
    c.left = ctx.mode->left;
    c.top = ctx.mode->top;
    c.words = ctx.mode->true_colour;
    if (c.left == kWindowFullScreen && c.top == kWindowFullScreen) c.fullscreen = true;
    close_ends_ = ctx.mode->close_ends_program;
    close_ignored_ = !ctx.mode->close_ends_program && ctx.mode->true_colour;
    {
        std::lock_guard lock(mu_);
        config_ = c;
        ++config_seq_;
        want_visible_ = true;
        quit_ = ended_ = false;
        open_result_ = 1;
        pending_ = {};
        pending_.pixels.assign(c.bytes(), 0);
        frame_ready_ = false;
        watched_ = {};
        keys_.clear();
        mouse_.clear();
        closed_ = false;
        note_.clear();
    }
    sync_count_ = 0;
    changes_.store(nullptr);
    syncs_.store(0);
    overdue_.store(false);
    want_drawing_call(false);
    pointer_ = ctx.mouse;
    if (pointer_) pointer_->reset();
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return grNotDetected;
    }
    int result;
    {
        std::unique_lock lock(mu_);
        done_.wait(lock, [this] { return open_result_ != 1; });
        result = open_result_;
    }
    if (result != grOk) {
        thread_.join();
        return result;
    }
    open_ = true;
    snapshot_changes_ = 0;
    shown_visual_ = -1;  // the first sync point or present shows the page
    latest_ = Frame{};
    watched_pixels_ = nullptr;
    handed_over_ = {};
    if (g_windows.empty())
        console::set_window_hooks({&WindowDevice::pump_hook, &WindowDevice::tone_hook,
                                   &WindowDevice::silence_hook});
    g_windows.push_back(this);
    return grOk;
}

void WindowDevice::close() {
    if (!open_) return;
    open_ = false;
    std::erase(g_windows, this);
    if (g_windows.empty()) {
        console::clear_window_hooks();
        window_audio::shutdown();
    }
    {
        std::lock_guard lock(mu_);
        quit_ = true;
        watched_ = {};
    }
    wake_.notify_one();
    // The X library ends the program from the presenter's thread on a
    // display it was not told about; that thread cannot wait for itself.
    if (thread_.get_id() == std::this_thread::get_id()) thread_.detach();
    else thread_.join();
    overdue_.store(false, std::memory_order_relaxed);
    want_drawing_call(false);
}

void WindowDevice::pump_hook() {
    // A copy: a window's break may end the program, closing windows on the way.
    const std::vector<WindowDevice*> open = g_windows;
    for (WindowDevice* w : open)
        if (std::find(g_windows.begin(), g_windows.end(), w) != g_windows.end()) w->pump();
}

void WindowDevice::pump() {
    std::vector<WindowKey> keys;
    std::vector<MouseEvent> mouse;
    bool closed;
    std::string note;
    {
        std::lock_guard lock(mu_);
        keys.swap(keys_);
        mouse.swap(mouse_);
        closed = closed_;
        closed_ = false;
        note.swap(note_);
    }
    if (pointer_)
        for (const MouseEvent& m : mouse) pointer_->report(m.kind, m.x, m.y);
    for (const WindowKey& k : keys) {
        if (k.kind == WindowKey::Plain) console::push_key(k.code);
        else if (k.kind == WindowKey::Extended) console::push_extended_key(k.code);
        else if (k.kind == WindowKey::Release) console::key_released(k.code);
        else if (k.kind == WindowKey::Break) closed = true;
    }
    if (!note.empty()) report(note);
    // initwindow's windows: closing ends the program with status 0, or is
    // ignored, as the program asked.
    if (closed && close_ends_) std::exit(0);
    if (closed && close_ignored_) closed = false;
    // Last: the break may end the program, closing this device on the way.
    if (closed) console::push_break();
}

void WindowDevice::sync_point(const Frame& visual, bool poll) {
    latest_ = visual;
    syncs_.store(++sync_count_, std::memory_order_relaxed);
    if (!open_ || !latest_.rgb) return;
    const bool other_page = geometry_differs() || latest_.page != shown_visual_;
    if (!dirty() && !other_page) {
        if (colours_differ()) snapshot(false);
        return;
    }
    // An animation may have erased its object just before it looks for a
    // key: that picture is shown only when nothing was for a while.
    if (poll && !other_page && Clock::now() - handed_over_ < kStale) return;
    snapshot(true);
}

void WindowDevice::present_now(const Frame& visual) {
    latest_ = visual;
    if (!open_) return;
    if (dirty() || geometry_differs() || latest_.page != shown_visual_) snapshot(true);
    else if (colours_differ()) snapshot(false);
}

int WindowDevice::before_clear(const Frame& page) {
    // The page may be given back after this: the presenter must not read it.
    // It may be cleared instead and drawn on again: the drawing call that
    // follows watches it again.
    if (open_ && page.pixels && page.pixels == watched_pixels_) {
        std::lock_guard lock(mu_);
        watched_ = {};
        watched_pixels_ = nullptr;
        want_drawing_call(true);
    }
    return grOk;
}

void WindowDevice::watch(const Frame& visual) {
    // The visual page's memory moved (taken when first drawn on).
    std::lock_guard lock(mu_);
    watched_ = visual;
    watched_pixels_ = visual.pixels;
}

bool WindowDevice::colours_differ() const {
    // memcmp: this is asked at every look for a key, and comparing the
    // table entry by entry would cost more than the look itself.
    return std::memcmp(latest_.rgb->data(), shown_rgb_.data(), sizeof shown_rgb_) != 0;
}

bool WindowDevice::geometry_differs() const {
    // config_ is only ever written on this thread, so reading it needs no lock.
    return latest_.width != config_.width || latest_.height != config_.height;
}

void WindowDevice::reconfigure() {
    // A frame of another size than the window was opened for.
    std::lock_guard lock(mu_);
    config_.width = latest_.width;
    config_.height = latest_.height;
    ++config_seq_;
    pending_.pixels.assign(config_.bytes(), 0);
    pending_.has_pixels = false;
}

void WindowDevice::snapshot(bool with_pixels) {
    if (geometry_differs()) {
        reconfigure();
        with_pixels = true;
    }
    const std::uint64_t changes = changes_now(latest_);
    changes_.store(latest_.changes, std::memory_order_release);
    {
        std::lock_guard lock(mu_);
        // A true-colour frame's pixels are their own colours.
        if (with_pixels) {
            copy_rows(latest_, pending_.pixels.data());
            pending_.has_pixels = true;
            pending_.drawn = changes;
        }
        pending_.rgb = *latest_.rgb;
        frame_ready_ = true;
        watched_ = latest_;
        watched_pixels_ = latest_.pixels;
    }
    wake_.notify_one();
    overdue_.store(false, std::memory_order_relaxed);
    handed_over_ = Clock::now();
    if (with_pixels) {
        snapshot_changes_ = changes;
        shown_visual_ = latest_.page;
    }
    shown_rgb_ = *latest_.rgb;
}

void WindowDevice::option_code(int code) {
    if (!open_) return;
    {
        std::lock_guard lock(mu_);
        if (config_.option_zoom == code) return;
        config_.option_zoom = code;
        ++config_seq_;
    }
    wake_.notify_one();
}

void WindowDevice::show(const Frame& visual) {
    latest_ = visual;
    if (!open_) return;
    set_visible(true);
    present_now(visual);
}

void WindowDevice::set_visible(bool visible) {
    if (!open_) return;
    unsigned long seq;
    {
        std::lock_guard lock(mu_);
        want_visible_ = visible;
        seq = ++request_seq_;
    }
    wake_.notify_one();
    wait_for_presenter(seq);
}

void WindowDevice::wait_for_presenter(unsigned long seq) {
    std::unique_lock lock(mu_);
    done_.wait(lock, [&] { return done_seq_ >= seq || quit_ || ended_; });
}

// --- the presenter's thread ---

void WindowDevice::run() {
    bool ok;
    {
        std::lock_guard video_lock(video().mu);
        ok = create_window();
    }
    {
        std::lock_guard lock(mu_);
        open_result_ = ok ? grOk : grNotDetected;
    }
    done_.notify_all();
    if (!ok) return;
    bool lost = false;  // the display went away under the window

    Clock::time_point last_present = Clock::now();
    drawn_at_ = synced_at_ = last_present;
    for (;;) {
        bool have_frame = false, reconfig = false;
        unsigned long request = 0;
        bool visible = true;
        {
            std::unique_lock lock(mu_);
            const auto frame_allowed = last_present + kFrame;
            wake_.wait_until(lock, Clock::now() + kEventPoll, [&] {
                return quit_ || (frame_ready_ && Clock::now() >= frame_allowed) || config_seq_ != applied_seq_ ||
                       request_seq_ != done_seq_;
            });
            if (quit_) break;
            reconfig = config_seq_ != applied_seq_;
            if (reconfig) {
                applied_ = config_;
                applied_seq_ = config_seq_;
            }
            request = request_seq_;
            visible = want_visible_;
            if (frame_ready_ && Clock::now() >= frame_allowed) {
                if (pending_.has_pixels) {
                    showing_.swap(pending_.pixels);
                    pending_.has_pixels = false;
                    presented_drawn_ = pending_.drawn;
                    // The program's next snapshot needs a buffer of the mode's size.
                    if (pending_.pixels.size() != showing_.size()) pending_.pixels.resize(showing_.size());
                }
                build_lut(pending_.rgb, lut_);
                frame_ready_ = false;
                have_frame = true;
            }
        }
        std::unique_lock video_lock(video().mu);
        if (g_display_lost) {
            lost = true;
            break;
        }
        if (reconfig) apply_config();
        if (visible != visible_) {
            visible_ = visible;
            if (visible) SDL_ShowWindow(window_);
            else SDL_HideWindow(window_);
            if (visible) redraw();
        }
        if (request) {
            {
                std::lock_guard lock(mu_);
                done_seq_ = request;
            }
            done_.notify_all();
        }
        if (have_frame) {
            present_frame();
            last_present = Clock::now();
        } else {
            watchdog(last_present);
        }
        take_events();
        if (g_display_lost) {
            lost = true;
            break;
        }
    }
    if (lost) {
        // SDL's video stays as it is for every window (no presenter calls
        // SDL after the display went); this one's mail is given up.
        std::lock_guard video_lock(video().mu);
        video().mail.erase(SDL_GetWindowID(window_));
        // SDL's video is left as it is: quitting it would close the display,
        // and the X library ends the program on that. The program ends as on
        // a closed window.
        picture_.abandon();
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_TLSCleanup();  // what SDL keeps for this thread, which SDL_Quit would free
        {
            std::lock_guard lock(mu_);
            closed_ = true;
            ended_ = true;
        }
        done_.notify_all();
        return;
    }
    std::lock_guard video_lock(video().mu);
    destroy_window();
}

void WindowDevice::take_events() {
    // Under the video lock. SDL's queue holds every window's events: this
    // window's are handled, the others' kept for their own presenters.
    Video& v = video();
    const Uint32 mine = SDL_GetWindowID(window_);
    std::vector<SDL_Event> kept;
    SDL_Event e;
    while (!g_display_lost && SDL_PollEvent(&e)) {
        Uint32 to = 0;
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: to = e.key.windowID; break;
        case SDL_TEXTINPUT: to = e.text.windowID; break;
        case SDL_MOUSEMOTION: to = e.motion.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: to = e.button.windowID; break;
        case SDL_WINDOWEVENT: to = e.window.windowID; break;
        case SDL_QUIT:
            if (v.users > 1) continue;  // with more windows, each one's own close counts
            break;
        default: break;
        }
        // Events that name no window are this one's, as with one window.
        if (to == 0 || to == mine) kept.push_back(e);
        else if (const auto it = v.mail.find(to); it != v.mail.end()) it->second.push_back(e);
        // Events for a window gone meanwhile are dropped.
    }
    if (const auto it = v.mail.find(mine); it != v.mail.end() && !it->second.empty()) {
        kept.insert(kept.begin(), it->second.begin(), it->second.end());
        it->second.clear();
    }
    for (const SDL_Event& k : kept) {
        if (g_display_lost) break;
        handle_event(k);
    }
}

void WindowDevice::watchdog(Clock::time_point& last_present) {
    const auto now = Clock::now();
    const std::uint64_t drawn = changes_seen(changes_.load(std::memory_order_acquire));
    const unsigned long syncs = syncs_.load(std::memory_order_relaxed);
    if (drawn != seen_drawn_) seen_drawn_ = drawn, drawn_at_ = now;
    if (syncs != seen_syncs_) seen_syncs_ = syncs, synced_at_ = now;
    // Video memory that the program writes with no drawing call and no sync
    // point: shown as it stands every so often.
    if (now - last_present >= kStale && now - synced_at_ >= kStale && show_watched(true)) {
        last_present = now;
        return;
    }
    if (drawn == presented_drawn_ || now - last_present < kStale) return;
    // Drawing without sync points: its next drawing call hands over.
    if (now - synced_at_ >= kStale) {
        overdue_.store(true, std::memory_order_relaxed);
        want_drawing_call(true);
    }
    if (now - drawn_at_ < kStale) return;
    // Nothing was drawn for a while: the program computes, and its page
    // holds still, so a copy of it now is the picture it left.
    if (!show_watched(false)) return;
    presented_drawn_ = drawn;
    last_present = now;
}

// The watched page shown as it stands, where no frame waits and it still
// fits the window (live_only: only a page of video memory that is live).
bool WindowDevice::show_watched(bool live_only) {
    {
        std::lock_guard lock(mu_);
        if (frame_ready_ || !watched_.pixels || (live_only && !watched_.live) || watched_.width != applied_.width ||
            watched_.height != applied_.height || (watched_.pixel_bytes == 4) != applied_.words)
            return false;
        copy_rows(watched_, showing_.data());
    }
    present_frame();
    return true;
}

bool WindowDevice::create_window() {
    // Under the video lock.
    if (video().users == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    ++video().users;
    {
        std::lock_guard lock(mu_);
        applied_ = config_;
        applied_seq_ = config_seq_;
    }
    fullscreen_ = applied_.fullscreen;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool placed = applied_.left != kWindowCentred && applied_.left != kWindowFullScreen;
    window_ = SDL_CreateWindow(applied_.title.c_str(), placed ? applied_.left : static_cast<int>(SDL_WINDOWPOS_CENTERED),
                               placed ? applied_.top : static_cast<int>(SDL_WINDOWPOS_CENTERED), applied_.width,
                               applied_.height, flags);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        destroy_window();
        return false;
    }
    x11::on_connection_lost(window_, &WindowDevice::display_lost, this);
    video().mail[SDL_GetWindowID(window_)];
    showing_.assign(applied_.bytes(), 0);
    if (!picture_.reset(renderer_, applied_.width, applied_.height, applied_.xasp, applied_.yasp)) {
        destroy_window();
        return false;
    }
    if (!fullscreen_) size_window();
    SDL_ShowWindow(window_);
    visible_ = true;
    if (fullscreen_) set_fullscreen(true);
    SDL_StartTextInput();
    redraw();
    return true;
}

void WindowDevice::destroy_window() {
    // Under the video lock.
    picture_.release();
    if (window_) video().mail.erase(SDL_GetWindowID(window_));
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (--video().users > 0) {
        SDL_TLSCleanup();  // what SDL keeps for this thread; the other windows keep SDL
        return;
    }
    // The last window: all of SDL, not just video. Its desktop bus
    // connection and the rest live until SDL_Quit. Audio was shut down
    // before this thread was told to end, so nothing else uses SDL now.
    SDL_Quit();
}

void WindowDevice::apply_config() {
    const Config& c = applied_;
    SDL_SetWindowTitle(window_, c.title.c_str());
    const std::size_t n = c.bytes();
    if (showing_.size() != n) {
        showing_.assign(n, 0);
        picture_.reset(renderer_, c.width, c.height, c.xasp, c.yasp);
    }
    if (!fullscreen_) size_window();
    redraw();
}

void WindowDevice::size_window() {
    const Config& c = applied_;
    const std::string note =
        graph::detail::size_window(window_, {c.width, c.height, c.xasp, c.yasp, c.option_zoom, c.settings_zoom,
                                            c.left != kWindowCentred && c.left != kWindowFullScreen});
    if (!note.empty() && note != noted_) {  // said once, not at each resize
        noted_ = note;
        std::lock_guard lock(mu_);
        note_ = note;
    }
}

void WindowDevice::set_fullscreen(bool on) {
    fullscreen_ = on;
    make_fullscreen(window_, on);
    if (!on) size_window();
    redraw();
}

void WindowDevice::present_frame() {
    if (applied_.words) picture_.set_words(reinterpret_cast<const std::uint32_t*>(showing_.data()));
    else picture_.set(showing_.data(), lut_);
    redraw();
}

void WindowDevice::redraw() {
    if (!renderer_ || !visible_) return;
    picture_.draw();
    SDL_RenderPresent(renderer_);
}

void WindowDevice::handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: {
        const SDL_Keycode sym = e.key.keysym.sym;
        if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
            // Alt+Enter switches fullscreen, as in emulators; the program
            // never sees it.
            if (!e.key.repeat) set_fullscreen(!fullscreen_);
            swallow_text_ = true;
            break;
        }
        const WindowKey k = translate_key(sym, e.key.keysym.mod);
        swallow_text_ = k.kind != WindowKey::None;
        if (k.kind != WindowKey::None) {
            std::lock_guard lock(mu_);
            keys_.push_back(k);
        }
        break;
    }
    case SDL_KEYUP:
        if (const int scan = released_scan_code(e.key.keysym.sym); scan != 0) {
            std::lock_guard lock(mu_);
            keys_.push_back({WindowKey::Release, scan});
        }
        break;
    case SDL_TEXTINPUT: {
        if (swallow_text_) {
            swallow_text_ = false;
            break;
        }
        // The bytes of the text, as the terminal would give them.
        std::lock_guard lock(mu_);
        for (const char* p = e.text.text; *p; ++p)
            keys_.push_back({WindowKey::Plain, static_cast<unsigned char>(*p)});
        break;
    }
    case SDL_MOUSEMOTION:
        mouse_event(mouse::kMove, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_LEFT) mouse_event(down ? mouse::kLeftDown : mouse::kLeftUp, e.button.x, e.button.y);
        else if (e.button.button == SDL_BUTTON_RIGHT) mouse_event(down ? mouse::kRightDown : mouse::kRightUp, e.button.x, e.button.y);
        else if (e.button.button == SDL_BUTTON_MIDDLE) mouse_event(down ? mouse::kMiddleDown : mouse::kMiddleUp, e.button.x, e.button.y);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            std::lock_guard lock(mu_);
            closed_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            redraw();
        }
        break;
    case SDL_QUIT: {
        std::lock_guard lock(mu_);
        closed_ = true;
        break;
    }
    default:
        break;
    }
}

void WindowDevice::mouse_event(int kind, int wx, int wy) {
    // Window coordinates to the mode's: through the picture's place in the
    // window, as redraw puts it there.
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    const Rect r = picture_.place({w, h});
    int x = 0, y = 0;
    mouse::to_mode(wx, wy, r.x, r.y, r.w, r.h, applied_.width, applied_.height, x, y);
    // Only the latest of each kind counts, so a run of moves is one move and
    // a program that never asks holds a bounded list.
    constexpr std::size_t kMaxMouseEvents = 64;
    std::lock_guard lock(mu_);
    if (kind == mouse::kMove && !mouse_.empty() && mouse_.back().kind == mouse::kMove) mouse_.back() = {kind, x, y};
    else if (mouse_.size() < kMaxMouseEvents) mouse_.push_back({kind, x, y});
}

}  // namespace

void pump_window() { console::gather_input(); }

std::unique_ptr<Device> make_window_device() { return std::make_unique<WindowDevice>(); }

}  // namespace graph::detail
