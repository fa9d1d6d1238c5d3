// The window device: an SDL2 window shows the visual page.
//
// Drawing never waits for the screen. One thread of the device owns
// everything SDL does with video (window, renderer, events) and presents
// frames; the program's thread only copies the visual page into a hand-over
// buffer when a frame is due (a flag the presenter raises at most about 60
// times a second, and only once it is idle), which costs one memcpy per
// frame. Keys travel the other way through a small queue that the console's
// pump hook drains on the program's thread, so the console is only ever
// called from there.
#include "window.h"

#include "../graph.h"
#include "../mouse_state.h"
#include "device.h"
#include "console.h"
#include "present.h"
#include "window_audio.h"
#include "window_keys.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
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
constexpr auto kFrame = std::chrono::microseconds(16667);
// How long the presenter sleeps at most, so window events are handled soon.
constexpr auto kEventPoll = std::chrono::milliseconds(5);
// No window side grows beyond this, whatever factor is asked for.
constexpr int kMaxWindowSide = 8192;
// Room left for the window's frame where the desktop does not tell.
constexpr int kFrameAllowance = 48;

// What the presenter shows: the mode's geometry and the factor asked for.
struct Config {
    int width = 0, height = 0, xasp = 10000, yasp = 10000;
    int option_zoom = 0, settings_zoom = 0;
    bool fullscreen = false;
    std::string title;
};

// Pixels and colours handed from the program to the presenter.
struct Handover {
    std::vector<std::uint8_t> pixels;
    bool has_pixels = false;
    RgbTable rgb{};
};

class WindowDevice;
WindowDevice* g_window = nullptr;  // the open window, for the console's hooks

class WindowDevice final : public Device {
public:
    ~WindowDevice() override { close(); }

    int open(const DeviceContext& ctx) override;
    void close() override;

    // Called after every drawing operation on the visual page: a few stores
    // and a relaxed load unless a frame is due.
    void changed(const Frame& visual) override {
        latest_ = visual;
        dirty_ = true;
        fresh_ = true;
        if (due_.load(std::memory_order_relaxed)) snapshot(true);
    }
    void present_now(const Frame& visual) override;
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
    bool colours_differ() const;
    bool geometry_differs() const;
    void reconfigure();
    void set_visible(bool visible);
    void wait_for_presenter(unsigned long seq);

    // --- the presenter's thread ---
    void run();
    bool create_window();
    void destroy_window();
    void apply_config();
    void present_frame();
    void redraw();
    void handle_event(const SDL_Event& e);
    void mouse_event(int kind, int wx, int wy);

    // Program's thread only.
    bool open_ = false;
    bool dirty_ = false;  // the visual page changed since the last snapshot
    bool fresh_ = false;  // ... and since the last pump
    Frame latest_;        // the visual page as last handed over
    MouseState* pointer_ = nullptr;  // where the mouse events go (handed over at open)
    int shown_visual_ = -1;
    RgbTable shown_rgb_{};

    std::thread thread_;
    std::atomic<bool> due_{false};  // the presenter would take a frame now

    // Shared, under mu_.
    std::mutex mu_;
    std::condition_variable wake_;  // to the presenter
    std::condition_variable done_;  // to the program
    Config config_;
    unsigned long config_seq_ = 0;
    bool want_visible_ = true;
    bool quit_ = false;
    unsigned long request_seq_ = 0, done_seq_ = 0;
    int open_result_ = 1;  // 1 while opening
    Handover pending_;
    bool frame_ready_ = false;
    std::vector<WindowKey> keys_;
    struct MouseEvent { int kind, x, y; };
    std::vector<MouseEvent> mouse_;  // in the mode's coordinates
    bool closed_ = false;  // the user closed the window

