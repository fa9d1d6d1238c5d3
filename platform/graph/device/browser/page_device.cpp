// The window device of the browser build: the visual page shown on the
// page's canvas.
//
// The page has one thread, and the program runs on it: the browser draws
// only while the program waits (every delay, key wait and look for a key
// yields to it, see page_bridge.cpp). At the program's sync points, as in
// the window, the rows of the visual page that changed are copied into the
// picture waiting to be shown, pixels as they are (one byte or four each)
// beside the palette; the page's next animation frame puts it on the
// canvas, so whatever the number of sync points, a picture is drawn at
// most once a frame. Where
// the page draws with the graphics card, the card looks the colours up
// and a palette change alone is one upload of 256 colours; elsewhere the
// page asks for the picture as RGBA, converted here (rgba()). A program
// that computes without reaching a sync point shows its picture at its
// next one: nothing can run beside it.
//
// A window of initwindow gives the page its title; the page shows one
// window, the first (the next ones are kept in memory).
//
// Keys, the mouse and the canvas's size come from the page's own events,
// which only arrive while the program waits, so they go straight to the
// console and the mouse state.
#include "page_bridge.h"
#include "page_keys.h"

#include "../device.h"
#include "../mouse_state.h"
#include "../present.h"
#include "../sharp_scale.h"
#include "../terminal/render.h"
#include "../terminal/terminal_device.h"
#include "../window.h"
#include "../../graph.h"
#include "console.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace graph::detail {
namespace {

using Clock = std::chrono::steady_clock;
// At a mere look for a key the picture is taken only when none was for
// this long: an animation may have erased its object just before it looks.
constexpr auto kStale = std::chrono::milliseconds(100);

class PageDevice;
PageDevice* g_open = nullptr;  // the device on the canvas, if any

class PageDevice final : public Device {
public:
    int open(const DeviceContext& ctx) override {
        const ModeDesc& m = *ctx.mode;
        width_ = m.width;
        height_ = m.height;
        xasp_ = m.xasp;
        yasp_ = m.yasp;
        zoom_ = ctx.settings ? ctx.settings->zoom : 0;
        mouse_ = ctx.mouse;
        if (mouse_) mouse_->reset();
        pixel_bytes_ = m.true_colour ? 4 : 1;
        waiting_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * pixel_bytes_, 0);
        shown_page_ = -1;
        mark_rows(0, height_);
        g_open = this;
        if (!m.window_title.empty()) page::set_title(m.window_title.c_str());
        page::show_canvas(true, ctx.settings && ctx.settings->fullscreen);
        return grOk;
    }
    void close() override {
        if (g_open == this) g_open = nullptr;
        page::show_canvas(false, false);
    }
    void present_now(const Frame& visual) override { take(visual); }
    void sync_point(const Frame& visual, bool poll) override {
        if (!visual.rgb) return;
        // Video memory changes without drawing calls: it is taken as it stands.
        const bool moved = visual.live || visual.page != shown_page_ || changes_now(visual) != taken_changes_;
        if (!moved) {
            if (std::memcmp(visual.rgb->data(), rgb_.data(), sizeof rgb_) != 0) take_colours(visual);
            return;
        }
        if (poll && Clock::now() - taken_at_ < kStale) return;
        take(visual);
    }
    void option_code(int code) override {
        option_zoom_ = code;
        page::frame_waiting();
    }
    void hide() override { page::show_canvas(false, false); }
    void show(const Frame& visual) override {
        page::show_canvas(true, false);
        take(visual);
    }

    // The picture for an animation frame of a canvas of out_w x out_h.
    const page::Picture& picture(int out_w, int out_h) {
        Size room{out_w, out_h};
        const int asked = option_zoom_ > 0 ? option_zoom_ : zoom_;
        if (asked > 0) {
            // A factor asked for is kept while it fits the canvas.
            const Size d = display_size(width_, height_, xasp_, yasp_, asked);
            if (d.w <= out_w && d.h <= out_h) room = d;
        }
        Rect r = fit_rect(width_, height_, xasp_, yasp_, room);
        r.x += (out_w - room.w) / 2;
        r.y += (out_h - room.h) / 2;
        picture_.pixels = waiting_.data();
        picture_.pixel_bytes = pixel_bytes_;
        picture_.palette = palette_;
        picture_.palette_serial = colours_taken_;
        picture_.width = width_;
        picture_.height = height_;
        picture_.x = r.x;
        picture_.y = r.y;
        picture_.w = r.w;
        picture_.h = r.h;
        picture_.kx = prescale_factor(width_, r.w, kMaxSide);
        picture_.ky = prescale_factor(height_, r.h, kMaxSide);
        picture_.serial = taken_;
        rect_ = r;
        return picture_;
    }

