// The graphics context: the one object that holds the library's state, each
// part in the owner that changes it. The graph.h functions forward to the
// current context; only the entry layer (the files beside this one) knows
// it. A test may make a context of its own and make it current for a while
// instead of resetting the one of the program.
#pragma once

#include "colour_registers.h"
#include "../device/sheet_document.h"
#include "draw_state.h"
#include "../device/mouse_state.h"
#include "open_mode.h"
#include "page_store.h"
#include "../raster/canvas.h"
#include "../record/recording.h"
#include "registry.h"

#include <vector>

namespace graph::detail {

class Context {
public:
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    // Closes graphics as the current context, so that what closing says (a
    // sheet not printed) reaches this context's message handler and counts.
    ~Context();

    Registry registry;     // for the whole run
    OpenMode open_mode;    // the open driver, mode and device
    PageStore pages;       // the pages of the open mode
    DrawState draw;        // the drawing settings
    ColourRegisters colours;
    MouseState mouse;      // the window's mouse, for the whole run
    SheetDocument document;  // the printer's sheets.pdf, for the whole run

    // Starts mode m of the open driver: geometry, fresh pages, defaults and
    // the device. Returns 0, or a result code with graphics closed.
    int start_mode(int m);
    // Every drawing setting back to its default for the open mode, every
    // page cleared, the colour registers as the mode sets them up. False
    // when page 0 cannot be had (graphics is then closed).
    bool reset_defaults();
    // The same without touching the pages (graphdefaults).
    void reset_drawing_settings();
    // Finishes a recording that holds frames, closes the device (the
    // printer prints first), gives back the pages and forgets the driver.
    // A no-op for the device and pages when nothing is open.
    void close_graphics();

    // A view of page p (0 <= p < pages.count()) and the colours it shows in.
    Frame frame(int p) const {
        return {pages.pixels(p), pages.width(), pages.height(),
                static_cast<std::size_t>(pages.width()) * static_cast<std::size_t>(pages.pixel_bytes()), pages.colours(),
                p, &colours.rgb(), pages.pixel_bytes(), &pages.visual_changes(),
                pages.pixels(p) && pages.pixels(p) == video_memory()};
    }

    // The active page with the clip: the viewport when clipping is on, else
    // the page, always inside the page. Kept while neither the viewport nor
    // the pages change, so a drawing call looks at two stamps instead of
    // working it out. Only while graphics is open; canvas for a palette
    // mode, canvas32 for a true-colour one (both are kept, each page seen
    // at its width).
    const Canvas& canvas() const {
        if (draw.viewport_stamp() != canvas_viewport_ || pages.layout_stamp() != canvas_layout_) [[unlikely]]
            refresh_canvas();
        return canvas_;
    }
    const Canvas32& canvas32() const {
        if (draw.viewport_stamp() != canvas_viewport_ || pages.layout_stamp() != canvas_layout_) [[unlikely]]
            refresh_canvas();
        return canvas32_;
    }

    // Pixels of the active page changed. Every drawing call says so, so this
    // is a count and a look, no call: the device reads the count when it
    // presents, and hears of the call only when it asked to.
    void pixels_changed() {
        if (!pages.note_drawn()) return;
        if (Device* d = open_mode.device(); d && d->wants_drawing_call()) [[unlikely]] tell_device(*d);
    }
    // The visual page or the colour registers changed: the device presents,
    // and the recording takes its frame there.
    void present_now() {
        if (Device* d = open_mode.device()) d->present_now(frame(pages.visual()));
        recording_sync_point();
    }
    // The program delays, waits for a key or (`poll`) looks for one: the
    // device may present, the recording may take a frame.
    void sync_point(bool poll) {
        if (Device* d = open_mode.device()) d->sync_point(frame(pages.visual()), poll);
        recording_sync_point(poll);
        // The program's mouse handlers run here, on its own thread.
        mouse.run_handlers();
    }
    // Every page is about to be cleared or given back: the device sees each
    // first (the printer prints them). The latest failure is pending.
    void pages_ending();

private:
    [[gnu::noinline]] void refresh_canvas() const;
    mutable Canvas canvas_;
    mutable std::uint64_t canvas_viewport_ = 0, canvas_layout_ = 0;
    mutable Canvas32 canvas32_;

    // Out of the drawing calls' way, so they keep their registers.
    [[gnu::noinline]] void tell_device(Device& d) { d.changed(frame(pages.visual())); }
    // Closes the device, if any; the last frame the settings ask for is
    // written first, and the printer's document is put in place after.
    void close_device();
};

// The current context.
extern Context* g_context;
Context& default_context();
inline Context& context() {
    Context* c = g_context;
    return c ? *c : default_context();
}

// The windows initwindow opened: each its own context, numbered from 0 by
// the order they opened in (a number is not given again). The first is the
// program's context; later ones are made for them and given back when they
// close. Only the entry layer uses this.
class WindowList {
public:
    // The number of a new window drawn on through `ctx`; `owned`: made for
    // it, deleted when it closes.
    int add(Context* ctx, bool owned);
    // The context of window n, or null.
    Context* at(int n) const;
    // The number of the window `ctx` is, or -1.
    int number_of(const Context* ctx) const;
    // Closes window n (its graphics, and its context when it was made for
    // it); the program's context becomes current when n was.
    void close(int n);
    // Every window, as closegraph() does.
    void close_all();
    bool empty() const;
    // Numbers given so far (closed windows included).
    int count() const { return static_cast<int>(windows_.size()); }
    // `ctx` ends: it is no window any more.
    void forget(const Context* ctx);

private:
    struct Window {
        Context* ctx = nullptr;  // null: closed
        bool owned = false;
    };
    std::vector<Window> windows_;
    Context* home_ = nullptr;  // the context the program had: current again when a made one closes
};
WindowList& windows();

// Makes `ctx` the current context until the scope ends.
class ContextScope {
public:
    explicit ContextScope(Context& ctx) : previous_(g_context) { g_context = &ctx; }
    ~ContextScope() { g_context = previous_; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    Context* previous_;
};

// A context of its own, current while it lives: what a test starts from.
struct OwnContext {
    Context context;
    ContextScope scope{context};
};

}  // namespace graph::detail
