// Pages, the viewport and single pixels.
#include "entry.h"
#include "pixels.h"
#include "../driver/trace.h"

namespace graph {

using namespace detail;

void detail::slow_putpixel(int x, int y, int color) {
    put_pixel(context(), x, y, color);
    if (trace::on()) trace::Line("putpixel").arg(x).arg(y).arg(color);
}

int detail::slow_getpixel(int x, int y) {
    const int v = get_pixel(context(), x, y);
    if (trace::on()) trace::Line("getpixel").arg(x).arg(y).ret(v);
    return v;
}

void setactivepage(int page) {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        const int p = ctx.pages.index(page);
        const bool untaken = p >= 0 && !ctx.pages.pixels(p);
        if (p < 0) {
            ctx.registry.fail(grError);
        } else if (!ctx.pages.set_active(p)) {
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
            ctx.present_now();
        }
    }
    if (trace::on()) trace::Line("setvisualpage").arg(page);
}

void setviewport(int x1, int y1, int x2, int y2, bool clip) {
    Context& ctx = context();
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
        fill_rect(canvas(ctx), vp.x1, vp.y1, vp.x2, vp.y2, FillStyle{});
        ctx.draw.move_to(0, 0);
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("clearviewport");
}

void cleardevice() {
    Context& ctx = context();
    if (graphics_open(ctx)) {
        if (Device* d = ctx.open_mode.device())
            if (const int rc = d->before_clear(ctx.frame(ctx.pages.active())); rc != grOk) ctx.registry.fail(rc);
        fill_bytes(ctx.pages.active_pixels(), ctx.pages.page_bytes(), 0);
        ctx.draw.move_to(0, 0);
        ctx.pixels_changed();
    }
    if (trace::on()) trace::Line("cleardevice");
}

void putpixel(int x, int y, int color) { putpixel_call(x, y, color); }

int getpixel(int x, int y) { return getpixel_call(x, y); }

}  // namespace graph
