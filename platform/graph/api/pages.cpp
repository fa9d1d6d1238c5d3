// Pages, the viewport and single pixels.
#include "entry.h"
#include "pixels.h"
#include "../driver/trace.h"

namespace graph {

using namespace detail;

// A true-colour page's pixel, or a COLOR value on a palette page: out of
// line (pixels.h reaches them by a tail call), so the classic case saves
// no registers for them.
void detail::put_wide_pixel(Context& ctx, long long sx, long long sy, int color) {
    // True-colour pages are stored as words and palette pages as bytes, but both use the same
    // offset, counted in pixels.
    if (ctx.pages.true_colour()) ctx.pages.active_words()[pixel_offset(ctx, sx, sy)] = pixel_value(ctx, color);
    else ctx.pages.active_pixels()[pixel_offset(ctx, sx, sy)] = static_cast<std::uint8_t>(pixel_value(ctx, color));
    ctx.pixels_changed();
}

// Reads words without asking for the page's kind, so the caller must know it is true colour;
// get_pixel tests that first.
int detail::get_wide_pixel(const Context& ctx, long long sx, long long sy) {
    return colour_of_pixel(ctx, ctx.pages.active_words()[pixel_offset(ctx, sx, sy)]);
}

// Goes through context(), not g_context, because the pointer may still be null when a call comes
// this way.
void detail::slow_putpixel(int x, int y, int color) {
    put_pixel(context(), x, y, color);
    if (trace::on()) trace::Line("putpixel").arg(x).arg(y).arg(color);
}

int detail::slow_getpixel(int x, int y) {
    const int v = get_pixel(context(), x, y);
    if (trace::on()) trace::Line("getpixel").arg(x).arg(y).ret(v);
    return v;
}

namespace {

// What clearing draws: pixel value 0, or a true-colour mode's background.
FillStyle clear_style(const Context& ctx) {
    FillStyle f;
    f.back = background_pixel(ctx);
    return f;
}

}  // namespace

void setactivepage(int page) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        const int p = ctx.pages.index(page);
        // Asked before set_active, which may give the page its memory; afterwards a page that had
        // none could not be told from one that did.
        const bool untaken = p >= 0 && !ctx.pages.pixels(p);
        if (p < 0) {
            ctx.registry.fail(grError);
        } else if (!ctx.pages.set_active(p)) {
            // The page number was good but the page could not be made active, hence a memory error
            // and not grError.
            ctx.registry.fail(grNoLoadMem);
        } else if (untaken && p == ctx.pages.visual()) {
            // The page shown has memory now: a device that reads it must
            // read it there.
            if (Device* d = ctx.open_mode.device()) d->changed(ctx.frame(p));
        }
    }
    if (trace::on()) trace::Line("setactivepage").arg(page);
}

void setvisualpage(int page) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        const int p = ctx.pages.index(page);
        if (p < 0) {
            ctx.registry.fail(grError);
        } else {
            ctx.pages.set_visual(p);
            // Shown at once, so the change does not wait for the next drawing call.
            ctx.present_now();
        }
    }
    if (trace::on()) trace::Line("setvisualpage").arg(page);
}

int getactivepage() {
    const int p = context().pages.active();
    if (trace::on()) trace::Line("getactivepage").ret(p);
    return p;
}

int getvisualpage() {
    const int p = context().pages.visual();
    if (trace::on()) trace::Line("getvisualpage").ret(p);
    return p;
}

void swapbuffers() {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        // Both numbers are read before either is set. With page 0 shown and page 1 drawn on, page
        // 0 becomes the active one and page 1 is shown.
        const int shown = ctx.pages.visual(), drawn = ctx.pages.active();
        // Done first because it can fail: the visual page is then still the old one and nothing is
        // presented.
        if (!ctx.pages.set_active(shown)) {
            ctx.registry.fail(grNoLoadMem);
        } else {
            ctx.pages.set_visual(drawn);
            ctx.present_now();
        }
        // A point where the program's mouse handlers run.
        ctx.sync_point(true);
    }
    if (trace::on()) trace::Line("swapbuffers");
}

void setviewport(int x1, int y1, int x2, int y2, bool clip) {
    Context& ctx = context();
    // The corners are inclusive: on a page 640 wide x2 may be 639 but not 640, and x1 == x2 is a
    // viewport one pixel wide. A refused call keeps the old viewport.
    if (graphics_open(ctx)) {
        if (x1 < 0 || y1 < 0 || x2 >= ctx.pages.width() || y2 >= ctx.pages.height() || x1 > x2 || y1 > y2)
            ctx.registry.fail(grError);
        else
            ctx.draw.set_viewport({x1, y1, x2, y2, clip});
    }
    if (trace::on()) trace::Line("setviewport").arg(x1).arg(y1).arg(x2).arg(y2).arg(clip);
}

ViewPort getviewsettings() {
    const ViewPort vp = context().draw.viewport();
    if (trace::on()) trace::Line("getviewsettings").ret_record({vp.x1, vp.y1, vp.x2, vp.y2, vp.clip ? 1 : 0});
    return vp;
}

void clearviewport() {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        // The whole viewport, whether clipping is on or not; it lies inside the page.
        const ViewPort& vp = ctx.draw.viewport();
        with_canvas(ctx, [&](const auto& c) { fill_rect(c, vp.x1, vp.y1, vp.x2, vp.y2, clear_style(ctx)); });
        // Points are relative to the viewport, so this is its top left corner, not the page's.
        ctx.draw.move_to(0, 0);
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("clearviewport");
}

void cleardevice() {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        // The device is told before the fill, while the page still holds its old picture. An error
        // from it is recorded, but the page is cleared all the same.
        if (Device* d = ctx.open_mode.device())
            if (const int rc = d->before_clear(ctx.frame(ctx.pages.active())); rc != grOk) ctx.registry.fail(rc);
        // Clears the whole active page, past the viewport too. The two fills count differently:
        // words by pixels, palette pages by bytes.
        if (ctx.pages.true_colour())
            fill_words(ctx.pages.active_words(), ctx.pages.page_pixels(), background_pixel(ctx));
        else
            fill_bytes(ctx.pages.active_pixels(), ctx.pages.page_bytes(), 0);
        ctx.draw.move_to(0, 0);
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("cleardevice");
}

void putpixel(int x, int y, int color) { putpixel_call(x, y, color); }

int getpixel(int x, int y) { return getpixel_call(x, y); }

}  // namespace graph
