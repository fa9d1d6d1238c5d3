#include "context.h"

#include "../device/last_frame.h"
#include "../device/device.h"
#include "../device/devices.h"
#include "../output/reports.h"

#include "console.h"
#include "dos.h"

#include <algorithm>

namespace graph::detail {

Context* g_context = nullptr;

Context& default_context() {
    // Never destroyed: exit procedures and signal paths close graphics while
    // the run time is already tearing down static objects.
    static Context* const program = new Context;
    if (!g_context) g_context = program;
    return *program;
}

namespace {

// The DOS video services act on the colour registers of the current context.
void dos_set_dac_block(int first, int count, const std::uint8_t* rgb) {
    Context& ctx = context();
    ctx.colours.set_dac_block(first, count, rgb);
    ctx.present_now();
}

void dos_get_dac_block(int first, int count, std::uint8_t* rgb) { context().colours.get_dac_block(first, count, rgb); }

void dos_set_all_palette_registers(const std::uint8_t* regs17) {
    Context& ctx = context();
    ctx.colours.set_palette_registers(regs17);
    ctx.present_now();
}

// What the recording takes at a sync point. Nothing is shown in the title
// mode or on the text screen.
bool shown_frame(RecordedFrame& shown) {
    const Context& ctx = context();
    const OpenMode& open = ctx.open_mode;
    if (!open.is_open() || open.in_text_mode() || open.in_title_mode() || ctx.pages.count() == 0) return false;
    shown = {ctx.frame(ctx.pages.visual()), {}};
    return true;
}

// The library's own messages go to the current context's handler and its
// losses count there.
MessageFn message_handler() { return context().registry.message_handler(); }
void count_lost(LostOutputKind what) { context().registry.count_lost(what); }

// The console's sync points (a delay, a key wait, a look for a key) reach
// the device and the recording through the current context. The window on
// the screen reaches them too while another window is drawn on: a device
// without a thread of its own (the page's) shows its picture only there.
void console_sync_point(bool poll) {
    Context& current = context();
    current.sync_point(poll);
    const WindowList& list = windows();
    for (int n = 0; n < list.count(); ++n) {
        Context* w = list.at(n);
        if (!w || w == &current || !w->open_mode.is_open() || w->open_mode.driver().device != DeviceKind::Window) continue;
        if (Device* d = w->open_mode.device()) d->sync_point(w->frame(w->pages.visual()), poll);
    }
}

// The mouse items of keys=, in the mode's coordinates: kept inside the open
// mode, as a pointer on the screen is.
void scheduled_mouse(const console::MouseSample& s) {
    Context& ctx = context();
    int x = s.x, y = s.y;
    if (ctx.open_mode.is_open() && ctx.pages.width() > 0 && ctx.pages.height() > 0) {
        x = std::clamp(x, 0, ctx.pages.width() - 1);
        y = std::clamp(y, 0, ctx.pages.height() - 1);
    }
    ctx.mouse.report_at(x, y, s.buttons);
}

// Whether the device shows the picture: after restorecrtmode a window is
// hidden and takes no keys.
bool graphics_shown() {
    const OpenMode& open = context().open_mode;
    return open.is_open() && !open.in_text_mode();
}

// Every program that uses the library links this file, so the services,
// the sync points, the recording and the reports find the context's state
// from the start.
[[maybe_unused]] const bool g_hooks_filled_in = [] {
    dos::set_colour_register_hooks({&dos_set_dac_block, &dos_get_dac_block, &dos_set_all_palette_registers});
    console::set_sync_hook(&console_sync_point);
    console::set_shown_hook(&graphics_shown);
    console::set_mouse_hook(&scheduled_mouse);
    set_recording_source(&shown_frame);
    set_report_hooks({&message_handler, &count_lost});
    return true;
}();

// A title mode shows and prints nothing, so it needs no real device and
// works on machines without a display.
std::unique_ptr<Device> make_device_for(DeviceKind kind, bool title, const Settings& settings) {
    return title ? make_memory_device() : device_of(kind).make(settings);
}

// A device that could not open needed the display there is not.
bool display_was_missing(DeviceKind kind, bool title, const Settings& settings) {
    const DeviceRow& row = device_of(kind);
    return !title && row.display_missing && row.display_missing(settings);
}

// The frame the settings ask for (png=), written from the visual page.
void write_last_frame_of(Context& ctx) {
    const std::string& file = ctx.registry.settings().last_frame;
    if (file.empty()) return;
    if (const std::string why = write_last_frame(file, ctx.frame(ctx.pages.visual())); !why.empty()) {
        ctx.registry.fail(grIOerror);
        report(std::string(kSettingsVariable) + ": last frame not written to " + file + ": " + why);
    }
}

// The program ends with graphics open (main returned, exit, the break key,
// no keyboard): the last frame is written all the same. The device is left
// open; the console gives the terminal back after this.
void last_frame_at_end() {
    Context& ctx = context();
    if (ctx.open_mode.device()) write_last_frame_of(ctx);
}

}  // namespace

void Context::refresh_canvas() const {
    const ViewPort& vp = draw.viewport();
    const int w = pages.width(), h = pages.height();
    Canvas c;
    c.pixels = pages.active_pixels();
    c.width = w;
    c.height = h;
    c.stride = static_cast<std::size_t>(w);
    ClipRect clip = vp.clip ? ClipRect{vp.x1, vp.y1, vp.x2, vp.y2} : ClipRect{0, 0, w - 1, h - 1};
    clip.x1 = std::max(clip.x1, 0);
    clip.y1 = std::max(clip.y1, 0);
    clip.x2 = std::min(clip.x2, w - 1);
    clip.y2 = std::min(clip.y2, h - 1);
    c.clip = clip;
    // A true-colour page's byte view is never drawn on; with no colours it
    // takes no 16-colour sprite either (put_sprite8 refuses it).
    c.colour_mask = pages.true_colour() ? 0 : pages.colour_mask();
    canvas_ = c;
    Canvas32 c32;
    c32.pixels = pages.active_words();
    c32.width = w;
    c32.height = h;
    c32.stride = static_cast<std::size_t>(w);
    c32.clip = clip;
    c32.colour_mask = kRgbMask;
    canvas32_ = c32;
    canvas_viewport_ = draw.viewport_stamp();
    canvas_layout_ = pages.layout_stamp();
}

Context::~Context() {
    const ContextScope self(*this);
    close_graphics();
    windows().forget(this);
}

void WindowList::forget(const Context* ctx) {
    for (Window& w : windows_)
        if (w.ctx == ctx) w.ctx = nullptr;
    if (home_ == ctx) home_ = nullptr;
}

WindowList& windows() {
    static WindowList* const list = new WindowList;  // never destroyed, as the program's context
    return *list;
}

int WindowList::add(Context* ctx, bool owned) {
    if (!owned) home_ = ctx;
    windows_.push_back({ctx, owned});
    return static_cast<int>(windows_.size()) - 1;
}

Context* WindowList::at(int n) const {
    return n >= 0 && n < static_cast<int>(windows_.size()) ? windows_[static_cast<std::size_t>(n)].ctx : nullptr;
}

int WindowList::number_of(const Context* ctx) const {
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i].ctx == ctx) return static_cast<int>(i);
    return -1;
}

