// Pages, the viewport and single pixels.
#include "core.h"
#include "device/record/recording.h"
#include "driver/trace.h"

#include <cstring>

namespace graph {
namespace {
using namespace detail;

// Page p of N, wrapping as video memory that repeats would; -1 for a
// negative number.
int page_index(int page) {
    // The test for no pages also keeps the modulo below from dividing by zero. With 4 pages, page
    // 5 gives 5 % 4 = 1.
    const int n = static_cast<int>(S().pages.size());
    if (page < 0 || n == 0) return -1;
    return page % n;
}

}  // namespace

void setactivepage(int page) {
    State& s = S();
    if (check_open()) {
        const int p = page_index(page);
        std::uint8_t* pixels = p < 0 ? nullptr : page_pixels(p);
        if (p < 0) fail(grError);
        else if (!pixels) fail(grNoLoadMem);
        else {
            // The index and the pixel pointer change together, since cleardevice takes its byte
            // count from one and its address from the other. A refused call leaves both on the old
            // page.
            s.active = p;
            s.act = pixels;
        }
    }
    // Traced whether or not the call succeeded, with the number as passed, before wrapping.
    if (trace::on()) trace::Line("setactivepage").arg(page);
}

void setvisualpage(int page) {
    State& s = S();
    if (check_open()) {
        const int p = page_index(page);
        if (p < 0) fail(grError);
        else {
            s.visual = p;
            if (s.device) s.device->present_now();
            recording_sync_point();
        }
    }
    if (trace::on()) trace::Line("setvisualpage").arg(page);
}

void setviewport(int x1, int y1, int x2, int y2, bool clip) {
    State& s = S();
    if (check_open()) {
        // Both corners are inclusive, so x2 may be at most width - 1. A refused call keeps the old
        // viewport and position.
        if (x1 < 0 || y1 < 0 || x2 >= s.width || y2 >= s.height || x1 > x2 || y1 > y2) {
            fail(grError);
        } else {
            s.vp = {x1, y1, x2, y2, clip};
            s.cpx = s.cpy = 0;
        }
    }
    if (trace::on()) trace::Line("setviewport").arg(x1).arg(y1).arg(x2).arg(y2).arg(clip);
}

ViewPort getviewsettings() {
    const ViewPort vp = S().vp;
    if (trace::on()) trace::Line("getviewsettings").ret_record({vp.x1, vp.y1, vp.x2, vp.y2, vp.clip ? 1 : 0});
    return vp;
}

void clearviewport() {
    State& s = S();
    if (check_open() && s.act) {
        // Inclusive corners: x1 = 10 and x2 = 19 clear 10 bytes a row. The clip flag plays no part
        // here.
        const std::size_t w = static_cast<std::size_t>(s.vp.x2 - s.vp.x1 + 1);
        for (int y = s.vp.y1; y <= s.vp.y2; ++y)
            std::memset(s.act + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                            static_cast<std::size_t>(s.vp.x1), 0, w);
        s.cpx = s.cpy = 0;
        pixels_changed();
    }
    if (trace::on()) trace::Line("clearviewport");
}

void cleardevice() {
    State& s = S();
    if (check_open() && s.act) {
        // The device is told while the page still holds its old pixels, so this must stay ahead of
        // the memset.
        if (s.device) s.device->before_clear(s.active);
        std::memset(s.act, 0, s.pages[static_cast<std::size_t>(s.active)].bytes);
        s.cpx = s.cpy = 0;
        pixels_changed();
    }
    if (trace::on()) trace::Line("cleardevice");
}

void putpixel(int x, int y, int color) {
    State& s = S();
    if (check_open() && s.act) {
        const ClipRect c = clip_rect();
        // 64-bit sums: the library takes any int, and x1 + x could overflow.
        const long long sx = static_cast<long long>(s.vp.x1) + x;
        const long long sy = static_cast<long long>(s.vp.y1) + y;
        if (sx >= c.x1 && sx <= c.x2 && sy >= c.y1 && sy <= c.y2) {
            // The colour is cut to a byte, then masked: with a mask of 15, 18 is stored as 2 and
            // -1 as 15.
            s.act[sy * s.width + sx] = static_cast<std::uint8_t>(color) & s.colour_mask;
            pixels_changed();
        }
    }
    if (trace::on()) trace::Line("putpixel").arg(x).arg(y).arg(color);
}

int getpixel(int x, int y) {
    State& s = S();
    int v = 0;
    if (check_open() && s.act) {
        const long long sx = static_cast<long long>(s.vp.x1) + x;
        const long long sy = static_cast<long long>(s.vp.y1) + y;
        // Bounded by the page, not the viewport: with x1 = 100, x = -10 reads column 90. Off the
        // page the result stays 0.
        if (sx >= 0 && sx < s.width && sy >= 0 && sy < s.height) v = s.act[sy * s.width + sx];
    }
    if (trace::on()) trace::Line("getpixel").arg(x).arg(y).ret(v);
    return v;
}

}  // namespace graph