    // The picture as RGBA words (bytes R, G, B, 255), for a page that
    // draws without the graphics card: the rows that changed since the
    // last time converted again (all of them when the colours did);
    // span() says which rows that were.
    const std::int32_t* span() const { return span_; }
    const std::uint32_t* rgba() {
        if (converted_ != taken_ || converted_colours_ != colours_taken_) {
            convert();
            converted_ = taken_;
            converted_colours_ = colours_taken_;
        }
        return rgba_.data();
    }

    // The next picture is drawn again whole, as if new pixels and colours
    // were taken (for measuring the presentation).
    void touch() {
        ++taken_;
        ++colours_taken_;
        mark_rows(0, height_);
    }

    void mouse(int kind, int cx, int cy) {
        if (!mouse_ || rect_.w <= 0) return;
        int x = 0, y = 0;
        mouse::to_mode(cx, cy, rect_.x, rect_.y, rect_.w, rect_.h, width_, height_, x, y);
        mouse_->report(kind, x, y);
    }

private:
    void take(const Frame& visual) {
        if (!visual.rgb) return;
        const int bytes = visual.pixel_bytes == 4 ? 4 : 1;
        const bool reshaped = visual.width != width_ || visual.height != height_ || bytes != pixel_bytes_;
        if (reshaped) {
            width_ = visual.width;
            height_ = visual.height;
            pixel_bytes_ = bytes;
            waiting_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * pixel_bytes_, 0);
        }
        bool moved = reshaped || !visual.pixels;
        if (moved) {
            copy_rows(visual, waiting_.data());
            mark_rows(0, height_);
        } else {
            // Only the rows that changed are copied, and converted later.
            const std::size_t w = static_cast<std::size_t>(width_) * static_cast<std::size_t>(pixel_bytes_);
            for (int y = 0; y < height_; ++y) {
                const std::uint8_t* from = visual.pixels + static_cast<std::size_t>(y) * visual.stride;
                std::uint8_t* to = waiting_.data() + static_cast<std::size_t>(y) * w;
                if (std::memcmp(from, to, w) == 0) continue;
                std::memcpy(to, from, w);
                mark_rows(y, y + 1);
                moved = true;
            }
        }
        taken_changes_ = changes_now(visual);
        shown_page_ = visual.page;
        taken_at_ = Clock::now();
        if (moved) {
            ++taken_;
            page::frame_waiting();
        }
        if (reshaped || std::memcmp(visual.rgb->data(), rgb_.data(), sizeof rgb_) != 0) take_colours(visual);
    }

    // The colours changed (or come with new pixels of another shape).
    void take_colours(const Frame& visual) {
        rgb_ = *visual.rgb;
        // The canvas's pixels are bytes R, G, B, A: one little-endian word
        // 0xAABBGGRR each.
        for (std::size_t v = 0; v < rgb_.size(); ++v)
            palette_[v] = 0xFF000000u | (std::uint32_t{rgb_[v][2]} << 16) | (std::uint32_t{rgb_[v][1]} << 8) | rgb_[v][0];
        ++colours_taken_;
        if (pixel_bytes_ == 1) mark_rows(0, height_);
        page::frame_waiting();
    }

    // Rows lo..hi-1 are to be converted again.
    void mark_rows(int lo, int hi) {
        dirty_lo_ = std::min(dirty_lo_, lo);
        dirty_hi_ = std::max(dirty_hi_, hi);
    }

    // Converts the rows marked since the last time; span_ says which.
    void convert() {
        const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        if (rgba_.size() != n) {
            rgba_.resize(n);
            mark_rows(0, height_);
        }
        const int lo = std::max(dirty_lo_, 0), hi = std::min(dirty_hi_, height_);
        span_[0] = lo;
        span_[1] = std::max(lo, hi);
        dirty_lo_ = height_;
        dirty_hi_ = 0;
        if (hi <= lo) return;
        const std::size_t first = static_cast<std::size_t>(lo) * static_cast<std::size_t>(width_),
                          count = static_cast<std::size_t>(hi - lo) * static_cast<std::size_t>(width_);
        if (pixel_bytes_ == 1) {
            convert_frame(waiting_.data() + first, count, palette_, rgba_.data() + first);
            return;
        }
        // 32-bit pixels 0x00BBGGRR are the canvas's words but for alpha.
        opaque_frame(waiting_.data() + first * 4, count, rgba_.data() + first);
    }

    int width_ = 0, height_ = 0, xasp_ = 10000, yasp_ = 10000;
    int zoom_ = 0, option_zoom_ = 0;
    MouseState* mouse_ = nullptr;
    int pixel_bytes_ = 1;
    std::vector<std::uint8_t> waiting_;  // the page as of the last sync point
    RgbTable rgb_{};
    std::uint32_t palette_[256] = {};    // rgb_ as the canvas's words
    std::vector<std::uint32_t> rgba_;
    int dirty_lo_ = 0, dirty_hi_ = 1 << 30;  // rows changed since they were last converted
    std::int32_t span_[2] = {0, 0};            // the rows the last conversion changed
    std::uint64_t taken_changes_ = 0;
    int shown_page_ = -1;
    Clock::time_point taken_at_{};
    unsigned taken_ = 0, converted_ = 0;  // pixels taken, and the last ones converted
    unsigned colours_taken_ = 0, converted_colours_ = 0;  // the same for the colours
    page::Picture picture_{};
    Rect rect_{};
};

}  // namespace