void WindowList::close(int n) {
    Context* ctx = at(n);
    if (!ctx) return;
    const bool own = windows_[static_cast<std::size_t>(n)].owned;
    windows_[static_cast<std::size_t>(n)].ctx = nullptr;
    if (g_context == ctx) g_context = own && home_ ? home_ : own ? &default_context() : ctx;
    if (own) {
        delete ctx;
    } else {
        const ContextScope self(*ctx);
        ctx->close_graphics();
    }
}

void WindowList::close_all() {
    for (int n = 0; n < static_cast<int>(windows_.size()); ++n) close(n);
    windows_.clear();
}

bool WindowList::empty() const {
    for (const Window& w : windows_)
        if (w.ctx) return false;
    return true;
}

int Context::start_mode(int m) {
    pages_ending();
    close_device();
    const ModeDesc& md = open_mode.driver().modes[static_cast<std::size_t>(m)];
    pages.start(md.width, md.height, md.colours, md.pages, md.video_memory, md.true_colour);
    open_mode.enter(m, registry.bufsize());
    if (!reset_defaults()) return grNoLoadMem;
    const DeviceKind kind = open_mode.driver().device;
    open_mode.set_device(make_device_for(kind, md.title, registry.settings()));
    const DeviceContext dc{&open_mode.driver(), &md, m, open_mode.driver_name(), &registry.settings(), &mouse,
                           &document};
    if (int rc = open_mode.device()->open(dc); rc != grOk) {
        open_mode.set_device(nullptr);
        registry.set_missing_display(rc == grNotDetected && display_was_missing(kind, md.title, registry.settings()));
        close_graphics();
        return rc;
    }
    if (!registry.settings().last_frame.empty()) dos::add_end_hook(&last_frame_at_end);
    present_now();
    return grOk;
}

void Context::reset_drawing_settings() {
    const ModeDesc& mode = open_mode.mode_desc();
    draw.reset(pages.width(), pages.height(), pages.colours(), mode.xasp, mode.yasp);
    colours.reset(pages.colours(), mode.start_colours);
}

bool Context::reset_defaults() {
    reset_drawing_settings();
    const bool ok = pages.reset();
    if (!ok) close_graphics();
    return ok;
}

void Context::pages_ending() {
    Device* d = open_mode.device();
    if (!d) return;
    for (int p = 0; p < pages.count(); ++p)
        if (const int rc = d->before_clear(frame(p)); rc != grOk) registry.fail(rc);
}

void Context::close_device() {
    if (!open_mode.device()) return;
    write_last_frame_of(*this);
    open_mode.close_device();
    // The sheets of the printer that just closed go into sheets.pdf now; the
    // document is written only when sheets came since it last was.
    if (const int rc = document.write(); rc != grOk) registry.fail(rc);
}

void Context::close_graphics() {
    recording_graphics_closed();
    // The printer prints what is left on its pages here, and the last frame
    // is taken, so the pages must still be there.
    pages_ending();
    close_device();
    pages.release();
    open_mode.forget();
}

}  // namespace graph::detail