    // Presenter's thread only.
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Config applied_;
    unsigned long applied_seq_ = 0;
    bool visible_ = true;
    std::vector<std::uint8_t> showing_;
    std::vector<std::uint32_t> rgb_;
    std::uint32_t lut_[256] = {};
    bool swallow_text_ = false;  // the text of a key already given as a code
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

namespace {

// --- the program's thread ---

int WindowDevice::open(const DeviceContext& ctx) {
    close();
    if (!display_available() || !ctx.mode) return grNotDetected;
    // The console handles Ctrl-C and the other signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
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
    c.title = ctx.driver_name + " - " + ctx.mode->name;
    {
        std::lock_guard lock(mu_);
        config_ = c;
        ++config_seq_;
        want_visible_ = true;
        quit_ = false;
        open_result_ = 1;
        pending_ = {};
        pending_.pixels.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 0);
        frame_ready_ = false;
        keys_.clear();
        mouse_.clear();
        closed_ = false;
    }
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
    dirty_ = fresh_ = false;
    shown_visual_ = -1;  // the first pump or present shows the page
    latest_ = Frame{};
    g_window = this;
    console::set_window_hooks({&WindowDevice::pump_hook, &WindowDevice::tone_hook,
                               &WindowDevice::silence_hook});
    return grOk;
}

void WindowDevice::close() {
    if (!open_) return;
    open_ = false;
    console::clear_window_hooks();
    if (g_window == this) g_window = nullptr;
    window_audio::shutdown();
    {
        std::lock_guard lock(mu_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
    due_.store(false, std::memory_order_relaxed);
}

void WindowDevice::pump_hook() {
    if (g_window) g_window->pump();
}

void WindowDevice::pump() {
    // A program that polls between drawing gets a frame when one is due; one
    // that waits (no drawing since the last poll) gets it at once.
    if (!latest_.rgb) {  // nothing handed over yet
    } else if (geometry_differs() || latest_.page != shown_visual_) {
        snapshot(true);
    } else if (dirty_ && (due_.load(std::memory_order_relaxed) || !fresh_)) {
        snapshot(true);
    } else if (colours_differ()) {
        snapshot(false);
    }
    fresh_ = false;

    std::vector<WindowKey> keys;
    std::vector<MouseEvent> mouse;
    bool closed;
    {
        std::lock_guard lock(mu_);
        keys.swap(keys_);
        mouse.swap(mouse_);
        closed = closed_;
        closed_ = false;
    }
    if (pointer_)
        for (const MouseEvent& m : mouse) pointer_->report(m.kind, m.x, m.y);
    for (const WindowKey& k : keys) {
        if (k.kind == WindowKey::Plain) console::push_key(k.code);
        else if (k.kind == WindowKey::Extended) console::push_extended_key(k.code);
        else if (k.kind == WindowKey::Break) closed = true;
    }
    // Last: the break may end the program, closing this device on the way.
    if (closed) console::push_break();
}

void WindowDevice::present_now(const Frame& visual) {
    latest_ = visual;
    if (!open_) return;
    if (dirty_ || geometry_differs() || latest_.page != shown_visual_) snapshot(true);
    else if (colours_differ()) snapshot(false);
}

bool WindowDevice::colours_differ() const {
    // memcmp: the pump asks this on every key poll, and comparing the table
    // entry by entry would cost more than the poll itself.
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
    pending_.pixels.assign(static_cast<std::size_t>(latest_.width) * static_cast<std::size_t>(latest_.height), 0);
    pending_.has_pixels = false;
}

void WindowDevice::snapshot(bool with_pixels) {
    if (geometry_differs()) {
        reconfigure();
        with_pixels = true;
    }
    {
        std::lock_guard lock(mu_);
        if (with_pixels) {
            std::uint8_t* dst = pending_.pixels.data();
            const std::size_t w = static_cast<std::size_t>(latest_.width);
            // A page not drawn on yet has no memory: it is all zero.
            if (!latest_.pixels)
                std::memset(dst, 0, pending_.pixels.size());
            else if (latest_.stride == w)
                std::memcpy(dst, latest_.pixels, pending_.pixels.size());
            else
                for (int y = 0; y < latest_.height; ++y, dst += w)
                    std::memcpy(dst, latest_.pixels + static_cast<std::size_t>(y) * latest_.stride, w);
            pending_.has_pixels = true;
        }
        pending_.rgb = *latest_.rgb;
        frame_ready_ = true;
    }
    wake_.notify_one();
    due_.store(false, std::memory_order_relaxed);
    if (with_pixels) {
        dirty_ = false;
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
    done_.wait(lock, [&] { return done_seq_ >= seq || quit_; });
}

// --- the presenter's thread ---

void WindowDevice::run() {
    const bool ok = create_window();
    {
        std::lock_guard lock(mu_);
        open_result_ = ok ? grOk : grNotDetected;
    }
    done_.notify_all();
    if (!ok) return;

    due_.store(true, std::memory_order_relaxed);
    Clock::time_point last_frame = Clock::now();
    for (;;) {
        bool have_frame = false, reconfig = false;
        unsigned long request = 0;
        bool visible = true;
        {
            std::unique_lock lock(mu_);
            const auto now = Clock::now();
            auto until = now + kEventPoll;
            if (!due_.load(std::memory_order_relaxed)) until = std::min(until, last_frame + kFrame);
            wake_.wait_until(lock, until, [&] {
                return quit_ || frame_ready_ || config_seq_ != applied_seq_ ||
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
            if (frame_ready_) {
                if (pending_.has_pixels) {
                    showing_.swap(pending_.pixels);
                    pending_.has_pixels = false;
                    // The program's next snapshot needs a buffer of the mode's size.
                    if (pending_.pixels.size() != showing_.size()) pending_.pixels.resize(showing_.size());
                }
                build_lut(pending_.rgb, lut_);
                frame_ready_ = false;
                have_frame = true;
            }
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
            last_frame = Clock::now();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle_event(e);
        if (!due_.load(std::memory_order_relaxed) && Clock::now() - last_frame >= kFrame)
            due_.store(true, std::memory_order_relaxed);
    }
    destroy_window();
}

bool WindowDevice::create_window() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    {
        std::lock_guard lock(mu_);
        applied_ = config_;
        applied_seq_ = config_seq_;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (applied_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(applied_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               applied_.width, applied_.height, flags);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        destroy_window();
        return false;
    }
    apply_config();
    if (!texture_) {
        destroy_window();
        return false;
    }
    SDL_ShowWindow(window_);
    visible_ = true;
    SDL_StartTextInput();
    redraw();
    return true;
}

void WindowDevice::destroy_window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    // All of SDL, not just video: its desktop bus connection and the rest
    // live until SDL_Quit. Audio was shut down before this thread was told
    // to end, so nothing else uses SDL now.
    SDL_Quit();
}

void WindowDevice::apply_config() {
    const Config& c = applied_;
    SDL_SetWindowTitle(window_, c.title.c_str());
    const std::size_t n = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
    if (showing_.size() != n) showing_.assign(n, 0);
    if (!texture_ || rgb_.size() != n) {
        rgb_.assign(n, 0xFF000000u);
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     c.width, c.height);
        // A new texture starts empty: fill it with the frame last taken.
        if (texture_) {
            convert_frame(showing_.data(), n, lut_, rgb_.data());
            SDL_UpdateTexture(texture_, nullptr, rgb_.data(), c.width * 4);
        }
    }
    if (!c.fullscreen) {
        SDL_Rect usable{0, 0, 0, 0};
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        Size room{c.width, c.height};
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
            int top = 0, left = 0, bottom = 0, right = 0;
            if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
                top = kFrameAllowance;
                left = right = bottom = kFrameAllowance / 8;
            }
            room = {usable.w - left - right, usable.h - top - bottom};
        }
        const int automatic = auto_zoom(c.width, c.height, c.xasp, c.yasp, room);
        const int zoom = choose_zoom(c.option_zoom, c.settings_zoom, automatic, c.width, c.height,
                                     c.xasp, c.yasp, kMaxWindowSide);
        const Size d = display_size(c.width, c.height, c.xasp, c.yasp, zoom);
        SDL_SetWindowSize(window_, d.w, d.h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    redraw();
}

void WindowDevice::present_frame() {
    if (!texture_ || showing_.size() != rgb_.size()) return;
    convert_frame(showing_.data(), showing_.size(), lut_, rgb_.data());
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), applied_.width * 4);
    redraw();
}

void WindowDevice::redraw() {
    if (!renderer_ || !texture_ || !visible_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Rect r = fit_rect(applied_.width, applied_.height, applied_.xasp, applied_.yasp, {w, h});
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void WindowDevice::handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: {
        const WindowKey k = translate_key(e.key.keysym.sym, e.key.keysym.mod);
        swallow_text_ = k.kind != WindowKey::None;
        if (k.kind != WindowKey::None) {
            std::lock_guard lock(mu_);
            keys_.push_back(k);
        }
        break;
    }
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
    const Rect r = fit_rect(applied_.width, applied_.height, applied_.xasp, applied_.yasp, {w, h});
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

void pump_window() {
    if (g_window) WindowDevice::pump_hook();
}

std::unique_ptr<Device> make_window_device() { return std::make_unique<WindowDevice>(); }

}  // namespace graph::detail