std::unique_ptr<Device> make_window_device() { return std::make_unique<PageDevice>(); }

// The page is the display; there is no terminal device in it.
bool display_available() { return true; }
// The page shows one window, the first.
bool windows_side_by_side() { return false; }
// initwindow's desktop: the screen the page is on, so that a window larger
// than it opens full screen.
void desktop_size(int& width, int& height) {
    if (!page::screen_size(width, height)) {
        width = kDesktopWidth;
        height = kDesktopHeight;
    }
}
void pump_window() { page::pump(); }
bool terminal_screen_wanted(const Settings&) { return false; }
std::unique_ptr<Device> make_terminal_device() { return std::make_unique<PageDevice>(); }
// With no terminal device in the page, the settings' term= names nothing.
std::optional<terminal::Protocol> terminal::protocol_named(std::string_view) { return std::nullopt; }
const char* terminal::protocol_name(Protocol) { return "symbols"; }

}  // namespace graph::detail

using graph::detail::g_open;

extern "C" {

// What the page calls, while the program waits.

EMSCRIPTEN_KEEPALIVE const graph::detail::page::Picture* kaleido_page_picture(int out_w, int out_h) {
    return g_open ? &g_open->picture(out_w, out_h) : nullptr;
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* kaleido_page_rgba() { return g_open ? g_open->rgba() : nullptr; }

// The rows [first, end) the last kaleido_page_rgba converted.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kaleido_page_rgba_span() { return g_open ? g_open->span() : nullptr; }

EMSCRIPTEN_KEEPALIVE void kaleido_page_touch() {
    if (g_open) g_open->touch();
}

EMSCRIPTEN_KEEPALIVE void kaleido_page_mouse(int kind, int x, int y) {
    if (g_open) g_open->mouse(kind, x, y);
}

// Where the page writes a key's name before kaleido_page_key: calling with
// a text through the run time's helpers would, while the program sleeps,
// take over the run time's note of how the program's main call ends.
EMSCRIPTEN_KEEPALIVE char* kaleido_page_key_name() {
    static char name[64];
    return name;
}

// The program's main call came to its end in a later turn of the page than
// it began (it waited): it ends as returning from main does.
EMSCRIPTEN_KEEPALIVE void kaleido_page_main_returned(int code) { std::exit(code); }

EMSCRIPTEN_KEEPALIVE void kaleido_page_key(const char* key, int mods) {
    using graph::detail::PageKey;
    const PageKey k = graph::detail::translate_page_key(key, mods);
    if (k.kind == PageKey::Plain) console::push_key(k.code);
    else if (k.kind == PageKey::Extended) console::push_extended_key(k.code);
    else if (k.kind == PageKey::Break) console::push_break();
}

}  // extern "C"
